#pragma once

#include <QString>

class QApplication;
class QColor;

// Fusion with a dark palette and the program's one style sheet, for every widget.
void apply_dark_theme(QApplication& application);

// The style sheets that widgets set on themselves, built from the palette.
namespace theme {

// A call-to-action button on that fill, that fill when hovered.
QString cta_button_sheet(const QColor& fill, const QColor& hover);
// The outlined secondary button.
QString button_sheet();
QString entry_field_sheet();
QString tool_tip_sheet();
// The small "Report a bug" button at the foot of a page.
QString report_bug_sheet();
// The vocabulary table's "Sort by" list.
QString sorting_sheet();
// The framed message of a word added to the vocabulary.
QString success_message_sheet();

} // namespace theme
