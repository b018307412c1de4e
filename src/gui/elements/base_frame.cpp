/*
 * Paints a rounded block behind its children and uses the constructor's size as the minimum, which
 * keep_size turns into a fixed size.
 */
#include "gui/elements/base_frame.h"

#include "gui/palette.h"

#include <QPainter>

BaseFrame::BaseFrame(QWidget* parent, PageServices& controller, int width, int height, bool border)
    : QFrame(parent)
    , controller(controller)
    , border(border)
{
    setMinimumSize(width, height);
    resize(width, height);
}

void BaseFrame::keep_size()
{
    setFixedSize(minimumSize());
}

void BaseFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette::BLOCK_BACKGROUND);
    if (border)
        painter.setPen(QPen(palette::BLOCK_BORDER, 2));
    else
        painter.setPen(Qt::NoPen);
    // A 2-pixel pen reaches 1 pixel to each side of its path, so the path is inset by 1 to keep
    // the border from being clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}
