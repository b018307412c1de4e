/*
 * Judges a learner's typed answer against a word record and passes the verdict on to the
 * vocabulary builder. Each check picks one of three comparisons, and all of them end in judged,
 * which updates the vocabulary before returning the status. Calling spell_check is therefore not a
 * pure query: a repeated call reports the answer again.
 */
#include "core/spell_checker.h"

#include "core/constants.h"
#include "core/title_case.h"

#include <spdlog/spdlog.h>

// The member user must be initialised before vocab_builder, since the parameter is copied first
// and then moved from; members follow their declaration order, not this list.
SpellChecker::SpellChecker(std::shared_ptr<User> user)
    : user(user)
    , vocab_builder(std::move(user))
{ }

std::string_view SpellChecker::spell_check(const WordRecord& word_dict, std::string_view user_word,
                                           Session& session)
{
    const auto [word, answer] = prepare_data(word_dict, user_word);
    spdlog::debug("Reference word: {}, User word: {}", word, answer);
    // Strict mode needs a spelling mark on the entry as well as the setting; without the mark, the
    // answer falls through to the lenient checks.
    if (user->strict_spelling && word_dict.entry->spelling())
        return strict_spellcheck(word, word_dict, answer, session);
    if (word_dict.entry->ame())
        return soft_spellcheck_alt_spelling(word, answer, word_dict, session);
    return soft_spellcheck(word, word_dict, answer, session);
}

// Only the answer is recased. The stored word stays as it is, and the later comparisons are exact,
// so its case must match what to_title_case gives.
std::pair<std::string, std::string> SpellChecker::prepare_data(const WordRecord& word_dict,
                                                               std::string_view user_word) const
{
    return {word_dict.word, to_title_case(user_word)};
}

std::string_view SpellChecker::strict_spellcheck(const std::string& word,
                                                 const WordRecord& word_dict,
                                                 const std::string& user_word, Session& session)
{
    const WordEntry& entry = *word_dict.entry;
    const std::optional<std::string>& asked = entry.spelling();
    // A mark of "AmE" left without an American spelling (a word-list upgrade can drop it) can
    // never be answered correctly.
    const bool correct = (asked == constants::BrE && user_word == word)
        || (asked == constants::AmE && entry.ame() && user_word == *entry.ame());
    return judged(correct, word, word_dict, session);
}

std::string_view SpellChecker::soft_spellcheck(const std::string& word, const WordRecord& word_dict,
                                               const std::string& user_word, Session& session)
{
    return judged(user_word == word, word, word_dict, session);
}

std::string_view SpellChecker::soft_spellcheck_alt_spelling(const std::string& word,
                                                            const std::string& user_word,
                                                            const WordRecord& word_dict,
                                                            Session& session)
{
    const bool correct = user_word == word || user_word == word_dict.entry->ame();
    return judged(correct, word, word_dict, session);
}

std::string_view SpellChecker::judged(bool correct, const std::string& word,
                                      const WordRecord& word_dict, Session& session)
{
    const std::string_view status = correct ? constants::CORRECT : constants::INCORRECT;
    vocab_builder.manage_vocabulary_based_on_word_status(word, word_dict, status, session);
    return status;
}
