/*
 * Loads a Hunspell object from the first folder that has both files of a language, and fetches a
 * word's first suggestion in lower case. Construction in load_spelling_dictionary and destruction
 * in HunspellDeleter take the same mutex, so the two never overlap across threads.
 */
#include "core/hunspell_loading.h"

#include "core/code_points.h"
#include "core/spelling_dictionary_error.h"

#include <fstream>
#include <mutex>
#include <spdlog/spdlog.h>
#include <unicode/uchar.h>

namespace fs = std::filesystem;

namespace {

bool readable(const fs::path& path)
{
    // Opening the file also rules out one that exists but may not be read.
    return std::ifstream(path).good();
}

std::mutex& lifetime_lock()
{
    // Made on the first call, which C++ guarantees to happen once even when several threads arrive
    // together.
    static std::mutex lock;
    return lock;
}

} // namespace

void HunspellDeleter::operator()(Hunspell* dictionary) const
{
    const std::scoped_lock held(lifetime_lock());
    delete dictionary;
}

HunspellDictionary load_spelling_dictionary(const std::string& language,
                                            const std::vector<fs::path>& folders)
{
    for (const fs::path& folder : folders) {
        const fs::path affixes = folder / (language + ".aff");
        const fs::path words = folder / (language + ".dic");
        if (readable(affixes) && readable(words)) {
            HunspellDictionary dictionary;
            {
                const std::scoped_lock held(lifetime_lock());
                // The pointer is still empty, so reset does not run the deleter, which would lock
                // this non-recursive mutex a second time.
                dictionary.reset(new Hunspell(affixes.c_str(), words.c_str()));
            }
            spdlog::debug("Loaded spelling dictionary {}", words.string());
            return dictionary;
        }
    }
    std::string searched;
    // The comma is written only when something precedes it: folders a and b give "a, b".
    for (const fs::path& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    throw SpellingDictionaryError("The " + language + " spelling dictionary (" + language
                                  + ".aff and " + language + ".dic) is in none of: " + searched);
}

std::optional<std::string> first_suggestion(Hunspell& dictionary, const std::string& word)
{
    const std::vector<std::string> suggestions = dictionary.suggest(word);
    if (suggestions.empty())
        return std::nullopt;
    return map_code_points(suggestions.front(), [](UChar32 c) { return u_tolower(c); });
}
