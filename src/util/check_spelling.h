#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Nothing when the British or the American dictionary knows the word (in any letter case);
// otherwise the first British suggestion in lower case, or nothing. Throws
// SpellingDictionaryError when the dictionaries cannot be found or read.
std::optional<std::string> check_spelling(std::string_view user_word);

// The folders searched for "en_GB" and "en_US" (.aff and .dic), first match wins. By default
// assets/hunspell under the resource base, then the system's dictionary folders.
std::vector<std::filesystem::path> spelling_dictionary_folders();

// Replaces the searched folders (empty: the defaults) and forgets loaded dictionaries. For tests.
void set_spelling_dictionary_folders(std::vector<std::filesystem::path> folders);
