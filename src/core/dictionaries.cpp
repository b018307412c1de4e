/*
 * Finds words across a learner's stores and moves them by handing over the shared entry pointer,
 * so what the entry holds travels with the word. Words entering the vocabulary are given a repeat
 * counter, which the increment and decrement calls then adjust. Those two calls and deletion need
 * the word to be in the vocabulary and throw when it is not.
 */
#include "core/dictionaries.h"

#include "core/config.h"
#include "core/constants.h"
#include "core/load_dictionary.h"

#include <stdexcept>

namespace {
std::shared_ptr<WordEntry> fresh_entry_with_counter()
{
    auto entry = std::make_shared<WordEntry>();
    entry->set_times_to_spell(config::TIMES_TO_SPELL_IF_INCORRECT);
    return entry;
}

// The counter is optional on an entry, so a missing one is reported here before any arithmetic
// uses it.
int counter_of(const WordEntry& entry, std::string_view word)
{
    if (!entry.times_to_spell())
        throw std::logic_error("The vocabulary entry of " + std::string(word)
                               + " has no times_to_spell");
    return *entry.times_to_spell();
}
} // namespace

Dictionaries::Dictionaries()
    : Dictionaries(load_dictionary(constants::HIGH_PRIORITY_WORDS),
                   load_dictionary(constants::LOW_PRIORITY_WORDS))
{ }

Dictionaries::Dictionaries(WordList high_priority_words, WordList low_priority_words,
                           WordStore vocabulary, WordStore learned_words)
    : high_priority_words(std::move(high_priority_words))
    , low_priority_words(std::move(low_priority_words))
    , vocabulary(std::move(vocabulary))
    , learned_words(std::move(learned_words))
{ }

Dictionaries::Found Dictionaries::check_word_in_dicts(std::string_view word)
{
    for (WordStore* store :
         {&high_priority_words.data, &low_priority_words.data, &vocabulary, &learned_words}) {
        // The first match ends the search, so a word held by two stores is reported from the
        // earlier one.
        if (auto entry = store->find(word))
            return {std::move(entry), store};
    }
    return {};
}

std::string_view
Dictionaries::add_word_to_vocab_manually(const std::string& word,
                                         const std::optional<std::string>& alternative_spelling)
{
    const Found found = check_word_in_dicts(word);
    // An empty second spelling is no second spelling.
    const bool has_alternative = alternative_spelling && !alternative_spelling->empty();
    if (found.store == &vocabulary && !has_alternative)
        return constants::ALREADY_EXISTS;

    if (has_alternative) {
        const Found alternative = check_word_in_dicts(*alternative_spelling);
        auto entry = fresh_entry_with_counter();
        // The alternative lives only inside the entry; `word` is the key. Adding "Colour" with
        // "Color" files the entry under "Colour".
        entry->set_ame(*alternative_spelling);
        if (alternative.store == &vocabulary) {
            vocabulary.erase(*alternative_spelling);
            vocabulary.set(word, std::move(entry));
        } else if (alternative) {
            vocabulary.set(word, std::move(entry));
            alternative.store->erase(*alternative_spelling);
        } else {
            // The old entry may be in the vocabulary itself, so it has to be erased before the new
            // one is set under the same key.
            if (found)
                found.store->erase(word);
            vocabulary.set(word, std::move(entry));
        }
        return constants::OK;
    }

    // The vocabulary case without an alternative has already returned, so this store is a
    // different one and the erase below cannot remove the entry just set. The entry is reused with
    // its counter restarted at 10, even for a learned word.
    if (found) {
        found.entry->set_times_to_spell(config::TIMES_TO_SPELL_IF_INCORRECT);
        vocabulary.set(word, found.entry);
        found.store->erase(word);
    } else {
        vocabulary.set(word, fresh_entry_with_counter());
    }
    return constants::OK;
}

void Dictionaries::add_word_to_vocab(const std::string& word, const WordRecord& word_dict,
                                     std::string_view status, Session& session)
{
    session.increment_new_words();
    int times_to_spell;
    if (status == constants::CORRECT)
        times_to_spell = config::TIMES_TO_SPELL_IF_CORRECT;
    else if (status == constants::INCORRECT)
        times_to_spell = config::TIMES_TO_SPELL_IF_INCORRECT;
    else
        throw std::invalid_argument(
            R"(Invalid status value. Must be either "correct" or "incorrect")");
    // The count goes into the record's own entry: 3 after a correct answer, 10 after an incorrect
    // one.
    word_dict.entry->set_times_to_spell(times_to_spell);
    vocabulary.set(word, word_dict.entry);
}

void Dictionaries::delete_words(const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        // The lookup throws before this word is touched, but words earlier in the list have
        // already moved by then. A repeated word fails here the second time.
        learned_words.set(word, vocabulary_entry(word));
        vocabulary.erase(word);
    }
}

void Dictionaries::increment_times_to_spell(std::string_view word)
{
    const auto entry = vocabulary_entry(word);
    entry->set_times_to_spell(counter_of(*entry, word) + 1);
}

void Dictionaries::decrement_times_to_spell(std::string_view word)
{
    const auto entry = vocabulary_entry(word);
    // A count of 3 becomes 2. Reaching zero moves nothing by itself; moving the word is a separate
    // call.
    entry->set_times_to_spell(counter_of(*entry, word) - 1);
}

void Dictionaries::mark_word_as_learned(const std::string& word, const WordRecord& word_dict,
                                        Session& session)
{
    // The record holds the entry too, so it survives this erase and can be stored next.
    vocabulary.erase(word);
    learned_words.set(word, word_dict.entry);
    session.increment_learned_words();
}

std::shared_ptr<WordEntry> Dictionaries::vocabulary_entry(std::string_view word) const
{
    auto entry = vocabulary.find(word);
    // A null result becomes an exception, so callers can use the returned entry without checking
    // it.
    if (!entry)
        throw std::out_of_range("The vocabulary has no word " + std::string(word));
    return entry;
}
