#pragma once

#include <QFont>
#include <QString>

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

// The text as rich text, escaped, in which every character asked for in emoji presentation (one
// followed by U+FE0F, as in "☺️") is drawn by the colour emoji font. The text fonts have plain
// glyphs of a few of them (☺ and ♥ in Liberation Sans), and Qt would draw those instead.
QString colour_emoji_rich_text(const QString& text);
