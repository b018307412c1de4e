/*
 * Draws an elided text with coloured marks laid over it. set_marks stores positions in the whole
 * text and asks for a repaint; paintEvent elides the text at the current width, cuts the marks to
 * the characters still drawn, and paints runs through a text layout and thin marks as lines on
 * top.
 */
#include "gui/elements/marked_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

MarkedLabel::MarkedLabel(QWidget* parent)
    : ElidedLabel(parent)
{ }

void MarkedLabel::set_marks(std::vector<Mark> marks, const QColor& colour)
{
    shown_marks = std::move(marks);
    mark_colour = colour;
    update();
}

void MarkedLabel::paintEvent(QPaintEvent* event)
{
    // Without marks the base paints, so an unmarked label looks like any other ElidedLabel.
    if (shown_marks.empty()) {
        ElidedLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect();
    const QString whole = text();
    const QString shown = fontMetrics().elidedText(whole, Qt::ElideRight, area.width());
    // Without the "…", the characters of text() that are drawn.
    const bool cut = shown != whole;
    // The "…" is one UTF-16 unit: "abcdefgh" shown as "abc…" has size 4 and keeps 3. A run
    // starting at 2 with length 5 is then cut to 1.
    const int kept = cut ? static_cast<int>(shown.size()) - 1 : static_cast<int>(whole.size());

    QTextCharFormat marked;
    marked.setForeground(mark_colour);
    marked.setFontUnderline(true);
    QList<QTextLayout::FormatRange> runs;
    for (const Mark& mark : shown_marks) {
        if (mark.length > 0 && mark.start < kept)
            runs.append({mark.start, std::min(mark.length, kept - mark.start), marked});
    }
    QTextLayout layout(shown, font());
    layout.setFormats(runs);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(shown.size()));
    layout.endLayout();

    QPainter painter(this);
    const QPointF origin(area.left(), area.top() + (area.height() - line.height()) / 2);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, origin);
    painter.setPen(QPen(mark_colour, 1.5));
    for (const Mark& mark : shown_marks) {
        // A mark at the cut would stand for letters that are cut off, not missing.
        if (mark.length != 0 || mark.start > kept || (cut && mark.start == kept))
            continue;
        // The layout's own cursor position keeps the line between the letters as they are really
        // drawn.
        const qreal x = origin.x() + line.cursorToX(mark.start);
        painter.drawLine(QPointF(x, origin.y() + 1), QPointF(x, origin.y() + line.height() - 1));
    }
}
