/*
 * Turns the palette's colours into the program's look: a QPalette for what the style paints by
 * itself, and style sheets for the rest. apply_dark_theme installs both on the application, while
 * the functions in theme only return text, which a widget has to set on itself. Each sheet is a
 * template that sheet() fills in, with written() spelling the colours. Nothing is kept between
 * calls.
 */
#include "gui/dark_theme.h"

#include "gui/palette.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyleFactory>

namespace {

// How a style sheet writes the colour: #rrggbb, or #aarrggbb when it lets the ground show.
QString written(const QColor& colour)
{
    // Plain HexRgb drops the alpha, so a translucent colour would be painted solid. Opaque red
    // gives #ff0000, the same red at alpha 128 gives #80ff0000.
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// A sheet with %1, %2, ... standing for the colours, in that order.
template<typename... Colours>
QString sheet(const char* text, const Colours&... colours)
{
    // One arg() call takes all the colours and replaces each occurrence of a marker, so a colour
    // can serve several rules. It pairs the lowest marker with the first colour, so the numbers
    // must run from %1 without gaps.
    return QString(text).arg(written(colours)...);
}

QString application_sheet()
{
    using namespace palette;
    // The page_container rule matches by object name, so renaming that frame loses its background.
    // %3 is TEXT throughout: menu text, tool tip text and tool tip border.
    return sheet("QMainWindow, QFrame#page_container { background-color: %1; }\n"
                 "QMenuBar { background-color: %2; color: %3; }\n"
                 "QMenuBar::item:selected { background-color: %4; }\n"
                 "QMenu { background-color: %2; color: %3; border: 1px solid %5; }\n"
                 "QMenu::item:selected { background-color: %6; color: %7; }\n"
                 "QToolTip { color: %3; background-color: %2; border: 1px solid %3; padding: 1px; "
                 "}\n",
                 PAGE_BACKGROUND, BLOCK_BACKGROUND, TEXT, MENU_BAR_SELECTED, STEEL_GREY, ACCENT,
                 WHITE);
}

QPalette dark_palette()
{
    using namespace palette;
    // setColor without a group writes the active, inactive and disabled groups alike.
    QPalette colours;
    colours.setColor(QPalette::Window, PAGE_BACKGROUND);
    colours.setColor(QPalette::WindowText, TEXT);
    colours.setColor(QPalette::Base, FIELD_BACKGROUND);
    colours.setColor(QPalette::AlternateBase, BLOCK_BACKGROUND);
    colours.setColor(QPalette::Text, TEXT);
    colours.setColor(QPalette::PlaceholderText, PLACEHOLDER_TEXT);
    colours.setColor(QPalette::Button, ACCENT);
    colours.setColor(QPalette::ButtonText, WHITE);
    colours.setColor(QPalette::BrightText, RED);
    colours.setColor(QPalette::ToolTipBase, BLOCK_BACKGROUND);
    colours.setColor(QPalette::ToolTipText, TEXT);
    colours.setColor(QPalette::Highlight, ACCENT);
    colours.setColor(QPalette::HighlightedText, WHITE);
    colours.setColor(QPalette::Link, LINK);
    colours.setColor(QPalette::Light, BEVEL_LIGHT);
    colours.setColor(QPalette::Mid, BEVEL_MID);
    colours.setColor(QPalette::Dark, BEVEL_DARK);
    colours.setColor(QPalette::Shadow, SHADOW);
    // These overrides must follow the general colours above, which would otherwise overwrite the
    // disabled group again.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, DISABLED);
    colours.setColor(QPalette::Disabled, QPalette::Button, STEEL_GREY);
    return colours;
}

} // namespace

void apply_dark_theme(QApplication& application)
{
    // The style goes first, since changing it can bring back default palette colours. The
    // application takes ownership of the style object.
    application.setStyle(QStyleFactory::create("Fusion"));
    application.setPalette(dark_palette());
    // Where a widget sets a sheet of its own, that sheet wins over this one for the properties
    // both name.
    application.setStyleSheet(application_sheet());
}

namespace theme {

using namespace palette;

QString cta_button_sheet(const QColor& fill, const QColor& hover)
{
    // The disabled rule changes only the text, so the caller must choose the fill for that state.
    // CTAButton passes STEEL_GREY as both fill and hover then, which leaves the pointer without
    // effect.
    return sheet("QPushButton { background-color: %1; color: %2; border: none;"
                 " border-radius: 6px; padding: 0 10px; }"
                 "QPushButton:hover { background-color: %3; }"
                 "QPushButton:focus { border: 2px solid %4; }"
                 "QPushButton:disabled { color: %5; }",
                 fill, WHITE, hover, FOCUS_RING, CTA_DISABLED_TEXT);
}

QString button_sheet()
{
    // %6 greys the text and the outline together. The disabled rule sets only the border's colour,
    // so its width still comes from the rules above.
    return sheet("QPushButton { border: 1px solid %1; background-color: %2;"
                 " color: %3; border-radius: 6px; padding: 0 10px; }"
                 "QPushButton:hover { background-color: %4; }"
                 "QPushButton:focus { border: 2px solid %5; }"
                 "QPushButton:disabled { color: %6; border-color: %6; }",
                 WHITE, CLEAR, TEXT, HOVER_FILL, FOCUS_RING, DISABLED);
}

QString entry_field_sheet()
{
    // The border is 2 pixels wide with and without focus. Only its colour changes, so the text
    // does not shift when the field gains focus.
    return sheet("QLineEdit { background-color: %1; color: %2; border: 2px solid %3;"
                 " border-radius: 6px; padding: 2px 6px; }"
                 "QLineEdit:focus { border-color: %4; }",
                 FIELD_BACKGROUND, TEXT, STEEL_GREY, FOCUS_RING);
}

QString tool_tip_sheet()
{
    // CustomToolTip shows its text in a QLabel, which the QToolTip rule of the application's sheet
    // does not match, so the same colours are given here.
    return sheet("QLabel { color: %1; background-color: %2; border: 1px solid %1;"
                 " padding: 1px; }",
                 TEXT, BLOCK_BACKGROUND);
}

QString report_bug_sheet()
{
    return sheet("QPushButton { color: %1; background-color: %2; border: none;"
                 " border-radius: 4px; padding: 0 2px; }"
                 "QPushButton:hover { background-color: %3; }"
                 "QPushButton:focus { border: 1px solid %4; }",
                 REPORT_BUG_TEXT, CLEAR, HOVER_FILL, FOCUS_RING);
}

QString sorting_sheet()
{
    // The drop-down list is a view inside the combo box and needs its own rule: %5 and %6 colour
    // only that list, %2 both parts.
    return sheet("QComboBox { background-color: %1; color: %2; border: 1px solid %3;"
                 " border-radius: 4px; padding: 0 4px; }"
                 "QComboBox:focus { border-color: %4; }"
                 "QComboBox QAbstractItemView { background-color: %5; color: %2;"
                 " selection-background-color: %6; }",
                 FIELD_BACKGROUND, TEXT, STEEL_GREY, FOCUS_RING, BLOCK_BACKGROUND, ACCENT);
}

QString success_message_sheet()
{
    // The object name keeps the frame off the children: QLabel derives from QFrame, so a bare
    // QFrame selector would box labels inside the message too.
    return sheet("QFrame#success_message { background-color: %1;"
                 " border: 2px solid %2; border-radius: 6px; }",
                 BLOCK_BACKGROUND, GREEN);
}

} // namespace theme
