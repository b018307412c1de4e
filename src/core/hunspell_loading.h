#pragma once

#include <filesystem>
#include <hunspell/hunspell.hxx>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The engine's own access to Hunspell, shared by the checks of the event thread and the
// suggestion workers. A Hunspell object is not safe to use from two threads at once: each user
// holds its own or takes a lock.

// Hunspell objects share tables that their constructors and destructors make and free without a
// lock (the first UTF-8 dictionary makes the table, a count says when the last is gone), so every
// object is made and destroyed under one process-wide lock.
struct HunspellDeleter
{
    void operator()(Hunspell* dictionary) const;
};
using HunspellDictionary = std::unique_ptr<Hunspell, HunspellDeleter>;

// `language` ("en_GB", "en_US") from the first folder holding both its files. Throws
// SpellingDictionaryError naming the folders when none does.
HunspellDictionary load_spelling_dictionary(const std::string& language,
                                            const std::vector<std::filesystem::path>& folders);

// Hunspell's first suggestion for a word it does not know, in lower case; nothing without one.
std::optional<std::string> first_suggestion(Hunspell& dictionary, const std::string& word);
