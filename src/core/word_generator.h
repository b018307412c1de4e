#pragma once

#include "core/user.h"
#include "core/word_record.h"
#include "platform/random_engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Chooses the learner's next word: first a source by weight (the two word lists, the
// vocabulary once it holds more than 30 words, and a random noun), then a word of that source
// with equal chance. In strict mode it also marks which spelling variant is to be asked.
// Records carry the stored entry, so a mark lands in the store the word was drawn from.
class WordGenerator
{
public:
    // `callback` is called when the vocabulary is chosen but empty.
    WordGenerator(std::shared_ptr<User> user, std::function<void()> callback,
                  RandomEngine& random = unseeded_random_engine());

    std::shared_ptr<User> user;
    std::function<void()> callback;
    // Called with the reason when the noun list cannot be read; random nouns are then left out
    // for the rest of this generator's life and the word is drawn from another source.
    std::function<void(const std::string& reason)> noun_list_failed;

    // Nothing, after calling `callback`, when the chosen vocabulary is empty. When every random
    // noun is already the learner's, the source is chosen again among the others. Throws
    // NounListError when a random noun is drawn and the noun list cannot be read (it was removed,
    // say); the learner and the stores are left as they were.
    std::optional<WordRecord> generate_word();

    // One of the source texts of constants; always "vocabulary" in vocabulary-only mode.
    std::string_view pick_dictionary();
    // The word lists that hold words, high priority first.
    std::vector<std::string_view> get_non_empty_dicts() const;
    // A noun of five or more characters in title case that is neither in the vocabulary nor in
    // the learned words, with null definitions; nothing when no such noun is left.
    std::optional<WordRecord> generate_random_word();
    bool is_duplicate(std::string_view word) const;
    // Marks the entry with the variant to ask, each with equal chance; returns the same record.
    const WordRecord& pick_which_spelling(const std::string& word, const WordRecord& word_dict);

private:
    std::vector<std::string_view> candidate_sources(bool with_random_words) const;
    std::string_view pick_among(const std::vector<std::string_view>& sources);
    std::optional<WordRecord> draw_from(std::string_view source);

    RandomEngine* random;
    bool without_nouns = false;
};
