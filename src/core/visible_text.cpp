/*
 * Decodes the text one code point at a time and copies it, escapes it or writes out its bad bytes;
 * each step counts once towards the limit, however long its escape is.
 */
#include "core/visible_text.h"

#include <cstdio>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

bool invisible(UChar32 code_point)
{
    const auto category = U_GET_GC_MASK(code_point);
    return (category & (U_GC_CC_MASK | U_GC_CF_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK)) != 0;
}

std::string escaped(const char* format, unsigned value)
{
    // The longest result is a six-digit code point: 8 characters and the terminating zero.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

std::string visible_text(std::string_view text, std::size_t max_length)
{
    std::string shown;
    std::size_t length = 0;
    std::int32_t offset = 0;
    const auto size = static_cast<std::int32_t>(text.size());
    while (offset < size) {
        // Tested only while input remains, so with a limit of 3 "abc" stays whole and "abcd"
        // becomes "abc…".
        if (length == max_length)
            return shown + "…";
        const std::int32_t start = offset;
        UChar32 code_point;
        U8_NEXT(text.data(), offset, size, code_point);
        if (code_point < 0) {
            for (std::int32_t byte = start; byte < offset; ++byte)
                shown += escaped("\\x%02X", static_cast<unsigned char>(text[byte]));
        } else if (invisible(code_point)) {
            shown += escaped("\\u%04X", static_cast<unsigned>(code_point));
        } else {
            shown.append(text.substr(start, offset - start));
        }
        ++length;
    }
    return shown;
}
