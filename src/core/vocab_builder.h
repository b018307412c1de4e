#pragma once

#include "core/session.h"
#include "core/user.h"
#include "core/word_record.h"

#include <memory>
#include <string>
#include <string_view>

// Moves a judged word between the learner's stores, then counts the answer for the learner,
// which saves it: the save always holds the stores' new state.
class VocabBuilder
{
public:
    explicit VocabBuilder(std::shared_ptr<User> user);

    std::shared_ptr<User> user;

    // `status` is constants::CORRECT or INCORRECT; any other throws std::invalid_argument before
    // anything changes.
    void manage_vocabulary_based_on_word_status(const std::string& word,
                                                const WordRecord& word_dict,
                                                std::string_view status, Session& session);
};
