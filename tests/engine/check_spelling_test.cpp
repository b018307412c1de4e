/*
 * Runs check_spelling and preload_spelling_dictionaries against installed dictionaries, small
 * fixture lists and an empty folder. The searched folders, the loaded dictionaries and the
 * resource base are shared by the whole process, so each test sets what it needs and TearDown puts
 * the defaults back. Captured log lines show how often a dictionary was loaded.
 */
#include "core/check_spelling.h"
#include "core/spelling_dictionary_error.h"
#include "platform/locations.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
struct SpellingCase
{
    const char* typed;
    std::optional<std::string> expected;
};

// The typed word is printed on failure, since all the rows share this one line.
void expect_answers(const std::vector<SpellingCase>& cases)
{
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(check_spelling(typed), expected) << typed;
}

class CheckSpellingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        set_spelling_dictionary_folders({});
        locations::set_resource_base({});
    }
};
} // namespace

TEST_F(CheckSpellingTest, KnownWordsInEitherDictionaryAndAnyCaseGiveNothing)
{
    // The expected answers need en_GB and en_US installed in this folder.
    set_spelling_dictionary_folders({"/usr/share/hunspell"});
    expect_answers({
        {"colour", std::nullopt},
        {"color", std::nullopt}, // American only
        {"COLOUR", std::nullopt},
        {"Colour", std::nullopt},
        {"london", std::nullopt}, // a name, typed in lower case
        {"recieve", "receive"},
        {"Recieve", "receive"},
        {"Englnd", "england"}, // the suggestion is a name, given in lower case
        {"qzxjvqzxjvqzxjv", std::nullopt},
    });
}

TEST_F(CheckSpellingTest, TheAssetFolderComesBeforeTheSystemsAndEachLoadsOnce)
{
    locations::set_resource_base(QUILLBY_FIXTURES_DIR "/hunspell");
    // An empty list selects the defaults, which begin with assets/hunspell under the base just
    // set, and forgets loaded dictionaries, so the load count below starts from nothing.
    set_spelling_dictionary_folders({});
    LogCapture log;
    expect_answers({
        {"zorblat", std::nullopt},
        {"GLORP", std::nullopt},
        {"zorblatt", "zorblat"},
        {"flimbitt", "flimbit"},
        {"colour", std::nullopt}, // unknown to these lists, and nothing close
    });
    const auto messages = log.messages();
    // Two means one line for en_GB and one for en_US; the five checks together must not add more.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& line) {
                                return line.starts_with("Loaded spelling dictionary");
                            }),
              2);
    EXPECT_TRUE(log.contains("Loaded spelling dictionary " QUILLBY_FIXTURES_DIR
                             "/hunspell/assets/hunspell/en_GB.dic"));
}

TEST_F(CheckSpellingTest, MissingDictionariesAreAnErrorEveryTime)
{
    TempHome empty;
    set_spelling_dictionary_folders({empty.path()});
    // The second round shows that a failed load isn't taken for a finished one: it must throw
    // again, naming both the dictionary and the folder searched.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            check_spelling("colour");
            ADD_FAILURE() << "no error";
        } catch (const SpellingDictionaryError& error) {
            EXPECT_NE(std::string(error.what()).find("en_GB"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(empty.path().string()), std::string::npos);
        }
    }
}

TEST_F(CheckSpellingTest, APreloadLoadsBothDictionariesOnceForTheChecksAfterIt)
{
    locations::set_resource_base(QUILLBY_FIXTURES_DIR "/hunspell");
    set_spelling_dictionary_folders({});
    LogCapture log;
    preload_spelling_dictionaries();
    preload_spelling_dictionaries(); // while loading, or loaded: nothing more
    expect_answers({{"zorblatt", "zorblat"}, {"GLORP", std::nullopt}});
    // By now both dictionaries are in use, and the count of two below shows that this call loads
    // nothing again.
    preload_spelling_dictionaries();
    expect_answers({{"flimbitt", "flimbit"}});
    const auto messages = log.messages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& line) {
                                return line.starts_with("Loaded spelling dictionary");
                            }),
              2);
}

TEST_F(CheckSpellingTest, APreloadThatFailsIsLoggedAndTheCheckReportsIt)
{
    TempHome empty;
    set_spelling_dictionary_folders({empty.path()});
    LogCapture log;
    preload_spelling_dictionaries();
    EXPECT_THROW(check_spelling("colour"), SpellingDictionaryError);
    // Read only after the check has thrown, by which time the failed preload must have left its
    // own line.
    const auto messages = log.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& line) {
        return line.starts_with("Could not load the spelling dictionaries ahead: The en_GB");
    }));
}
