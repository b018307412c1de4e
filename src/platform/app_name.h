#pragma once

#include <string_view>

namespace platform {

// The program's name: its folders on every system and the name it gives the sound server.
inline constexpr std::string_view APP_NAME = "Quillby";

} // namespace platform
