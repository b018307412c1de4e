/*
 * Tests how a word is drawn: first a source by weight, then a word within it. The fixture writes
 * small word lists and a noun list, then loads a learner whose dictionaries the tests change
 * directly before drawing through a generator with a fixed seed. Shares are checked by drawing
 * thousands of times and comparing the counts with a tolerance. Other tests follow the exact log
 * messages, the spelling mark left on a stored entry, and what happens when a source has nothing
 * to give.
 */
#include "core/constants.h"
#include "core/word_generator.h"
#include "support/log_capture.h"
#include "test_resources.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using nlohmann::ordered_json;

namespace {

// An entry whose definitions are null, which is not the same as an entry without that key: a
// default WordEntry is logged as {}.
const ordered_json no_definitions = {{"definitions", nullptr}};

class WordGeneratorTest : public ::testing::Test
{
protected:
    // The files must be written before the learner is created, as the tests expect to find the
    // words in its dictionaries. Colour has two spellings, Radio the same text twice and Table
    // only one, which are the three cases strict mode tells apart. The nouns include a short one,
    // ant, and a hyphenated one.
    void SetUp() override
    {
        resources.write_word_list(constants::HIGH_PRIORITY_WORDS, 1,
                                  {{"Colour", {{"definitions", nullptr}, {"AmE", "Color"}}},
                                   {"Radio", {{"definitions", nullptr}, {"AmE", "Radio"}}}});
        resources.write_word_list(constants::LOW_PRIORITY_WORDS, 1, {{"Table", no_definitions}});
        resources.write_nouns({{"a", {"ant", "apple", "anchor"}},
                               {"k", {"kettle"}},
                               {"l", {"lantern"}},
                               {"m", {"mother-in-law"}}});
        user = std::make_shared<User>(home_save_file(), "Ann", false, "fox.png");
    }

    Dictionaries& stores() { return *user->dictionaries; }

    // Names run from Word0 upwards, so a second call with a larger number sets the earlier names
    // again and adds the rest: 1 and then 3 leaves three words, not four.
    void fill_vocabulary(std::size_t words)
    {
        for (std::size_t i = 0; i < words; ++i) {
            auto entry = std::make_shared<WordEntry>();
            entry->set_times_to_spell(3);
            stores().vocabulary.set("Word" + std::to_string(i), entry);
        }
    }

    WordGenerator generator()
    {
        return WordGenerator(
            user, [this] { ++callbacks; }, random);
    }

    // Declared before the learner, so the resource base is in place when SetUp runs and the
    // learner is released before the temporary home goes.
    TestResources resources;
    std::shared_ptr<User> user;
    RandomEngine random {42};
    int callbacks = 0;
};

// Four standard deviations of a binomial count: a fixed seed keeps the check stable, the
// tolerance keeps it meaningful.
void expect_share(int count, int draws, double share, const std::string& what)
{
    // For 8,000 draws at a share of 0.5 the spread is sqrt(2000), about 44.7, so counts within
    // about 179 of 4,000 pass. At a share of 1 the spread is 0 and the small constant only absorbs
    // rounding, so each draw has to match.
    const double spread = std::sqrt(draws * share * (1 - share));
    EXPECT_NEAR(count, draws * share, 4 * spread + 1e-9) << what;
}

} // namespace

TEST_F(WordGeneratorTest, SourcesAreChosenByWeight)
{
    struct Case
    {
        std::string name;
        bool high, low;
        std::size_t vocabulary;
        bool only_from_vocabulary;
        std::map<std::string_view, double> shares;
    };
    using namespace constants;
    // The weights are 4 for the high list, 3 for the low list, 5 for the vocabulary and 1 for
    // random nouns, divided by the sum of those taking part. The vocabulary joins only above 30
    // words: 4 + 3 + 1 = 8 at 30 words, 4 + 3 + 5 + 1 = 13 at 31. An empty list drops out of the
    // sum, as in 3 + 5 + 1 = 9. Drawing from the vocabulary alone ignores the threshold, so two
    // words are enough.
    const std::vector<Case> cases = {
        {"vocabulary of 30",
         true,
         true,
         30,
         false,
         {{HIGH_PRIORITY_WORDS, 4 / 8.0}, {LOW_PRIORITY_WORDS, 3 / 8.0}, {RANDOM_WORDS, 1 / 8.0}}},
        {"vocabulary of 31",
         true,
         true,
         31,
         false,
         {{HIGH_PRIORITY_WORDS, 4 / 13.0},
          {LOW_PRIORITY_WORDS, 3 / 13.0},
          {VOCABULARY, 5 / 13.0},
          {RANDOM_WORDS, 1 / 13.0}}},
        {"high list empty",
         false,
         true,
         40,
         false,
         {{LOW_PRIORITY_WORDS, 3 / 9.0}, {VOCABULARY, 5 / 9.0}, {RANDOM_WORDS, 1 / 9.0}}},
        {"both lists empty", false, false, 30, false, {{RANDOM_WORDS, 1.0}}},
        {"vocabulary only", true, true, 2, true, {{VOCABULARY, 1.0}}},
    };
    const int draws = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A learner of its own for each case: the save file holds one learner per name.
        user = std::make_shared<User>(home_save_file(), c.name, false, "fox.png");
        if (!c.high)
            stores().high_priority_words.data = WordStore();
        if (!c.low)
            stores().low_priority_words.data = WordStore();
        fill_vocabulary(c.vocabulary);
        user->only_from_vocabulary = c.only_from_vocabulary;

        WordGenerator words = generator();
        std::map<std::string_view, int> counts;
        for (int i = 0; i < draws; ++i)
            ++counts[words.pick_dictionary()];
        // Catches a source that should have had no chance at all, which the share checks below
        // would not name.
        for (const auto& [source, count] : counts)
            EXPECT_TRUE(c.shares.contains(source)) << source << " was chosen";
        // Indexing gives 0 for a source that was never drawn, so its share check fails instead of
        // being passed over.
        for (const auto& [source, share] : c.shares)
            expect_share(counts[source], draws, share, std::string(source));
    }
}

TEST_F(WordGeneratorTest, EmptyVocabularyCallsBackOnceAndReturnsNothing)
{
    user->only_from_vocabulary = true;
    WordGenerator words = generator();
    LogCapture log;
    EXPECT_FALSE(words.generate_word());
    EXPECT_EQ(callbacks, 1);
    // The source is logged before its words are looked at, and no picked word follows because
    // there was none.
    EXPECT_EQ(log.messages(),
              std::vector<std::string> {"Randomly picking a word from: vocabulary"});
}

TEST_F(WordGeneratorTest, WordsOfASourceAreEquallyLikely)
{
    user->only_from_vocabulary = true;
    fill_vocabulary(1);
    WordGenerator words = generator();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(words.generate_word()->word, "Word0");

    // Added after the generator was made, so this also shows that it draws from the learner's
    // current vocabulary and not from a snapshot.
    fill_vocabulary(3);
    const int draws = 3000;
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[words.generate_word()->word];
    EXPECT_EQ(counts.size(), 3U);
    for (const auto& [word, count] : counts)
        expect_share(count, draws, 1 / 3.0, word);
}

TEST_F(WordGeneratorTest, StrictModeMarksTheStoredEntry)
{
    user->strict_spelling = true;
    WordGenerator words = generator();
    // Held here to compare pointers: a draw has to hand out the stored entry itself, so that the
    // mark set on it is visible in the dictionary.
    const std::shared_ptr<WordEntry> colour = stores().high_priority_words.data.find("Colour");
    int colour_draws = 0;
    int british = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::optional<WordRecord> record = words.generate_word();
        ASSERT_TRUE(record);
        if (record->word == "Colour") {
            EXPECT_EQ(record->entry, colour);
            ++colour_draws;
            // The mark is read straight after the draw, since the next draw of Colour may replace
            // it. The comparison adds 1 or 0.
            british += colour->spelling() == constants::BrE;
        } else if (record->word == "Radio") {
            EXPECT_EQ(record->entry->spelling(), constants::BrE) << "same text on both sides";
        } else {
            EXPECT_FALSE(record->entry->spelling()) << record->word << " has one spelling";
        }
    }
    // Without a single draw of Colour the share check would compare 0 with 0 and pass.
    ASSERT_GT(colour_draws, 0);
    expect_share(british, colour_draws, 0.5, "BrE");

    // Draws outside strict mode leave the last mark where it is.
    colour->set_spelling(std::string(constants::AmE));
    user->strict_spelling = false;
    for (int i = 0; i < 200; ++i)
        words.generate_word();
    EXPECT_EQ(colour->spelling(), constants::AmE);
}

TEST_F(WordGeneratorTest, PickedWordIsLoggedWithItsEntry)
{
    user->only_from_vocabulary = true;
    user->strict_spelling = true;
    auto entry = std::make_shared<WordEntry>();
    entry->set_definitions({{"noun", {"a hue", "a flag"}}});
    entry->set_ame("Color");
    entry->set_times_to_spell(3);
    stores().vocabulary.set("Colour", entry);

    WordGenerator words = generator();
    LogCapture log;
    const std::optional<WordRecord> record = words.generate_word();
    ASSERT_TRUE(record);
    // Either spelling may be drawn, so the mark is read back from the entry and built into the
    // expected text.
    const std::string mark(*entry->spelling());
    EXPECT_EQ(log.messages(),
              (std::vector<std::string> {
                  "Randomly picking a word from: vocabulary",
                  R"(Picked word: {"Colour":{"definitions":{"noun":["a hue","a flag"]},)"
                  R"("AmE":"Color","times_to_spell":3,"spelling":")"
                      + mark + R"("}})"}));
}

TEST_F(WordGeneratorTest, RandomNounsAreNewLongAndInTitleCase)
{
    // Apple and Anchor are ruled out because the learner holds them, in title case although the
    // noun file has them in lower case. Ant is ruled out by its length, which leaves three nouns
    // with a third of the draws each.
    stores().vocabulary.set("Apple", std::make_shared<WordEntry>());
    stores().learned_words.set("Anchor", std::make_shared<WordEntry>());
    WordGenerator words = generator();
    const int draws = 3000;
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
        const std::optional<WordRecord> record = words.generate_random_word();
        ASSERT_TRUE(record);
        ++counts[record->word];
        const WordEntry& entry = *record->entry;
        EXPECT_TRUE(entry.definitions_are_null());
        EXPECT_FALSE(entry.ame() || entry.times_to_spell() || entry.spelling());
    }
    EXPECT_EQ(counts.size(), 3U);
    for (const char* noun : {"Kettle", "Lantern", "Mother-In-Law"})
        expect_share(counts[noun], draws, 1 / 3.0, noun);
}

TEST_F(WordGeneratorTest, WhenEveryNounIsHeldAnotherSourceIsChosen)
{
    // Ant is too short, Apple is in the vocabulary and Kettle is learned, so no noun remains and
    // the result is empty instead of an error.
    resources.write_nouns({{"a", {"ant", "apple"}}, {"k", {"kettle"}}});
    stores().vocabulary.set("Apple", std::make_shared<WordEntry>());
    stores().learned_words.set("Kettle", std::make_shared<WordEntry>());
    WordGenerator words = generator();
    EXPECT_FALSE(words.generate_random_word());

    // With the lists there, they serve instead.
    for (int i = 0; i < 300; ++i) {
        const std::optional<WordRecord> record = words.generate_word();
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->word == "Colour" || record->word == "Radio" || record->word == "Table")
            << record->word;
    }

    // With no list either, only the vocabulary is left, whatever its size.
    stores().high_priority_words.data = WordStore();
    // The vocabulary holds one word, far below the 31 it needs to be drawn by weight, so it can
    // only be reached as the fallback after the random nouns fail. The log shows both attempts in
    // that order.
    stores().low_priority_words.data = WordStore();
    LogCapture log;
    const std::optional<WordRecord> record = words.generate_word();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->word, "Apple");
    EXPECT_EQ(log.messages(),
              (std::vector<std::string> {
                  "Randomly picking a word from: random_words",
                  "Every random noun is in the vocabulary or the learned words already",
                  "Randomly picking a word from: vocabulary", R"(Picked word: {"Apple":{}})"}));
}

TEST_F(WordGeneratorTest, NounSourceErrorsReachTheCaller)
{
    // With only a short noun there is nothing to choose from even before the learner's words are
    // considered. That raises an error, unlike a list whose nouns are all held, which gives an
    // empty result.
    resources.write_nouns({{"a", {"ant"}}});
    WordGenerator words = generator();
    try {
        words.generate_random_word();
        ADD_FAILURE() << "no error raised";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     R"(Param "count" must be less than 0. (There are only 0 words))");
    }
}
