/*
 * Each code point's case depends on one flag carried between calls of the lambda: whether a run of
 * letters is open.
 */
#include "core/title_case.h"

#include "core/code_points.h"

#include <unicode/uchar.h>

std::string to_title_case(std::string_view text)
{
    bool in_letter_run = false;
    return map_code_points(text, [&in_letter_run](UChar32 code_point) {
        if (code_point >= 0 && u_isalpha(code_point)) {
            const UChar32 cased = in_letter_run ? u_tolower(code_point) : u_totitle(code_point);
            in_letter_run = true;
            return cased;
        }
        // The sign is tested first, so a negative value ends the run without a category lookup.
        if (code_point < 0 || (U_GET_GC_MASK(code_point) & U_GC_M_MASK) == 0)
            in_letter_run = false;
        return code_point;
    });
}
