/*
 * Paints its whole area as one filled rounded rectangle, at a size fixed on construction.
 */
#include "gui/elements/solid_bar.h"

#include <QPainter>

SolidBar::SolidBar(QWidget* parent, int width, int height, const QColor& colour)
    : QWidget(parent)
    , fill(colour)
{
    setFixedSize(width, height);
}

void SolidBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Half the height makes each end a half circle: 3.5 for a height of 7.
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
