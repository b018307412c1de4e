#pragma once

#include <string>
#include <string_view>

// Windows takes and gives text as UTF-16; every text of the program is UTF-8, whatever code page
// the system is set to, so each Windows call converts through here. Invalid sequences become
// U+FFFD instead of failing.
namespace wide_text {

std::wstring from_utf8(std::string_view text);
std::string to_utf8(std::wstring_view text);

} // namespace wide_text
