/*
 * Picks the next word to practise: a source is drawn by weight, then a word uniformly within it. A
 * random-noun draw that yields nothing is followed by one draw among the other sources, while an
 * empty vocabulary runs the callback and gives no word. Under strict spelling, a word with an
 * American form also gets the variant to ask written into its entry. The random choices share the
 * engine passed to the constructor.
 */
#include "core/word_generator.h"

#include "core/constants.h"
#include "core/nouns/nounbox.h"
#include "core/title_case.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace {

// The vocabulary joins the sources only once it holds more than this many words.
constexpr std::size_t VOCABULARY_SOURCE_THRESHOLD = 30;
constexpr int MIN_NOUN_LENGTH = 5;

// Weights count relative to the sources on offer: with all four the sum is 4 + 3 + 5 + 1 = 13, so
// the vocabulary comes up 5 times in 13, and without random words 5 times in 12.
int source_weight(std::string_view source)
{
    if (source == constants::HIGH_PRIORITY_WORDS)
        return 4;
    if (source == constants::LOW_PRIORITY_WORDS)
        return 3;
    if (source == constants::VOCABULARY)
        return 5;
    return 1; // random words
}

// The word and every key its entry holds, in entry order, for the log.
std::string render(const WordRecord& record)
{
    const WordEntry& entry = *record.entry;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    if (entry.has_definitions()) {
        // Stays null when the key is present without a mapping, so the log tells that case from an
        // absent key, which is left out.
        nlohmann::ordered_json definitions = nullptr;
        if (const WordEntry::Definitions* mapping = entry.definitions()) {
            definitions = nlohmann::ordered_json::object();
            for (const auto& [part_of_speech, texts] : *mapping)
                definitions[part_of_speech] = texts;
        }
        keys[constants::DEFINITIONS] = std::move(definitions);
    }
    if (entry.ame())
        keys[constants::AmE] = *entry.ame();
    if (entry.times_to_spell())
        keys[constants::TIMES_TO_SPELL] = *entry.times_to_spell();
    if (entry.spelling())
        keys[constants::SPELLING] = *entry.spelling();
    nlohmann::ordered_json rendered = nlohmann::ordered_json::object();
    rendered[record.word] = std::move(keys);
    return rendered.dump();
}

// The store must not be empty, or size() - 1 would wrap around to a huge upper bound. draw_from
// relies on the source list for the two word lists and tests the vocabulary itself.
WordRecord uniform_pick(const WordStore& store, RandomEngine& random)
{
    std::uniform_int_distribution<std::size_t> index(0, store.size() - 1);
    const WordStore::Item& item = store.at(index(random));
    return {item.word, item.entry};
}

} // namespace

// Only the engine's address is kept, so the engine must outlive the generator.
WordGenerator::WordGenerator(std::shared_ptr<User> user, std::function<void()> callback,
                             RandomEngine& random)
    : user(std::move(user))
    , callback(std::move(callback))
    , random(&random)
{ }

std::optional<WordRecord> WordGenerator::generate_word()
{
    std::string_view source = pick_dictionary();
    spdlog::info("Randomly picking a word from: {}", source);
    std::optional<WordRecord> record = draw_from(source);
    // Random words are excluded from the second choice, so it cannot come back here. It can still
    // give nothing when the vocabulary is the only source left and is empty.
    if (!record && source == constants::RANDOM_WORDS) {
        if (!without_nouns)
            spdlog::info("Every random noun is in the vocabulary or the learned words already");
        source = pick_among(candidate_sources(false));
        spdlog::info("Randomly picking a word from: {}", source);
        record = draw_from(source);
    }
    if (!record)
        return std::nullopt;

    const std::optional<std::string>& american = record->entry->ame();
    if (user->strict_spelling && american && !american->empty())
        pick_which_spelling(record->word, *record);
    spdlog::info("Picked word: {}", render(*record));
    return record;
}

std::string_view WordGenerator::pick_dictionary()
{
    if (user->only_from_vocabulary)
        return constants::VOCABULARY;
    return pick_among(candidate_sources(true));
}

std::vector<std::string_view> WordGenerator::get_non_empty_dicts() const
{
    const Dictionaries& dictionaries = *user->dictionaries;
    std::vector<std::string_view> non_empty;
    if (!dictionaries.high_priority_words.data.empty())
        non_empty.push_back(constants::HIGH_PRIORITY_WORDS);
    if (!dictionaries.low_priority_words.data.empty())
        non_empty.push_back(constants::LOW_PRIORITY_WORDS);
    return non_empty;
}

std::optional<WordRecord> WordGenerator::generate_random_word()
{
    Nounbox nounbox(*random);
    // Drawing only among the nouns the learner does not hold keeps every such noun equally
    // likely and ends even when the learner holds them all.
    std::string word;
    // The test also leaves the title-cased noun in `word`, which becomes the result, so the
    // accepted noun must be the last one tested. Casing comes before the lookup because the stores
    // hold words in that form.
    const auto is_new = [&](const std::string& noun) {
        word = to_title_case(noun);
        return !is_duplicate(word);
    };
    if (!nounbox.random_word_where(nullptr, MIN_NOUN_LENGTH, is_new))
        return std::nullopt;
    auto entry = std::make_shared<WordEntry>();
    entry->set_null_definitions();
    return WordRecord {std::move(word), std::move(entry)};
}

bool WordGenerator::is_duplicate(std::string_view word) const
{
    const Dictionaries& dictionaries = *user->dictionaries;
    return dictionaries.vocabulary.contains(word) || dictionaries.learned_words.contains(word);
}

// The record must have an American form, which generate_word checks. For "Colour" with the form
// "Color", a false draw picks "Color" and marks the entry AmE. If both forms are equal, the mark
// is BrE whatever the draw.
const WordRecord& WordGenerator::pick_which_spelling(const std::string& word,
                                                     const WordRecord& word_dict)
{
    const bool british = std::bernoulli_distribution(0.5)(*random);
    const std::string& picked = british ? word : *word_dict.entry->ame();
    word_dict.entry->set_spelling(std::string(picked == word ? constants::BrE : constants::AmE));
    return word_dict;
}

std::vector<std::string_view> WordGenerator::candidate_sources(bool with_random_words) const
{
    std::vector<std::string_view> sources = get_non_empty_dicts();
    // A vocabulary of 30 words stays out; the 31st word brings it in.
    if (user->dictionaries->vocabulary.size() > VOCABULARY_SOURCE_THRESHOLD)
        sources.push_back(constants::VOCABULARY);
    if (with_random_words && !without_nouns)
        sources.push_back(constants::RANDOM_WORDS);
    // Without random nouns and with no other source, the vocabulary is all that is left.
    if (sources.empty())
        sources.push_back(constants::VOCABULARY);
    return sources;
}

std::string_view WordGenerator::pick_among(const std::vector<std::string_view>& sources)
{
    std::vector<int> weights;
    for (std::string_view source : sources)
        weights.push_back(source_weight(source));
    // The drawn number is a position in `weights`, so both vectors must keep the same order.
    // candidate_sources never returns an empty list, which leaves something to index.
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return sources[pick(*random)];
}

std::optional<WordRecord> WordGenerator::draw_from(std::string_view source)
{
    const Dictionaries& dictionaries = *user->dictionaries;
    if (source == constants::RANDOM_WORDS) {
        // A failure to get nouns does not stop practice: the flag keeps random words out of later
        // source lists, and the empty result sends generate_word to another source.
        try {
            return generate_random_word();
        } catch (const std::runtime_error& error) {
            spdlog::error("Random nouns left out of practice: {}", error.what());
            without_nouns = true;
            if (noun_list_failed)
                noun_list_failed(error.what());
            return std::nullopt;
        }
    }
    if (source == constants::HIGH_PRIORITY_WORDS)
        return uniform_pick(dictionaries.high_priority_words.data, *random);
    if (source == constants::LOW_PRIORITY_WORDS)
        return uniform_pick(dictionaries.low_priority_words.data, *random);
    // Reached for the vocabulary, which may be empty when the learner practises only from it or
    // when no other source is left.
    if (dictionaries.vocabulary.empty()) {
        callback();
        return std::nullopt;
    }
    return uniform_pick(dictionaries.vocabulary, *random);
}
