/*
 * A Switch with a fixed label text, drawn in underlined Arial at the default text size.
 */
#include "core/gui/elements/strict_spelling_switch.h"

#include "core/gui/elements/fonts.h"
#include "core/gui/qt_text.h"
#include "core/strings.h"

StrictSpellingSwitch::StrictSpellingSwitch(QWidget* parent)
    : Switch(parent, qt_text(strings::STRICT_SPELLING),
             arial_font(DEFAULT_FONT_PIXELS, {.underline = true}))
{ }
