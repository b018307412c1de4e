/*
 * Turns loaded save data into JSON that tests can compare with an expected document. Each user
 * becomes an object with the settings first and then four word stores, whose words carry their
 * entries. Entries shared between stores are marked, so a load that splits one entry into two
 * copies changes the dump.
 */
#include "save_data_dump.h"

#include "core/user.h"

using nlohmann::ordered_json;

namespace {

ordered_json dump_entry(const WordEntry& entry)
{
    // Starts as an object, so an entry with nothing set is dumped as {} and not as null.
    ordered_json keys = ordered_json::object();
    if (entry.has_definitions()) {
        // Three cases stay distinct: no key when definitions were never set, null when they are
        // set but hold no mapping, and an object otherwise.
        ordered_json definitions = nullptr;
        if (const WordEntry::Definitions* mapping = entry.definitions()) {
            definitions = ordered_json::object();
            for (const auto& [part_of_speech, texts] : *mapping)
                definitions[part_of_speech] = texts;
        }
        keys["definitions"] = std::move(definitions);
    }
    if (entry.ame())
        keys["AmE"] = *entry.ame();
    // Tests whether a value is present, so a stored 0 is still written.
    if (entry.times_to_spell())
        keys["times_to_spell"] = *entry.times_to_spell();
    if (entry.spelling())
        keys["spelling"] = *entry.spelling();
    return keys;
}

} // namespace

ordered_json dump_save_data(const SaveData& data)
{
    ordered_json users = ordered_json::array();
    for (const auto& user : data.users) {
        Dictionaries& stores = *user->dictionaries;
        // The order matters twice: it is the order of the keys in the dump, and it decides which
        // store a shared entry is credited to.
        const std::pair<const char*, const WordStore*> named[] = {
            {"high_priority_words", &stores.high_priority_words.data},
            {"low_priority_words", &stores.low_priority_words.data},
            {"vocabulary", &stores.vocabulary},
            {"learned_words", &stores.learned_words},
        };
        ordered_json dumped = {
            {"name", user->name},
            {"avatar", user->avatar},
            {"strict_spelling", user->strict_spelling},
            {"attempts_correct", user->attempts_correct},
            {"attempts_incorrect", user->attempts_incorrect},
            {"volume", user->volume},
            {"only_from_vocabulary", user->only_from_vocabulary},
            {"high_priority_version", stores.high_priority_words.version},
            {"low_priority_version", stores.low_priority_words.version},
        };
        for (std::size_t store = 0; store < std::size(named); ++store) {
            ordered_json words = ordered_json::array();
            for (const WordStore::Item& item : *named[store].second) {
                ordered_json word = {{"word", item.word}, {"entry", dump_entry(*item.entry)}};
                // Looks only at the stores before this one, so the first never gets a mark. An
                // entry shared by high_priority_words, vocabulary and learned_words is marked in
                // the last two, both times with high_priority_words, because the search stops at
                // the first match. Identity is compared, not content: equal but separate entries
                // get no mark.
                for (std::size_t earlier = 0; earlier < store; ++earlier) {
                    if (named[earlier].second->find(item.word) == item.entry) {
                        word["same_entry_as"] = named[earlier].first;
                        break;
                    }
                }
                words.push_back(std::move(word));
            }
            dumped[named[store].first] = std::move(words);
        }
        users.push_back(std::move(dumped));
    }
    return {{"users", std::move(users)}, {"last_user", data.last_user}};
}
