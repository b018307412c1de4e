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

// Whether the British or the American dictionary knows the word (in any letter case), without
// looking for a suggestion: a few microseconds, where a suggestion takes tens of milliseconds.
// Throws SpellingDictionaryError as check_spelling does.
bool is_known_spelling(std::string_view word);

// Starts loading both dictionaries on a worker thread (about 70 ms each), so that the first check
// is as quick as the later ones and the event thread never waits for a load. A check made while
// the load runs waits for it. Does nothing once they are loaded or loading; a load that fails is
// logged and left to the next check, which reports it.
void preload_spelling_dictionaries();

// The folders searched for "en_GB" and "en_US" (.aff and .dic), first match wins. By default
// assets/hunspell under the resource base, then the system's dictionary folders.
std::vector<std::filesystem::path> spelling_dictionary_folders();

// Replaces the searched folders (empty: the defaults) and forgets loaded dictionaries. For tests.
void set_spelling_dictionary_folders(std::vector<std::filesystem::path> folders);
