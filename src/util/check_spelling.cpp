/*
 * Checks a word against a British and an American Hunspell dictionary and offers one correction
 * when neither knows it. A single process-wide state holds the chosen folders and both
 * dictionaries. Each dictionary is loaded when first needed and kept until the folders are set
 * again.
 */
#include "util/check_spelling.h"

#include "core/code_points.h"
#include "util/locations.h"
#include "util/spelling_dictionary_error.h"

#include <fstream>
#include <hunspell/hunspell.hxx>
#include <memory>
#include <spdlog/spdlog.h>
#include <unicode/uchar.h>

namespace fs = std::filesystem;

namespace {

struct SpellingState
{
    std::vector<fs::path> folders;
    std::unique_ptr<Hunspell> british;
    std::unique_ptr<Hunspell> american;
};

SpellingState& state()
{
    static SpellingState spelling;
    return spelling;
}

bool readable(const fs::path& path)
{
    return std::ifstream(path).good();
}

// Takes the first folder in which both files of the language can be read; a folder with only one
// of them is passed over. The error lists every folder searched.
std::unique_ptr<Hunspell> load(const std::string& language)
{
    const std::vector<fs::path> folders = spelling_dictionary_folders();
    for (const fs::path& folder : folders) {
        const fs::path affixes = folder / (language + ".aff");
        const fs::path words = folder / (language + ".dic");
        if (readable(affixes) && readable(words)) {
            spdlog::debug("Loaded spelling dictionary {}", words.string());
            return std::make_unique<Hunspell>(affixes.c_str(), words.c_str());
        }
    }
    std::string searched;
    for (const fs::path& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    throw SpellingDictionaryError("The " + language + " spelling dictionary (" + language
                                  + ".aff and " + language + ".dic) is in none of: " + searched);
}

// If loading throws, the pointer stays null and the next call searches the folders again.
Hunspell& loaded(std::unique_ptr<Hunspell>& dictionary, const std::string& language)
{
    if (!dictionary)
        dictionary = load(language);
    return *dictionary;
}

// Hunspell accepts the capitals of every word it knows, whatever case its list gives.
bool knows(Hunspell& dictionary, const std::string& word, const std::string& capitals)
{
    return dictionary.spell(word) || dictionary.spell(capitals);
}

} // namespace

std::vector<fs::path> spelling_dictionary_folders()
{
    // An empty list means that no folders were set, so the defaults apply.
    if (!state().folders.empty())
        return state().folders;
    return {fs::path(get_path("assets", "hunspell")), "/usr/share/hunspell", "/usr/share/myspell"};
}

void set_spelling_dictionary_folders(std::vector<fs::path> folders)
{
    // Replacing the whole state also drops dictionaries loaded from the former folders, so the
    // next check reads the new ones.
    state() = SpellingState {std::move(folders), nullptr, nullptr};
}

std::optional<std::string> check_spelling(std::string_view user_word)
{
    SpellingState& spelling = state();
    // Both are loaded before the word is looked up, so a missing American dictionary throws even
    // for a word the British one knows.
    Hunspell& british = loaded(spelling.british, "en_GB");
    Hunspell& american = loaded(spelling.american, "en_US");
    const std::string word(user_word);
    // With the capitals tried too, "london" passes because "LONDON" is accepted for the listed
    // "London".
    const std::string capitals = map_code_points(word, [](UChar32 c) { return u_toupper(c); });
    if (knows(british, word, capitals) || knows(american, word, capitals))
        return std::nullopt;
    const std::vector<std::string> suggestions = british.suggest(word);
    // An unknown word without suggestions gives the same empty result as a known one.
    if (suggestions.empty())
        return std::nullopt;
    // The first suggestion is returned in lower case, so "London" comes back as "london".
    return map_code_points(suggestions.front(), [](UChar32 c) { return u_tolower(c); });
}
