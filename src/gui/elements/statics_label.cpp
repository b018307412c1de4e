/*
 * Sets up a QLabel once, with plain text and a bold font, and leaves painting to Qt.
 */
#include "gui/elements/statics_label.h"

#include "core/config.h"
#include "gui/elements/fonts.h"

StaticsLabel::StaticsLabel(QWidget* parent, const QString& text, const QString& text_color)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(default_font(config::STATISTICS_FONT_SIZE, {.bold = true}));
    // An empty colour name leaves the inherited palette untouched.
    if (!text_color.isEmpty()) {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, QColor(text_color));
        setPalette(colours);
    }
}
