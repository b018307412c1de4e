/*
 * Draws a checkable picture button and handles its keys; arrows become signed steps passed to the
 * move_focus callback, so the button needs no knowledge of its neighbours.
 */
#include "gui/blocks/avatar_button.h"

#include "gui/palette.h"

#include <QKeyEvent>
#include <QPainter>

AvatarButton::AvatarButton(QWidget* parent, const QPixmap& picture, MoveFocus move_focus)
    : QAbstractButton(parent)
    , picture(picture)
    , move_focus(std::move(move_focus))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(PICTURE_SIZE, PICTURE_SIZE);
}

QSize AvatarButton::sizeHint() const
{
    return {PICTURE_SIZE, PICTURE_SIZE};
}

void AvatarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, picture);
    // The ring lies inside the square from the corner to 54 pixels off it, as on a canvas.
    const QRectF square(1.5, 1.5, PICTURE_SIZE - 4, PICTURE_SIZE - 4);
    if (isChecked()) {
        // The ellipse spans 1.5 to 52.5 and half of the 3 pixel pen lies outside it, so the stroke
        // covers 0 to 54.
        painter.setPen(QPen(palette::WHITE, 3));
        painter.drawEllipse(square);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette::FOCUS_RING, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void AvatarButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        move_focus(*this, -1);
        break;
    case Qt::Key_Right:
        move_focus(*this, 1);
        break;
    case Qt::Key_Up:
        move_focus(*this, -4);
        break;
    case Qt::Key_Down:
        move_focus(*this, 4);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        break;
    default:
        // The base class decides on other keys, Space among them; returning before accept() lets a
        // key it ignores go on to the parent widget.
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
}
