#include "gui/elements/base_frame.h"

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
    painter.setBrush(QColor("#2b2b2b"));
    if (border)
        painter.setPen(QPen(QColor("#292929"), 2));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}
