/*
 * Brings each learner's copy of a word list up to the configured version while keeping their
 * progress. verify_dicts_version compares the last user's saved versions and calls
 * update_user_dict for a stale list, which runs upgrade_list on every user passed in. That loads
 * the new list, lets remove_duplicates take out the words already in the vocabulary or the learned
 * words, and stores the rest. The learner's entries for the removed words get the new spelling and
 * definitions in place, so their counters stay.
 */
#include "util/word_list_upgrade.h"

#include "core/config.h"
#include "core/constants.h"
#include "util/load_dictionary.h"

#include <spdlog/spdlog.h>
#include <stdexcept>
#include <string>

namespace {

// False when either side has no definitions key, even if both lack it; the caller then copies. The
// early returns also keep the final dereference to entries that hold real definitions.
bool same_definitions(const WordEntry& learners, const WordEntry& fresh)
{
    if (!learners.has_definitions() || !fresh.has_definitions())
        return false;
    if (learners.definitions_are_null() || fresh.definitions_are_null())
        return learners.definitions_are_null() == fresh.definitions_are_null();
    return *learners.definitions() == *fresh.definitions();
}

// Carries over all three states, absent, null and present, so the learner's entry ends up in the
// state of the fresh one.
void copy_definitions(const WordEntry& from, WordEntry& to)
{
    if (!from.has_definitions())
        to.remove_definitions();
    else if (from.definitions_are_null())
        to.set_null_definitions();
    else
        to.set_definitions(*from.definitions());
}

struct ListSlot
{
    // A pointer to member, so the same slot can be applied to any learner's Dictionaries.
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
    // With both stores empty there are no duplicates to take out, so the file's list is used
    // whole, its version included. Otherwise the version comes from the config.
    if (dictionaries.vocabulary.empty() && dictionaries.learned_words.empty()) {
        list = load_dictionary(name);
        return;
    }
    // Works on a local store, so the learner's list keeps its old words if loading throws.
    WordStore fresh = load_dictionary(name).data;
    for (WordStore* store : {&dictionaries.vocabulary, &dictionaries.learned_words}) {
        if (!store->empty())
            remove_duplicates(fresh, *store);
    }
    list.data = std::move(fresh);
    list.version = slot.current_version;
}

} // namespace

bool verify_dicts_version(const std::vector<std::shared_ptr<User>>& users, User& last_user)
{
    const LazyDictionaries::Summary versions = last_user.dictionaries.summary();
    bool upgraded = false;
    const auto upgrade_if_stale = [&](std::string_view name, int saved, int current) {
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
    User* save_last = nullptr;
    for (const std::shared_ptr<User>& user : users) {
        upgrade_list(*user->dictionaries, to_update);
        // Every save names its learner as the last user.
        if (user.get() == &last_user)
            save_last = user.get();
        else
            user->save_progress();
    }
    // Saved after the loop so that the final save names this learner. With users A and B and A as
    // the last user, saving in list order would leave B named instead. The match is by address, so
    // a last_user outside the list gets no save here.
    if (save_last)
        save_last->save_progress();
}

WordStore& remove_duplicates(WordStore& to_remove_from, WordStore& model)
{
    // Words are collected first and erased afterwards, so the store doesn't change while the loop
    // walks it.
    std::vector<std::string> held;
    for (const WordStore::Item& fresh : to_remove_from) {
        const std::shared_ptr<WordEntry> learners = model.find(fresh.word);
        if (!learners)
            continue;
        if (learners->ame() && !fresh.entry->ame()) {
            learners->remove_ame();
            spdlog::debug("Removed 'AmE' value for word {}", fresh.word);
            // Without an American spelling a mark asking for it could never be answered right.
            if (learners->spelling() == constants::AmE) {
                learners->remove_spelling();
                spdlog::debug("Removed 'spelling' value for word {}", fresh.word);
            }
        }
        if (fresh.entry->ame()) {
            learners->set_ame(*fresh.entry->ame());
            spdlog::debug("Added/Updated 'AmE' value for word {}", fresh.word);
        }
        if (!same_definitions(*learners, *fresh.entry)) {
            copy_definitions(*fresh.entry, *learners);
            spdlog::debug("Updated value of word {}", fresh.word);
        }
        held.push_back(fresh.word);
    }
    for (const std::string& word : held) {
        to_remove_from.erase(word);
        spdlog::debug("Removed {} from dict", word);
    }
    return to_remove_from;
}
