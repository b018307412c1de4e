/*
 * Fixes the text and underlined font of a Switch, which does all the rest.
 */
#include "gui/elements/strict_spelling_switch.h"

#include "core/strings.h"
#include "gui/elements/fonts.h"
#include "gui/qt_text.h"

StrictSpellingSwitch::StrictSpellingSwitch(QWidget* parent)
    : Switch(parent, qt_text(strings::STRICT_SPELLING),
             arial_font(DEFAULT_FONT_PIXELS, {.underline = true}))
{ }
