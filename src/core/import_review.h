#pragma once

#include "core/listed_word.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class User;
class WordStore;

// A word list reviewed before it is imported into the vocabulary: one row per listed word, as it
// would be stored, with what becomes of it. Words the dictionaries do not know wait for a
// suggestion (found elsewhere, see SpellingSuggester) and offer a choice; "Add" stores every
// ready word and every unknown word kept or corrected, in one save.
class ImportReview
{
public:
    enum class State {
        Ready,
        // The vocabulary holds the word: adding it again would only restart its counter.
        InVocabulary,
        // An earlier row has the same word.
        Repeated,
        NotInDictionary,
        Refused,
    };
    enum class Choice { Keep, TakeSuggestion, LeaveOut };

    struct Row
    {
        ListedWord listed;
        State state = State::Ready;
        // For a word not in the dictionary: the suggestion in title case, once found.
        std::optional<std::string> suggestion;
        bool awaiting_suggestion = false;
        Choice choice = Choice::Keep;

        // "Colour / Color" with a second spelling, else the word.
        std::string stored_form() const;
    };

    // What one word added becomes: the vocabulary word and its second spelling (empty: none).
    struct Addition
    {
        std::string word;
        std::string alternative;
        bool operator==(const Addition&) const = default;
    };

    using IsKnown = std::function<bool(std::string_view word)>;

    // Reviews the words of `text` against the vocabulary and the dictionaries. A word with a second
    // spelling is not looked up, as the double-spelling dialog does not. Throws VocabularyFileError
    // when the text is over the limits, and what `is_known` throws (SpellingDictionaryError).
    ImportReview(std::string_view text, const WordStore& vocabulary, const IsKnown& is_known);

    const std::vector<Row>& rows() const { return review; }
    // The rows that wait for a suggestion, in list order.
    std::vector<std::size_t> awaiting_suggestion() const;
    // A suggestion as Hunspell gives it (lower case) or nothing. One that differs from the word
    // only in letter case makes the row ready.
    void set_suggestion(std::size_t row, const std::optional<std::string>& suggestion);
    // Rows that still wait get no suggestion.
    void stop_waiting();
    // For a word not in the dictionary; TakeSuggestion only once it has one.
    void choose(std::size_t row, Choice choice);

    // What "Add" stores, in list order. A word the vocabulary holds, or one an earlier addition
    // stores (a taken suggestion may be either), is left out.
    std::vector<Addition> additions(const WordStore& vocabulary) const;
    // Stores the additions as words added by hand are stored, and saves the learner once: every
    // word is in the file, or none is. A word with its second spelling that a word list already
    // holds with that American spelling is taken from there whole, definitions and all. Returns
    // the words stored.
    std::vector<std::string> add_to(User& learner) const;

private:
    std::vector<Row> review;
};
