#pragma once

#include <string>
#include <string_view>
#include <unicode/utf8.h>

// Rewrites UTF-8 text one code point at a time: `map` receives each code point and returns its
// replacement. A byte sequence that is not UTF-8 is kept unchanged; `map` sees it as -1.
template<typename Map>
std::string map_code_points(std::string_view text, Map map)
{
    std::string result;
    result.reserve(text.size());
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        const std::int32_t start = offset;
        UChar32 code_point;
        U8_NEXT(text.data(), offset, length, code_point);
        if (code_point < 0) {
            map(-1);
            result.append(text.substr(start, offset - start));
            continue;
        }
        char buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(buffer, written, map(code_point));
        result.append(buffer, static_cast<std::size_t>(written));
    }
    return result;
}
