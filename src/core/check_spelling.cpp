#include "core/check_spelling.h"

#include "core/code_points.h"
#include "core/hunspell_loading.h"
#include "core/spelling_dictionary_error.h"
#include "platform/locations.h"

#include <future>
#include <memory>
#include <mutex>
#include <spdlog/spdlog.h>
#include <unicode/uchar.h>

namespace fs = std::filesystem;

namespace {

// Checks run on the event thread and a preload on a worker, so the dictionaries are only touched
// under the lock.
struct SpellingState
{
    std::mutex lock;
    std::vector<fs::path> folders;
    HunspellDictionary british;
    HunspellDictionary american;
    // Last, so that at exit a running preload ends before the dictionaries go.
    std::future<void> preload;
};

SpellingState& state()
{
    static SpellingState spelling;
    return spelling;
}

// Under the lock.
std::vector<fs::path> searched_folders()
{
    if (!state().folders.empty())
        return state().folders;
    return {fs::path(get_path("assets", "hunspell")), "/usr/share/hunspell", "/usr/share/myspell"};
}

void wait_for_preload()
{
    std::future<void> running;
    {
        const std::scoped_lock held(state().lock);
        running = std::move(state().preload);
    }
    if (running.valid())
        running.wait();
}

// Under the lock.
Hunspell& loaded(HunspellDictionary& dictionary, const std::string& language,
                 const std::vector<fs::path>& folders)
{
    if (!dictionary)
        dictionary = load_spelling_dictionary(language, folders);
    return *dictionary;
}

// Hunspell accepts the capitals of every word it knows, whatever case its list gives.
bool knows(Hunspell& dictionary, const std::string& word, const std::string& capitals)
{
    return dictionary.spell(word) || dictionary.spell(capitals);
}

// Under the lock, with both dictionaries loaded.
bool known_to_either(SpellingState& spelling, const std::string& word)
{
    const std::string capitals = map_code_points(word, [](UChar32 c) { return u_toupper(c); });
    return knows(*spelling.british, word, capitals) || knows(*spelling.american, word, capitals);
}

// Waits for a running preload and takes the lock with both dictionaries loaded.
std::unique_lock<std::mutex> loaded_dictionaries(SpellingState& spelling)
{
    wait_for_preload();
    std::unique_lock held(spelling.lock);
    const std::vector<fs::path> folders = searched_folders();
    loaded(spelling.british, "en_GB", folders);
    loaded(spelling.american, "en_US", folders);
    return held;
}

} // namespace

std::vector<fs::path> spelling_dictionary_folders()
{
    const std::scoped_lock held(state().lock);
    return searched_folders();
}

void set_spelling_dictionary_folders(std::vector<fs::path> folders)
{
    SpellingState& spelling = state();
    wait_for_preload();
    const std::scoped_lock held(spelling.lock);
    spelling.folders = std::move(folders);
    spelling.british.reset();
    spelling.american.reset();
}

void preload_spelling_dictionaries()
{
    SpellingState& spelling = state();
    const std::scoped_lock held(spelling.lock);
    const bool loading = spelling.preload.valid()
        && spelling.preload.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    if (loading || (spelling.british && spelling.american))
        return;
    // The folders are found here: the resource base belongs to the calling thread.
    spelling.preload = std::async(std::launch::async, [&spelling, folders = searched_folders()] {
        const std::scoped_lock loading_lock(spelling.lock);
        try {
            loaded(spelling.british, "en_GB", folders);
            loaded(spelling.american, "en_US", folders);
        } catch (const std::exception& error) {
            spdlog::error("Could not load the spelling dictionaries ahead: {}", error.what());
        }
    });
}

bool is_known_spelling(std::string_view word)
{
    SpellingState& spelling = state();
    const std::unique_lock held = loaded_dictionaries(spelling);
    return known_to_either(spelling, std::string(word));
}

std::optional<std::string> check_spelling(std::string_view user_word)
{
    SpellingState& spelling = state();
    const std::unique_lock held = loaded_dictionaries(spelling);
    const std::string word(user_word);
    if (known_to_either(spelling, word))
        return std::nullopt;
    return first_suggestion(*spelling.british, word);
}
