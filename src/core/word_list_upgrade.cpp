/*
 * Replaces stale shipped lists in the learners' saved data. verify_dicts_version reads the saved
 * versions once, and for each stale list update_user_dict goes through the learners, upgrading and
 * saving them. upgrade_list loads a fresh list and prunes it against the words the learner already
 * holds, whose entries remove_duplicates refreshes in place. A word already in the vocabulary or
 * the learned words therefore does not come back through the list.
 */
#include "core/word_list_upgrade.h"

#include "core/config.h"
#include "core/constants.h"
#include "core/load_dictionary.h"

#include <spdlog/spdlog.h>
#include <stdexcept>
#include <string>

namespace {

bool same_definitions(const WordEntry& learners, const WordEntry& fresh)
{
    // Missing definitions on either side never count as the same, so the caller then copies the
    // fresh ones.
    if (!learners.has_definitions() || !fresh.has_definitions())
        return false;
    // Null equals only null; past this test both sides have a value to dereference.
    if (learners.definitions_are_null() || fresh.definitions_are_null())
        return learners.definitions_are_null() == fresh.definitions_are_null();
    return *learners.definitions() == *fresh.definitions();
}

struct ListSlot
{
    // A pointer to member, so one slot works for any learner's Dictionaries.
    WordList Dictionaries::*list;
    int current_version;
};

ListSlot slot_of(std::string_view name)
{
    if (name == constants::HIGH_PRIORITY_WORDS)
        return {&Dictionaries::high_priority_words, config::HIGH_PRIORITY_DICT_VERSION};
    if (name == constants::LOW_PRIORITY_WORDS)
        return {&Dictionaries::low_priority_words, config::LOW_PRIORITY_DICT_VERSION};
    throw std::invalid_argument("Not a word list: " + std::string(name));
}

void upgrade_list(Dictionaries& dictionaries, std::string_view name)
{
    const ListSlot slot = slot_of(name);
    WordList& list = dictionaries.*slot.list;
    // With no words held there is nothing to prune, so the loaded list is taken whole, version
    // included.
    if (dictionaries.vocabulary.empty() && dictionaries.learned_words.empty()) {
        list = load_dictionary(name);
        return;
    }
    WordStore fresh = load_dictionary(name).data;
    for (WordStore* store : {&dictionaries.vocabulary, &dictionaries.learned_words}) {
        if (!store->empty())
            remove_duplicates(fresh, *store);
    }
    list.data = std::move(fresh);
    // Only the data was taken from the loaded list; without this line the old version would stay
    // and the list would still count as stale.
    list.version = slot.current_version;
}

} // namespace

bool verify_dicts_version(const std::vector<std::shared_ptr<User>>& users, User& last_user)
{
    const LazyDictionaries::Summary versions = last_user.dictionaries.summary();
    bool upgraded = false;
    const auto upgrade_if_stale = [&](std::string_view name, int saved, int current) {
        // A saved version above the current one is left alone too.
        if (saved >= current)
            return;
        spdlog::info("{} is stale. Updating from {} to {}.", name, saved, current);
        update_user_dict(users, name, last_user);
        upgraded = true;
    };
    upgrade_if_stale(constants::HIGH_PRIORITY_WORDS, versions.high_priority_version,
                     config::HIGH_PRIORITY_DICT_VERSION);
    upgrade_if_stale(constants::LOW_PRIORITY_WORDS, versions.low_priority_version,
                     config::LOW_PRIORITY_DICT_VERSION);
    if (!upgraded)
        spdlog::info("Users' dictionaries are up to date");
    return upgraded;
}

void update_user_dict(const std::vector<std::shared_ptr<User>>& users, std::string_view to_update,
                      const User& last_user)
{
    slot_of(to_update); // an unknown name is refused before any learner changes
    // Stays null, so that last_user is not saved, when it is not among users; the match is by
    // address.
    User* save_last = nullptr;
    for (const std::shared_ptr<User>& user : users) {
        upgrade_list(*user->dictionaries, to_update);
        // Every save names its learner as the last user.
        if (user.get() == &last_user)
            save_last = user.get();
        else
            user->save_progress();
    }
    if (save_last)
        save_last->save_progress();
}

WordStore& remove_duplicates(WordStore& to_remove_from, WordStore& model)
{
    // Words to drop are gathered first, since erasing would change the store during the walk. If
    // the fresh list holds a, b and c and the learner holds b, then b is refreshed and a and c
    // remain.
    std::vector<std::string> held;
    // Read without copies: the fresh list's entries are only compared and copied from.
    to_remove_from.for_each_word([&](std::string_view word, const WordEntry& fresh) {
        // find() gives the learner's own entry, so the writes below do not reach the entries of a
        // shared list.
        const std::shared_ptr<WordEntry> learners = model.find(word);
        if (!learners)
            return;
        if (learners->ame() && !fresh.ame()) {
            learners->remove_ame();
            spdlog::debug("Removed 'AmE' value for word {}", word);
            // Without an American spelling a mark asking for it could never be answered right.
            if (learners->spelling() == constants::AmE) {
                learners->remove_spelling();
                spdlog::debug("Removed 'spelling' value for word {}", word);
            }
        }
        if (fresh.ame()) {
            learners->set_ame(*fresh.ame());
            spdlog::debug("Added/Updated 'AmE' value for word {}", word);
        }
        if (!same_definitions(*learners, fresh)) {
            learners->copy_definitions(fresh);
            spdlog::debug("Updated value of word {}", word);
        }
        held.emplace_back(word);
    });
    for (const std::string& word : held) {
        to_remove_from.erase(word);
        spdlog::debug("Removed {} from dict", word);
    }
    return to_remove_from;
}
