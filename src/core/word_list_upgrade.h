#pragma once

#include "core/user.h"
#include "core/word_store.h"

#include <memory>
#include <string_view>
#include <vector>

// Brings saved learners' copies of the shipped word lists up to the versions of this build,
// keeping their vocabulary and learned words and giving those words the fresh definitions and
// American spellings.

// Compares only the last user's list versions with the settings and upgrades each stale list
// for every learner. Returns whether anything was upgraded. Throws WordListError or
// SaveFileError, which stops the upgrade; learners saved before keep their upgraded list.
bool verify_dicts_version(const std::vector<std::shared_ptr<User>>& users, User& last_user);

// Replaces the word list named `to_update` (constants::HIGH_PRIORITY_WORDS or
// LOW_PRIORITY_WORDS) of every learner, in order, and saves each. `last_user` is saved last, so
// the save file still names it as the last user afterwards.
void update_user_dict(const std::vector<std::shared_ptr<User>>& users, std::string_view to_update,
                      const User& last_user);

// For each word of the fresh data `to_remove_from` that `model` (a learner's vocabulary or
// learned words) holds: brings the learner's "AmE" and "definitions" up to date, then removes
// the word from the fresh data. Returns the pruned fresh data.
WordStore& remove_duplicates(WordStore& to_remove_from, WordStore& model);
