#pragma once

#include <QColor>
#include <string_view>

// Every colour of the screens, and the only place one is written. A colour with one use is named
// after that use; one with several uses has a plain name. Painted widgets and palettes take these
// as they are; style sheets are built from them in dark_theme.cpp.
namespace palette {

namespace detail {

constexpr int hex_digit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    throw "a colour is written #rrggbb";
}

constexpr int channel(std::string_view rgb, int at)
{
    return hex_digit(rgb[at]) * 16 + hex_digit(rgb[at + 1]);
}

// "#rrggbb" as a colour, read while compiling.
consteval QColor hex(std::string_view rgb)
{
    if (rgb.size() != 7 || rgb[0] != '#')
        throw "a colour is written #rrggbb";
    return QColor(channel(rgb, 1), channel(rgb, 3), channel(rgb, 5));
}

} // namespace detail

// Surfaces.
inline constexpr QColor PAGE_BACKGROUND = detail::hex("#333333");
// Blocks, and the menus and tips that float over pages.
inline constexpr QColor BLOCK_BACKGROUND = detail::hex("#2b2b2b");
inline constexpr QColor BLOCK_BORDER = detail::hex("#292929");
// Entry fields, drop-down lists and unticked boxes.
inline constexpr QColor FIELD_BACKGROUND = detail::hex("#343638");
// Nothing painted: the fill of outlined buttons, and of a picture before it is drawn.
inline constexpr QColor CLEAR = QColor(0, 0, 0, 0);

// Text.
inline constexpr QColor TEXT = detail::hex("#dce4ee");
inline constexpr QColor WHITE = detail::hex("#ffffff");
inline constexpr QColor HINT_TEXT = detail::hex("#bebebe");
inline constexpr QColor PLACEHOLDER_TEXT = detail::hex("#9ea3a8");
inline constexpr QColor REPORT_BUG_TEXT = detail::hex("#abb0b6");
inline constexpr QColor SPELLING_HINT = detail::hex("#f8c543");
inline constexpr QColor LINK = detail::hex("#4a9eda");

// Controls.
// The fill of a call-to-action button, a ticked box, a switch that is on, and a selection.
inline constexpr QColor ACCENT = detail::hex("#246ba3");
inline constexpr QColor CTA_HOVER = detail::hex("#1f5a8a");
inline constexpr QColor CTA_DISABLED_TEXT = detail::hex("#c4c7ca");
// The fill of a disabled call-to-action button, the borders of fields and menus, and an avatar
// that has no picture.
inline constexpr QColor STEEL_GREY = detail::hex("#565b5e");
// The text, border and knob of a disabled control.
inline constexpr QColor DISABLED = detail::hex("#7a7f85");
inline constexpr QColor HOVER_FILL = detail::hex("#212121");
inline constexpr QColor FOCUS_RING = detail::hex("#9ecbf0");
inline constexpr QColor TICK_BOX_BORDER = detail::hex("#949a9f");
inline constexpr QColor SWITCH_TRACK_OFF = detail::hex("#4a4d50");
inline constexpr QColor MENU_BAR_SELECTED = detail::hex("#3e3e3e");
inline constexpr QColor SEPARATOR = detail::hex("#aab0b5");

// Results: a right answer, success messages and the learned words; a wrong answer.
inline constexpr QColor GREEN = detail::hex("#6bbe66");
inline constexpr QColor RED = detail::hex("#ff4141");

// The bars of the statistics (the learned words' bar is GREEN).
inline constexpr QColor ATTEMPTS_BAR = detail::hex("#5399cf");
inline constexpr QColor CORRECT_BAR = detail::hex("#1ea689");
inline constexpr QColor TO_LEARN_BAR = detail::hex("#f9c632");
inline constexpr QColor INCORRECT_BAR = detail::hex("#ef4831");

// The bevels that the toolkit's style draws.
inline constexpr QColor BEVEL_LIGHT = detail::hex("#4a4a4a");
inline constexpr QColor BEVEL_MID = detail::hex("#3a3a3a");
inline constexpr QColor BEVEL_DARK = detail::hex("#1f1f1f");
inline constexpr QColor SHADOW = detail::hex("#141414");

} // namespace palette
