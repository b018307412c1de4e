/*
 * Runs typed answers through the spell checker and follows what happens to the word: the verdict,
 * its counter, the store it ends up in, the user's and the session's counts, and the save. The
 * fixture writes small word lists, and a user created afterwards supplies the stores that the
 * checker changes. A word record is taken from those stores, or built by hand for a word outside
 * them, and passed to the check together with a session. Further tests read the save file back
 * from disk and call the vocabulary builder directly with statuses it does not know.
 */
#include "core/constants.h"
#include "core/load_save.h"
#include "core/spell_checker.h"
#include "support/log_capture.h"
#include "test_resources.h"

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

class SpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Colour is the one word here with a second spelling; the others have null definitions and
        // no American form, so a strict check has nothing to choose between.
        const ordered_json colour = {{"definitions", {{"noun", {"a hue"}}}}, {"AmE", "Color"}};
        resources.write_word_list(constants::HIGH_PRIORITY_WORDS, 1,
                                  {{"Colour", colour},
                                   {"Table", {{"definitions", nullptr}}},
                                   {"O'Neil", {{"definitions", nullptr}}}});
        resources.write_word_list(constants::LOW_PRIORITY_WORDS, 1,
                                  {{"Garden", {{"definitions", nullptr}}}});
    }

    // Counts save messages rather than looking at the file, so saving twice for one answer shows
    // up too.
    std::size_t saves(const LogCapture& log) const
    {
        const auto lines = log.messages();
        return std::count(lines.begin(), lines.end(), "Saved progress");
    }

    TestResources resources;
};

} // namespace

TEST_F(SpellCheckerTest, JudgesAndMovesTheWordAsTheCaseTableSays)
{
    struct Case
    {
        std::string name;
        bool strict;
        std::string word; // a high-priority word, or Lantern: a random noun held by no store
        // The spelling that strict mode asks for, BrE or AmE; nothing leaves the record as it came
        // from the store.
        std::optional<std::string> mark;
        std::optional<int> counter_before; // in the vocabulary with this counter
        std::string answer;
        std::string_view status;
        std::optional<int> counter_after; // nothing: not in the vocabulary afterwards
        bool learned;
    };
    const std::string_view ok = constants::CORRECT;
    const std::string_view wrong = constants::INCORRECT;
    // The counters follow one scheme. A word new to the vocabulary enters with 3 after a correct
    // answer and 10 after a wrong one. A word already there goes down or up by one, so 2 becomes 1
    // and 4 becomes 5. A correct answer at 1 moves it out of the vocabulary and into the learned
    // words.
    const std::vector<Case> cases = {
        {"soft british", false, "Colour", {}, {}, "colour", ok, 3, false},
        {"soft capitals", false, "Colour", {}, {}, "COLOUR", ok, 3, false},
        {"soft american", false, "Colour", {}, {}, "color", ok, 3, false},
        {"soft misspelt", false, "Colour", {}, {}, "colur", wrong, 10, false},
        {"strict british asked, american typed",
         true,
         "Colour",
         "BrE",
         {},
         "color",
         wrong,
         10,
         false},
        {"strict british asked, in vocabulary", true, "Colour", "BrE", 2, "color", wrong, 3, false},
        {"strict british asked and typed", true, "Colour", "BrE", 2, "Colour", ok, 1, false},
        {"strict american asked and typed", true, "Colour", "AmE", {}, "color", ok, 3, false},
        {"strict american asked, british typed", true, "Colour", "AmE", 4, "colour", wrong, 5,
         false},
        {"strict off keeps an old mark soft", false, "Colour", "BrE", {}, "color", ok, 3, false},
        {"strict, no second spelling, no mark", true, "Table", {}, {}, "table", ok, 3, false},
        {"counter 2 correct", false, "Table", {}, 2, "table", ok, 1, false},
        {"counter 1 correct", false, "Table", {}, 1, "table", ok, {}, true},
        {"counter 1 incorrect", false, "Table", {}, 1, "tabel", wrong, 2, false},
        {"apostrophe in title case", false, "O'Neil", {}, {}, "o'neil", ok, 3, false},
        {"other characters count", false, "O'Neil", {}, {}, "oneil", wrong, 10, false},
        {"random noun", false, "Lantern", {}, {}, "lantern", ok, 3, false},
    };

    int learner = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A user of its own for each case, named Learner 0, Learner 1 and so on, keeps counters
        // and moved words of one case out of the next.
        auto user = std::make_shared<User>(home_save_file(), "Learner " + std::to_string(learner++),
                                           c.strict, "fox.png");
        Dictionaries& stores = *user->dictionaries;
        const bool from_list = c.word != "Lantern";
        WordRecord record;
        if (from_list) {
            record = stores.high_priority_words.data.record(c.word);
        } else {
            // No store can supply Lantern, so its record is built by hand, with definitions marked
            // as null; the check further down expects that mark to survive the move into the
            // vocabulary.
            record = {c.word, std::make_shared<WordEntry>()};
            record.entry->set_null_definitions();
        }
        if (c.mark)
            record.entry->set_spelling(*c.mark);
        // Has to happen before the check, which treats a word found in the vocabulary differently
        // from a new one.
        if (c.counter_before) {
            record.entry->set_times_to_spell(*c.counter_before);
            stores.vocabulary.set(c.word, record.entry);
        }

        Session session;
        LogCapture log;
        SpellChecker checker(user);
        EXPECT_EQ(checker.spell_check(record, c.answer, session), c.status);

        const std::shared_ptr<WordEntry> in_vocabulary = stores.vocabulary.find(c.word);
        // Stops the test on a mismatch, because the lines below use the entry: Lantern is expected
        // in the vocabulary, and its definitions are read without another null test.
        ASSERT_EQ(in_vocabulary != nullptr, c.counter_after.has_value());
        if (in_vocabulary) {
            EXPECT_EQ(in_vocabulary->times_to_spell(), c.counter_after);
        }
        EXPECT_EQ(stores.learned_words.contains(c.word), c.learned);
        // A learned word keeps the counter at 1; it does not reach 0.
        if (c.learned) {
            EXPECT_EQ(stores.learned_words.find(c.word)->times_to_spell(), 1);
        }
        // Practising a word does not take it out of the list it came from, nor does it add a
        // random noun to that list.
        EXPECT_EQ(stores.high_priority_words.data.contains(c.word), from_list);
        if (!from_list) {
            EXPECT_TRUE(in_vocabulary->definitions_are_null());
        }

        // A word counts as new only when it was not in the vocabulary before, whether the answer
        // was right or wrong.
        EXPECT_EQ(session.new_words, c.counter_before ? 0 : 1);
        EXPECT_EQ(session.learned_words, c.learned ? 1 : 0);
        // The check adds the attempt to the user's totals and leaves the session's attempts alone.
        EXPECT_EQ(session.total_attempts(), 0);
        EXPECT_EQ(user->attempts_correct, c.status == ok ? 1 : 0);
        EXPECT_EQ(user->attempts_incorrect, c.status == wrong ? 1 : 0);
        EXPECT_EQ(saves(log), 1U);
    }
}

// After the upgrade dropped an American spelling, an old "AmE" mark must not make the word
// correct under any answer, nor crash.
TEST_F(SpellCheckerTest, AmericanMarkWithoutAmericanSpellingIsNeverCorrect)
{
    auto user = std::make_shared<User>(home_save_file(), "Ann", true, "fox.png");
    WordRecord record = user->dictionaries->high_priority_words.data.record("Table");
    record.entry->set_spelling(std::string(constants::AmE));
    Session session;
    SpellChecker checker(user);
    // The answer is the word itself and still counts as wrong, so the word enters the vocabulary
    // with 10 like any other misspelt new word.
    EXPECT_EQ(checker.spell_check(record, "Table", session), constants::INCORRECT);
    EXPECT_EQ(user->dictionaries->vocabulary.find("Table")->times_to_spell(), 10);
}

TEST_F(SpellCheckerTest, TheSaveHoldsTheMovedWordAndTheCounter)
{
    auto user = std::make_shared<User>(home_save_file(), "Ann", false, "fox.png");
    const WordRecord record = user->dictionaries->high_priority_words.data.record("Colour");
    Session session;
    LogCapture log;
    SpellChecker(user).spell_check(record, "color", session);
    // The typed "color" is logged as "Color": the answer is put into title case before it is
    // compared.
    EXPECT_TRUE(log.contains("Reference word: Colour, User word: Color"));

    // Reads the file into new objects, so the checks below see what was written and not what the
    // first user still holds in memory.
    const std::optional<SaveData> saved = load_save(*home_save_file());
    ASSERT_TRUE(saved);
    const std::shared_ptr<User> reread = saved->find_user("Ann");
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->attempts_correct, 1);
    ASSERT_TRUE(reread->dictionaries->vocabulary.contains("Colour"));
    EXPECT_EQ(reread->dictionaries->vocabulary.find("Colour")->times_to_spell(), 3);
}

TEST_F(SpellCheckerTest, AnUnknownStatusChangesNothing)
{
    auto user = std::make_shared<User>(home_save_file(), "Ann", false, "fox.png");
    const WordRecord record = user->dictionaries->high_priority_words.data.record("Colour");
    Session session;
    LogCapture log;
    VocabBuilder builder(user);
    // The status must match exactly: a capital letter or an empty text is refused like any unknown
    // word.
    for (const char* status : {"Correct", "maybe", ""}) {
        try {
            builder.manage_vocabulary_based_on_word_status("Colour", record, status, session);
            // Reached only when the call did not throw.
            ADD_FAILURE() << "no error for " << status;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid status value. Must be either correct or incorrect");
        }
    }
    // The refusal has to come before any change, so three failed calls leave no word, no count and
    // no save behind.
    EXPECT_TRUE(user->dictionaries->vocabulary.empty());
    EXPECT_EQ(session.new_words, 0);
    EXPECT_EQ(user->total_attempts(), 0);
    EXPECT_EQ(saves(log), 0U);
}
