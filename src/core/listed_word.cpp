/*
 * Cuts a text at line breaks, commas, semicolons and tabs and turns each piece that is not blank
 * into a ListedWord: trimmed, split at the first slash or bar into a word and its second spelling,
 * checked and put in title case. A piece that cannot be stored stays in the result with its
 * reason, whereas a text or a count of words over the limit makes parse throw.
 */
#include "core/listed_word.h"

#include "core/code_points.h"
#include "core/title_case.h"
#include "core/vocabulary_file_error.h"
#include "core/word_list_file.h"

#include <unicode/uchar.h>

namespace {

constexpr std::string_view SEPARATORS = "\n\r,;\t";
constexpr std::string_view SPELLING_SEPARATORS = "/|";
constexpr UChar32 RIGHT_QUOTE = 0x2019;

bool blank(UChar32 code_point)
{
    return u_isUWhiteSpace(code_point);
}

// Without white space (Unicode's) at both ends.
std::string_view trimmed(std::string_view text)
{
    std::int32_t start = 0;
    auto end = static_cast<std::int32_t>(text.size());
    while (start < end) {
        // U8_NEXT moves this copy past one whole code point; start follows only once that code
        // point proves blank, so no character is cut in half.
        std::int32_t next = start;
        UChar32 code_point;
        U8_NEXT(text.data(), next, end, code_point);
        if (!blank(code_point))
            break;
        start = next;
    }
    while (end > start) {
        std::int32_t previous = end;
        UChar32 code_point;
        U8_PREV(text.data(), start, previous, code_point);
        if (!blank(code_point))
            break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Letters (with their combining marks), blanks, apostrophes and hyphens make words.
bool word_character(UChar32 code_point)
{
    // Malformed UTF-8 shows up as a negative code point in ICU, which fails the range test and so
    // counts as a symbol.
    return code_point == ' ' || code_point == '\'' || code_point == '-'
        || (code_point >= 0
            && (u_isalpha(code_point) || (U_GET_GC_MASK(code_point) & U_GC_M_MASK)));
}

// Why one spelling cannot be stored; empty when it can.
std::string refusal_of(std::string_view spelling)
{
    if (spelling.empty())
        return "empty";
    std::size_t length = 0;
    bool symbols = false;
    // Used only to walk the code points; the string it builds is dropped.
    map_code_points(spelling, [&](UChar32 code_point) {
        ++length;
        symbols = symbols || !word_character(code_point);
        return code_point < 0 ? 0 : code_point;
    });
    // Counted in code points, not bytes: "café" has 4 although it takes 5 bytes. A spelling of
    // exactly MAX_LENGTH passes, and one that is too long and has symbols is reported as too long.
    if (length > ListedWord::MAX_LENGTH)
        return "longer than 45 characters";
    return symbols ? "digits or symbols" : "";
}

// A typographic apostrophe, as word processors write it, is the apostrophe of stored words.
std::string plain_apostrophes(std::string_view text)
{
    return map_code_points(text, [](UChar32 code_point) {
        return code_point == RIGHT_QUOTE ? UChar32 {'\''} : code_point;
    });
}

ListedWord listed(std::string_view typed)
{
    ListedWord listed;
    listed.typed = typed;
    // Only the first separator splits. In "a/b/c" the second spelling is "b/c", whose slash is
    // then refused as a symbol.
    const std::size_t split = typed.find_first_of(SPELLING_SEPARATORS);
    const std::string first = plain_apostrophes(trimmed(typed.substr(0, split)));
    const std::string second = split == std::string_view::npos
        ? ""
        : plain_apostrophes(trimmed(typed.substr(split + 1)));
    listed.refusal = refusal_of(first);
    // A separator with nothing behind it, as in "colour/", is refused as empty, while a word
    // without a separator simply has no second spelling.
    if (listed.refusal.empty() && split != std::string_view::npos)
        listed.refusal = refusal_of(second);
    // A refused entry keeps both spellings empty; only typed shows what was written.
    if (listed.refusal.empty()) {
        listed.word = to_title_case(first);
        listed.alternative = to_title_case(second);
    }
    return listed;
}

} // namespace

std::vector<ListedWord> ListedWord::parse(std::string_view text)
{
    if (text.size() > word_list_file::MAX_BYTES)
        throw VocabularyFileError(word_list_file::too_large_reason());
    std::vector<ListedWord> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last separator the search gives npos, which min turns into the end of the
        // text; start then passes the size and the loop ends. "a,,b" yields "a", an empty piece
        // that is skipped, and "b".
        const std::size_t end = std::min(text.find_first_of(SEPARATORS, start), text.size());
        const std::string_view typed = trimmed(text.substr(start, end - start));
        if (!typed.empty()) {
            // Tested before adding, so a list of exactly MAX_WORDS passes. Refused and repeated
            // words count as well.
            if (words.size() == word_list_file::MAX_WORDS)
                throw VocabularyFileError("The word list has more than 2,000 words; split it into "
                                          "smaller lists.");
            words.push_back(listed(typed));
        }
        start = end + 1;
    }
    return words;
}
