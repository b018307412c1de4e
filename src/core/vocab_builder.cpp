/*
 * Turns one judged answer into a single store change followed by a single counter change. The
 * order matters: the counter call saves the learner, so a store change made after it would miss
 * that save.
 */
#include "core/vocab_builder.h"

#include "core/constants.h"

#include <fmt/format.h>
#include <stdexcept>

VocabBuilder::VocabBuilder(std::shared_ptr<User> user)
    : user(std::move(user))
{ }

void VocabBuilder::manage_vocabulary_based_on_word_status(const std::string& word,
                                                          const WordRecord& word_dict,
                                                          std::string_view status, Session& session)
{
    if (status != constants::CORRECT && status != constants::INCORRECT)
        throw std::invalid_argument(fmt::format("Invalid status value. Must be either {} or {}",
                                                constants::CORRECT, constants::INCORRECT));
    const bool correct = status == constants::CORRECT;

    Dictionaries& dictionaries = *user->dictionaries;
    // Looked up once, before any change, so a word added by this answer is not also counted down
    // by it.
    const std::shared_ptr<WordEntry> in_vocabulary = dictionaries.vocabulary.find(word);
    // With 2 spellings left, one correct answer lowers the count to 1 and the next marks the word
    // as learned.
    if (!in_vocabulary)
        dictionaries.add_word_to_vocab(word, word_dict, status, session);
    else if (correct && in_vocabulary->times_to_spell() == 1)
        dictionaries.mark_word_as_learned(word, word_dict, session);
    else if (correct)
        dictionaries.decrement_times_to_spell(word);
    else
        dictionaries.increment_times_to_spell(word);

    if (correct)
        user->increment_attempts_correct();
    else
        user->increment_attempts_incorrect();
}
