#pragma once

#include "platform/app_name.h"

#include <string_view>

// Fixed settings of this build. Nothing changes them at run time.
namespace config {

inline constexpr std::string_view VERSION = "1.0";
inline constexpr int HIGH_PRIORITY_DICT_VERSION = 3;
inline constexpr int LOW_PRIORITY_DICT_VERSION = 3;
inline constexpr std::string_view APP_NAME = platform::APP_NAME;

inline constexpr int WINDOW_WIDTH = 800;
inline constexpr int WINDOW_HEIGHT = 600;

inline constexpr int TITLE_FONT_SIZE = 30;
inline constexpr int FONT_SIZE = 16;
inline constexpr int HINT_FONT_SIZE = 10;
inline constexpr int HEADER_FONT_SIZE = 18;
inline constexpr int STATISTICS_FONT_SIZE = 26;

inline constexpr int TIMES_TO_SPELL_IF_CORRECT = 3;
inline constexpr int TIMES_TO_SPELL_IF_INCORRECT = 10;

// The product has no site yet; these stay under the reserved example domain until it does.
inline constexpr std::string_view PRODUCT_PAGE_URL = "https://quillby.example.org/";
inline constexpr std::string_view DONATE_PAGE_URL = "https://quillby.example.org/donate";
inline constexpr std::string_view SUPPORT_EMAIL = "support@quillby.example.org";

} // namespace config
