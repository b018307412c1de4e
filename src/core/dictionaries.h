#pragma once

#include "core/session.h"
#include "core/word_list.h"
#include "core/word_record.h"
#include "core/word_store.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A learner's four word stores and every operation that moves words between them. Searches
// over all stores go in field order: high-priority data, low-priority data, vocabulary,
// learned words.
class Dictionaries
{
public:
    // The first store holding a word, and its entry there; both empty when no store holds it.
    struct Found
    {
        std::shared_ptr<WordEntry> entry;
        WordStore* store = nullptr;

        explicit operator bool() const { return store != nullptr; }
    };

    // Reads both word-list files; throws WordListError when either is missing or malformed.
    Dictionaries();
    Dictionaries(WordList high_priority_words, WordList low_priority_words,
                 WordStore vocabulary = {}, WordStore learned_words = {});

    WordList high_priority_words;
    WordList low_priority_words;
    WordStore vocabulary;
    WordStore learned_words;

    Found check_word_in_dicts(std::string_view word);

    // `word` and `alternative_spelling` are trimmed and in title case; an empty alternative
    // counts as none. Returns constants::OK or constants::ALREADY_EXISTS.
    std::string_view
    add_word_to_vocab_manually(const std::string& word,
                               const std::optional<std::string>& alternative_spelling);

    // Puts a just-judged word into the vocabulary with the record's own entry. Throws
    // std::invalid_argument for a status other than constants::CORRECT or INCORRECT, after the
    // session's new-word count has been raised.
    void add_word_to_vocab(const std::string& word, const WordRecord& word_dict,
                           std::string_view status, Session& session);

    // Each word must be in the vocabulary, none twice; each moves to the learned words.
    void delete_words(const std::vector<std::string>& words);

    // The word must be in the vocabulary; no bound is applied.
    void increment_times_to_spell(std::string_view word);
    void decrement_times_to_spell(std::string_view word);

    // Moves the word from the vocabulary to the learned words, taking the record's entry.
    void mark_word_as_learned(const std::string& word, const WordRecord& word_dict,
                              Session& session);

    bool operator==(const Dictionaries& other) const = default;

private:
    // Throws std::out_of_range when the vocabulary lacks the word.
    std::shared_ptr<WordEntry> vocabulary_entry(std::string_view word) const;
};
