#pragma once

#include <QFont>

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
