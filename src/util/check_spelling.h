#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when the British or the American dictionary knows the word (in any letter case);
// otherwise the first British suggestion in lower case, or nothing. Throws
// SpellingDictionaryError when the dictionaries cannot be found or read.
std::optional<std::string> check_spelling(std::string_view user_word);
