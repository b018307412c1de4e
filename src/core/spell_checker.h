#pragma once

#include "core/session.h"
#include "core/user.h"
#include "core/vocab_builder.h"
#include "core/word_record.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

// Judges a typed answer against the word being asked and has the learner's stores and counters
// updated (and the learner saved) before returning the verdict.
//
// Strict judging applies when the learner asked for it and the word was drawn with a variant
// mark: only the asked British or American spelling counts. Otherwise either spelling counts.
// Answers are compared in title case, so letter case never matters and every other character does.
class SpellChecker
{
public:
    explicit SpellChecker(std::shared_ptr<User> user);

    std::shared_ptr<User> user;
    VocabBuilder vocab_builder;

    // `user_word` is trimmed and not empty. Returns constants::CORRECT or INCORRECT.
    std::string_view spell_check(const WordRecord& word_dict, std::string_view user_word,
                                 Session& session);

    // The reference word and the answer in title case.
    std::pair<std::string, std::string> prepare_data(const WordRecord& word_dict,
                                                     std::string_view user_word) const;

    std::string_view strict_spellcheck(const std::string& word, const WordRecord& word_dict,
                                       const std::string& user_word, Session& session);
    std::string_view soft_spellcheck(const std::string& word, const WordRecord& word_dict,
                                     const std::string& user_word, Session& session);
    std::string_view soft_spellcheck_alt_spelling(const std::string& word,
                                                  const std::string& user_word,
                                                  const WordRecord& word_dict, Session& session);

private:
    std::string_view judged(bool correct, const std::string& word, const WordRecord& word_dict,
                            Session& session);
};
