/*
 * Keeps one learner's settings and counters in step with the save file. The setters change a field
 * and then call save_progress, which hands the whole object to SaveFile::save inside attempt. A
 * rename instead goes through SaveFile::rename, which is given the object and the new name.
 */
#include "core/user.h"

#include "core/definitions_json.h"
#include "core/save_data.h"
#include "core/save_file.h"
#include "platform/locations.h"
#include "platform/random_engine.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <stdexcept>

// Inside the initializers a name in parentheses means the parameter, not the field. An avatar
// given as an empty string counts as given; only a missing one is replaced by a random picture.
User::User(std::shared_ptr<SaveFile> save_file, std::string name, bool strict_spelling,
           std::optional<std::string> avatar)
    : name(std::move(name))
    , avatar(avatar ? std::move(*avatar) : pick_random_avatar())
    , dictionaries(Dictionaries())
    , strict_spelling(strict_spelling)
    , save_file(std::move(save_file))
{
    // This comes last because save reads the finished object. The save_file parameter has been
    // moved from by now; save_progress uses the field.
    save_progress();
}

// Builds the object without saving it. The avatar starts empty and the counters at their defaults,
// so the caller must fill in the recorded values.
User::User(Loaded, std::shared_ptr<SaveFile> save_file, std::string name,
           LazyDictionaries dictionaries)
    : name(std::move(name))
    , dictionaries(std::move(dictionaries))
    , strict_spelling(false)
    , save_file(std::move(save_file))
{ }

void User::edit_username(const std::string& new_name)
{
    // Copied first because rename gets this object and may change its name, while the error must
    // show the name that was looked up.
    const std::string old_name = name;
    save_file->attempt([&] {
        if (save_file->rename(*this, new_name))
            spdlog::info("Updated savefile");
        else
            spdlog::error("User '{}' does not exist in the savefile.", old_name);
    });
}

void User::edit_avatar(const std::string& new_avatar)
{
    avatar = new_avatar;
    save_progress();
}

void User::toggle_strict_spelling(bool state)
{
    strict_spelling = state;
    save_progress();
}

void User::set_volume(double value)
{
    volume = value;
    save_progress();
}

void User::toggle_only_from_vocabulary(bool state)
{
    only_from_vocabulary = state;
    save_progress();
}

void User::increment_attempts_correct()
{
    ++attempts_correct;
    save_progress();
}

void User::increment_attempts_incorrect()
{
    ++attempts_incorrect;
    save_progress();
}

std::string User::pick_random_avatar()
{
    const std::vector<std::string> avatars = get_avatars_list();
    // Without this test, size() - 1 would wrap around for an empty list. The bounds below are
    // inclusive: 5 pictures give indexes 0 to 4.
    if (avatars.empty())
        throw std::runtime_error("No avatar pictures in " + get_path("assets", "avatars"));
    std::uniform_int_distribution<std::size_t> pick(0, avatars.size() - 1);
    return avatars[pick(unseeded_random_engine())];
}

void User::save_progress()
{
    save_file->attempt([this] {
        if (save_file->save(*this))
            spdlog::info("Created savefile: {}", SaveData::render({this}, name));
        else
            spdlog::info("Saved progress");
    });
}

std::string User::to_string() const
{
    const LazyDictionaries::Summary sizes = dictionaries.summary();
    std::string text;
    append_json_string(text, name);
    text += R"(: {"avatar": )";
    append_json_string(text, avatar);
    // Doubled braces print as single ones. Of the seven closing braces at the end, the first
    // closes the placeholder and the other six print three: for learned_words, dictionaries and
    // the learner.
    text += fmt::format(
        ", \"strict_spelling\": {}, \"attempts_correct\": {}, \"attempts_incorrect\": {}, "
        "\"volume\": {}, \"only_from_vocabulary\": {}, \"dictionaries\": {{"
        "\"high_priority_words\": {{\"version\": {}, \"words\": {}}}, "
        "\"low_priority_words\": {{\"version\": {}, \"words\": {}}}, "
        "\"vocabulary\": {{\"words\": {}}}, \"learned_words\": {{\"words\": {}}}}}}}",
        strict_spelling, attempts_correct, attempts_incorrect, volume, only_from_vocabulary,
        sizes.high_priority_version, sizes.high_priority_size, sizes.low_priority_version,
        sizes.low_priority_size, sizes.vocabulary_size, sizes.learned_words_size);
    return text;
}
