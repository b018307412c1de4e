#pragma once

#include <QFont>
#include <QString>

class QLabel;

// Fonts of the screens. Every size is in pixels, so a page looks the same at any screen density.

// The default text size of the widgets.
inline constexpr int DEFAULT_FONT_PIXELS = 13;

struct FontStyle
{
    bool bold = false;
    bool underline = false;
};

// Arial (Liberation Sans where Arial is missing), with colour emoji.
QFont arial_font(int pixels, FontStyle style = {});

// The widgets' default family, with colour emoji.
QFont default_font(int pixels = DEFAULT_FONT_PIXELS, FontStyle style = {});

// Shows `text` with its emoji in colour, through the colour emoji font that the fonts above end
// with. A character asked for in emoji presentation (one followed by U+FE0F, as in "☺️") needs
// that font named, since the text fonts have plain glyphs of a few of them (☺ and ♥ in
// Liberation Sans) which Qt would draw instead: such a text is shown as rich text, escaped, with
// that font named for those characters. Any other text stays plain, which is also cheaper: Qt
// decodes a colour emoji's picture again on every layout of rich text.
void show_with_colour_emoji(QLabel& label, const QString& text);
