/*
 * Shows one of two preloaded pictures and turns key and mouse events into `clicked`. Entering and
 * leaving move `shown` between the two pictures. The events that can give a click run inside a
 * HeldModifiers, so a handler of `clicked` can read the modifiers during the call and they are
 * gone afterwards.
 */
#include "gui/elements/play_button.h"

#include "gui/elements/pictures.h"
#include "gui/palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int SIDE = 40;

// Keeps the modifiers of one event for the click it may give.
class HeldModifiers
{
public:
    HeldModifiers(Qt::KeyboardModifiers& kept, Qt::KeyboardModifiers held)
        : kept(kept)
    {
        kept = held;
    }
    // Clears on every way out of the event, so a later click from code finds no modifiers left
    // over.
    ~HeldModifiers() { kept = {}; }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    Qt::KeyboardModifiers& kept;
};

} // namespace

// `shown` points into this object at one of its two pixmaps, never at a copy. A picture that
// cannot be loaded throws PictureError from here.
PlayButton::PlayButton(QWidget* parent)
    : QAbstractButton(parent)
    , normal_picture(load_picture("assets/play.png", QSize(SIDE, SIDE)))
    , hover_picture(load_picture("assets/play-dark.png", QSize(SIDE, SIDE)))
    , shown(&normal_picture)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Two pixels on each side of the picture leave room for the focus ring.
    setFixedSize(SIDE + 4, SIDE + 4);
}

void PlayButton::on_enter()
{
    shown = &hover_picture;
    update();
}

void PlayButton::on_leave()
{
    shown = &normal_picture;
    update();
}

QSize PlayButton::sizeHint() const
{
    return {SIDE + 4, SIDE + 4};
}

void PlayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(2, 2, *shown);
    if (hasFocus()) {
        // Keyboard users see where they are; the picture itself has no focus look.
        painter.setPen(QPen(palette::FOCUS_RING, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so moving the path in by 1 keeps the whole
        // ring inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PlayButton::enterEvent(QEnterEvent* event)
{
    on_enter();
    QAbstractButton::enterEvent(event);
}

void PlayButton::leaveEvent(QEvent* event)
{
    on_leave();
    QAbstractButton::leaveEvent(event);
}

void PlayButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits `clicked` before it returns, while `held` is still alive.
        const HeldModifiers held(modifiers, event->modifiers());
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PlayButton::keyReleaseEvent(QKeyEvent* event)
{
    // Space clicks when it is released.
    const HeldModifiers held(modifiers, event->modifiers());
    QAbstractButton::keyReleaseEvent(event);
}

void PlayButton::mouseReleaseEvent(QMouseEvent* event)
{
    const HeldModifiers held(modifiers, event->modifiers());
    QAbstractButton::mouseReleaseEvent(event);
}
