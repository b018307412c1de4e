/*
 * Paints a QCheckBox as a box and a text that is elided to the current width. The text is kept in
 * whole_text and not given to QCheckBox, so measuring, painting and the accessible name all start
 * from it. A new text or a new width can change whether it is cut, so both set_text and
 * resizeEvent refresh the tooltip.
 */
#include "gui/elements/tick_box.h"

#include "gui/elements/custom_tool_tip.h"
#include "gui/palette.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int BOX = 18;
constexpr int GAP = 6;
// Keeps the box's antialiased edge inside the widget.
constexpr int EDGE = 1;
} // namespace

TickBox::TickBox(QWidget* parent, const QString& text, const QFont& font, Scheduler* tooltips)
    : QCheckBox(parent)
{
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    // Preferred lets a layout squeeze the box below its hint, down to minimumSizeHint, with the
    // text elided on the way.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (tooltips)
        tooltip = new CustomToolTip(this, {}, *tooltips);
    // Comes last because it measures with the font and fills the tooltip, which must both be set
    // by now.
    set_text(text);
}

void TickBox::set_text(const QString& text)
{
    whole_text = text;
    // QCheckBox's own text stays empty, so assistive technology needs the name set here.
    setAccessibleName(text);
    updateGeometry();
    update_tooltip();
    update();
}

bool TickBox::is_elided() const
{
    return shown_text() != whole_text;
}

QString TickBox::shown_text() const
{
    // text_width() goes below zero in a narrow widget, hence the floor of 0.
    return fontMetrics().elidedText(whole_text, Qt::ElideRight, std::max(0, text_width()));
}

QSize TickBox::sizeHint() const
{
    // Eliding measures a little wider than the advance: a pixel more keeps a fitting text whole.
    return {EDGE + BOX + GAP + fontMetrics().horizontalAdvance(whole_text) + 1 + EDGE,
            std::max(BOX, fontMetrics().height())};
}

QSize TickBox::minimumSizeHint() const
{
    // Only the box is guaranteed room: 1 + 18 + 1 = 20 pixels wide, with no text.
    return {EDGE + BOX + EDGE, sizeHint().height()};
}

int TickBox::text_width() const
{
    // What the box, gap and edges leave: 100 wide gives 100 - 26 = 74, and the least width of 20
    // gives -6, so callers clamp it.
    return width() - (EDGE + BOX + GAP + EDGE);
}

void TickBox::update_tooltip()
{
    // An uncut text clears the tooltip, since it would only repeat what is already visible.
    if (tooltip)
        tooltip->set_text(is_elided() ? whole_text : QString());
}

void TickBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    update_tooltip();
}

bool TickBox::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void TickBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The focus ring is the box's own border, drawn wider, so the box keeps its 18 pixels.
    const qreal border = hasFocus() ? 2 : 1;
    // Moving the path in by half the pen width keeps the outer edge at 18 pixels: a border of 1
    // gives a path 17 wide, a border of 2 one 16 wide.
    const QRectF box = QRectF(EDGE, (height() - BOX) / 2.0, BOX, BOX)
                           .adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const bool ticked = isChecked();
    painter.setPen(QPen(hasFocus() ? palette::FOCUS_RING : palette::TICK_BOX_BORDER, border));
    painter.setBrush(ticked ? palette::ACCENT : palette::FIELD_BACKGROUND);
    painter.drawRoundedRect(box, 3, 3);
    if (ticked) {
        QPainterPath mark;
        mark.moveTo(box.left() + 4, box.center().y());
        mark.lineTo(box.left() + 7.5, box.bottom() - 4.5);
        mark.lineTo(box.right() - 3.5, box.top() + 4.5);
        painter.setPen(QPen(palette::WHITE, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mark);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect text_area(EDGE + BOX + GAP, 0, std::max(0, text_width()), height());
    painter.drawText(text_area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     shown_text());
}
