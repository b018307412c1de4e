/*
 * Tests random draws from a noun list kept as JSON arrays under letters: which parameters are
 * refused and in what words, how evenly nouns are drawn, how a caller's filter takes part, and
 * when the list file is read again. The fixture tests read the list in the fixtures folder and
 * hand each Nounbox an engine with a fixed seed, so a failed run can be repeated. The last test
 * writes its own list under a temporary home, and so it sets and clears the resource base itself.
 */
#include "core/nouns/noun_list_error.h"
#include "core/nouns/nounbox.h"
#include "platform/locations.h"
#include "support/temp_home.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The fixture list: nouns of 3 to 9 characters, "café" (four characters, five bytes), a noun
// listed twice under "d" and one filed under "x".
class NounboxTest : public ::testing::Test
{
protected:
    // The base is set through a free function and would outlast the test, so TearDown leaves it
    // empty for the next one.
    void SetUp() override { locations::set_resource_base(QUILLBY_FIXTURES_DIR); }
    void TearDown() override { locations::set_resource_base({}); }

    // gtest builds a new fixture object for each test, so every test starts from this seed and
    // draws in one cannot shift the results of another.
    RandomEngine random {20261218};
};

// Drops the order but keeps repeats: a noun listed twice has to come back twice, which a plain set
// would hide.
std::multiset<std::string> as_multiset(const std::vector<std::string>& words)
{
    return {words.begin(), words.end()};
}

} // namespace

TEST_F(NounboxTest, RefusesBadParametersWithExactMessages)
{
    struct Case
    {
        // Held as json so that a row can pass null, a fraction, a string or a boolean where a
        // letter or a whole number is expected.
        json letter, min_letter_count, count;
        std::string message;
    };
    // The row with both numbers 0 pins the order of the checks: count is judged before
    // min_letter_count. The JSON type decides, not the value, so 2.0 is refused like 2.5. "x" is
    // refused although the list has a noun under it, because the accepted letters leave it out.
    // "z" is an accepted letter without nouns and fails later, on the number of candidates. That
    // number is taken after both filters: "b" with at least 5 characters leaves berry and bottle,
    // hence 2.
    const std::vector<Case> cases = {
        {nullptr, 1, 0, R"(Param "count" must be greater than 0.)"},
        {nullptr, 1, -3, R"(Param "count" must be greater than 0.)"},
        {nullptr, 1, 2.5, R"(Param "count" must be int.)"},
        {nullptr, 1, 2.0, R"(Param "count" must be int.)"},
        {nullptr, 1, "2", R"(Param "count" must be int.)"},
        {nullptr, 1, true, R"(Param "count" must be int.)"},
        {nullptr, 0, 0, R"(Param "count" must be greater than 0.)"},
        {nullptr, 0, 1, R"(Param "min_letter_count" must be greater than 0.)"},
        {nullptr, 4.5, 1, R"(Param "min_letter_count" must be int.)"},
        {7, 1, 1, R"(Param "letter" must be string.)"},
        {"x", 1, 1, R"(Param "letter" must be in qwertyuiopasdfghjklzcvbnm.)"},
        {"", 1, 1, R"(Param "letter" must be in qwertyuiopasdfghjklzcvbnm.)"},
        {"qw", 1, 1, R"(Param "letter" must be in qwertyuiopasdfghjklzcvbnm.)"},
        {"A", 1, 1, R"(Param "letter" must be in qwertyuiopasdfghjklzcvbnm.)"},
        {nullptr, 5, 8, R"(Param "count" must be less than 7. (There are only 7 words))"},
        {"b", 5, 3,
         R"(Param "count" must be less than 2. (There are only 2 words for letter "b"))"},
        {"z", 1, 1,
         R"(Param "count" must be less than 0. (There are only 0 words for letter "z"))"},
    };
    Nounbox nounbox(random);
    for (const Case& c : cases) {
        // Dumping as JSON keeps the quotes, so the rows with 2.0 and "2" can be told apart in a
        // failure.
        SCOPED_TRACE(c.letter.dump() + " " + c.min_letter_count.dump() + " " + c.count.dump());
        try {
            nounbox.random_words(c.letter, c.min_letter_count, c.count);
            ADD_FAILURE() << "no error raised";
        } catch (const std::invalid_argument& error) {
            // The message is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(NounboxTest, AllCandidatesComeBackOnceEachInChangingOrder)
{
    Nounbox nounbox(random);
    // Counted in characters, "café" is too short for five.
    const std::multiset<std::string> five_or_more
        = {"apple", "arrow", "anchor", "berry", "bottle", "cloud", "xylophone"};
    // Asking for as many nouns as there are candidates fixes the result whatever the seed, so a
    // noun drawn twice or left out shows up at once.
    EXPECT_EQ(as_multiset(nounbox.random_words(nullptr, 5, 7)), five_or_more);
    EXPECT_EQ(as_multiset(nounbox.random_words("d", 1, 3)),
              (std::multiset<std::string> {"duck", "duck", "dove"}));
    EXPECT_EQ(as_multiset(nounbox.random_words("c", 4, 2)),
              (std::multiset<std::string> {"café", "cloud"}));

    std::set<std::string> seen_first;
    // With a fair order a given noun misses the first place 300 times running with a chance of
    // (6/7)^300, about 1e-20, so seeing fewer than seven means the order is not mixed.
    for (int round = 0; round < 300; ++round)
        seen_first.insert(nounbox.random_words(nullptr, 5, 7).front());
    EXPECT_EQ(seen_first.size(), five_or_more.size());
}

TEST_F(NounboxTest, EveryListingIsEquallyLikely)
{
    Nounbox nounbox(random);
    // Under "d" the list holds duck twice and dove once: duck should come two times in three.
    const int draws = 6000;
    int ducks = 0;
    for (int i = 0; i < draws; ++i)
        ducks += nounbox.random_word("d") == "duck";
    const double expected = draws * 2.0 / 3.0;
    // The standard deviation of a binomial count: the square root of 6000 * 2/9, about 36.5. Four
    // of them allow roughly 3854 to 4146 ducks, far from the 3000 that would come if the repeated
    // noun were counted once.
    const double spread = std::sqrt(draws * (2.0 / 3.0) * (1.0 / 3.0));
    EXPECT_NEAR(ducks, expected, 4 * spread);

    // Without a letter every noun of every key (x included) is a candidate.
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[nounbox.random_word(nullptr, 5)];
    // Each noun should come about 857 times, give or take 108. Picking a letter first and then a
    // noun would fail here: xylophone, alone under its letter, would come far more often than
    // apple.
    const double share = 1.0 / 7.0;
    for (const auto& [noun, count] : counts)
        EXPECT_NEAR(count, draws * share, 4 * std::sqrt(draws * share * (1 - share))) << noun;
    // The loop above sees only nouns that were drawn at least once; this catches one that never
    // was.
    EXPECT_EQ(counts.size(), 7U);
}

TEST_F(NounboxTest, DrawsAmongAcceptedNounsOnlyAndEndsWhenNoneIsAccepted)
{
    Nounbox nounbox(random);
    std::multiset<std::string> offered;
    // Refusing and recording at once shows the whole search: every candidate must be offered
    // exactly once before the empty result comes back.
    const auto refuse_all = [&](const std::string& noun) {
        offered.insert(noun);
        return false;
    };
    EXPECT_FALSE(nounbox.random_word_where(nullptr, 5, refuse_all));
    EXPECT_EQ(offered, as_multiset(nounbox.random_words(nullptr, 5, 7)));

    const auto not_an_a_noun = [](const std::string& noun) { return noun[0] != 'a'; };
    const int draws = 4000;
    std::map<std::string, int> counts;
    // The result can be dereferenced because four of the seven candidates pass the filter: berry,
    // bottle, cloud and xylophone. Each is due 1000 times, within about 110.
    for (int i = 0; i < draws; ++i)
        ++counts[*nounbox.random_word_where(nullptr, 5, not_an_a_noun)];
    EXPECT_EQ(counts.size(), 4U);
    for (const auto& [noun, count] : counts)
        EXPECT_NEAR(count, draws / 4.0, 4 * std::sqrt(draws * 0.25 * 0.75)) << noun;

    const auto accept_all = [](const std::string&) { return true; };
    // The letter is checked here too, even with a filter that would take anything.
    EXPECT_THROW(nounbox.random_word_where("x", 1, accept_all), std::invalid_argument);
    try {
        // No noun has 10 characters, and having no candidates is an error, unlike candidates that
        // are all refused, which give an empty result.
        nounbox.random_word_where(nullptr, 10, accept_all);
        ADD_FAILURE() << "no error raised";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     R"(Param "count" must be less than 0. (There are only 0 words))");
    }
}

TEST(NounboxFile, IsReadOnceAndAgainWhenItChanges)
{
    TempHome home;
    fs::create_directories(home.path() / "nouns");
    const fs::path list = home.path() / "nouns" / "nouns.dat";
    locations::set_resource_base(home.path());
    RandomEngine random(7);

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before its time is taken or a Nounbox reads it.
    std::ofstream(list) << R"({"k": ["kettle"]})";
    const fs::file_time_type written = fs::last_write_time(list);
    Nounbox first(random);
    // The same size and time: taken for the file already read, so it is not read again.
    std::ofstream(list) << R"({"k": ["kestle"]})";
    fs::last_write_time(list, written);
    EXPECT_EQ(Nounbox(random).random_words(nullptr, 1, 1), std::vector<std::string> {"kettle"});
    std::ofstream(list) << R"({"k": ["kitchen"], "m": ["mountain"]})";
    Nounbox second(random);
    // A Nounbox keeps the list it was built with; only those built after the change see the new
    // nouns.
    EXPECT_EQ(first.random_words(nullptr, 1, 1), std::vector<std::string> {"kettle"});
    EXPECT_EQ(as_multiset(second.random_words(nullptr, 1, 2)),
              (std::multiset<std::string> {"kitchen", "mountain"}));

    // Four ways to be broken: JSON that is cut off, an array at the top, a number in place of a
    // noun, and a second value after a complete object.
    for (const char* broken :
         {R"({"k": ["kettle")", R"(["kettle"])", R"({"k": [3]})", R"({"k": ["kettle"]} {})"}) {
        std::ofstream(list) << broken;
        EXPECT_THROW(Nounbox {random}, NounListError) << broken;
    }
    // Removed while the program runs: an error of its own that names the file.
    fs::remove(list);
    try {
        // The braces matter: with parentheses this statement would declare a new variable named
        // random instead of building a Nounbox from the engine.
        Nounbox {random};
        ADD_FAILURE() << "no error";
    } catch (const NounListError& error) {
        EXPECT_EQ(error.path, list);
        EXPECT_NE(std::string(error.what()).find(list.string()), std::string::npos);
    }

    // A plain TEST has no TearDown, and a base left set would send later tests to this temporary
    // home.
    locations::set_resource_base({});
}
