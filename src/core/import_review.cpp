/*
 * Gives every word of a text a state, takes in suggestions and choices for the unknown ones, and
 * stores what remains. The constructor fixes the rows and their order, so an index from
 * awaiting_suggestion stays valid for set_suggestion and choose. additions works out the result
 * from states and choices without changing anything; add_to stores that result and saves the
 * learner.
 */
#include "core/import_review.h"

#include "core/dictionaries.h"
#include "core/title_case.h"
#include "core/user.h"

#include <stdexcept>
#include <unordered_set>

std::string ImportReview::Row::stored_form() const
{
    return listed.alternative.empty() ? listed.word : listed.word + " / " + listed.alternative;
}

ImportReview::ImportReview(std::string_view text, const WordStore& vocabulary,
                           const IsKnown& is_known)
{
    std::unordered_set<std::string> listed_words;
    for (ListedWord& listed : ListedWord::parse(text)) {
        State state = State::Ready;
        // The order of the tests decides the state. A refused word never enters the set, a
        // repeated word is Repeated even if the vocabulary holds it, and the dictionary lookup
        // comes last, so it is spared for words already settled.
        if (!listed.refusal.empty())
            state = State::Refused;
        else if (!listed_words.insert(listed.word).second)
            state = State::Repeated;
        else if (vocabulary.contains(listed.word))
            state = State::InVocabulary;
        else if (listed.alternative.empty() && !is_known(listed.word))
            state = State::NotInDictionary;
        Row& row = review.emplace_back();
        // Moved only now, because the tests above still read the word.
        row.listed = std::move(listed);
        row.state = state;
        row.awaiting_suggestion = state == State::NotInDictionary;
    }
}

std::vector<std::size_t> ImportReview::awaiting_suggestion() const
{
    std::vector<std::size_t> waiting;
    for (std::size_t row = 0; row < review.size(); ++row) {
        if (review[row].awaiting_suggestion)
            waiting.push_back(row);
    }
    return waiting;
}

void ImportReview::set_suggestion(std::size_t index, const std::optional<std::string>& suggestion)
{
    Row& row = review.at(index);
    row.awaiting_suggestion = false;
    if (!suggestion)
        return;
    std::string suggested = to_title_case(*suggestion);
    // Listed words are in title case already, so the suggestion is brought to it before comparing:
    // "london" for the listed "London" makes the row ready and leaves no suggestion to choose.
    if (suggested == row.listed.word)
        row.state = State::Ready;
    else
        row.suggestion = std::move(suggested);
}

void ImportReview::stop_waiting()
{
    for (Row& row : review)
        row.awaiting_suggestion = false;
}

void ImportReview::choose(std::size_t index, Choice choice)
{
    Row& row = review.at(index);
    if (row.state != State::NotInDictionary)
        throw std::invalid_argument("Only a word not in the dictionary has a choice");
    // additions reads the suggestion without testing it and relies on this check.
    if (choice == Choice::TakeSuggestion && !row.suggestion)
        throw std::invalid_argument("No suggestion to take for " + row.listed.word);
    row.choice = choice;
}

std::vector<ImportReview::Addition> ImportReview::additions(const WordStore& vocabulary) const
{
    std::vector<Addition> added;
    std::unordered_set<std::string> stored;
    for (const Row& row : review) {
        Addition addition {row.listed.word, row.listed.alternative};
        if (row.state == State::NotInDictionary) {
            if (row.choice == Choice::LeaveOut)
                continue;
            if (row.choice == Choice::TakeSuggestion)
                addition.word = *row.suggestion;
        } else if (row.state != State::Ready) {
            continue;
        }
        // The vocabulary is asked again, as a taken suggestion was never compared with it. If
        // "Recieve" is corrected to "Receive" and a later row is "Receive" too, the set lets only
        // the first through.
        if (!vocabulary.contains(addition.word) && stored.insert(addition.word).second)
            added.push_back(std::move(addition));
    }
    return added;
}

std::vector<std::string> ImportReview::add_to(User& learner) const
{
    Dictionaries& stores = *learner.dictionaries;
    std::vector<std::string> words;
    for (Addition& addition : additions(stores.vocabulary)) {
        const Dictionaries::Found found = stores.check_word_in_dicts(addition.word);
        // The entry found already carries this second spelling, so the word is passed on without
        // one.
        if (found && found.entry->ame() == addition.alternative)
            addition.alternative.clear();
        stores.add_word_to_vocab_manually(addition.word,
                                          addition.alternative.empty()
                                              ? std::nullopt
                                              : std::optional<std::string>(addition.alternative));
        // Moved last, since the store call above still needs the word.
        words.push_back(std::move(addition.word));
    }
    // Runs once after the loop, even when there was nothing to add.
    learner.save_progress();
    return words;
}
