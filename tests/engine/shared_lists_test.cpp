#include "core/constants.h"
#include "core/load_dictionary.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/user.h"
#include "core/word_list_upgrade.h"
#include "save_data_dump.h"
#include "save_file_helpers.h"
#include "test_resources.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {
// The shipped list as it is now, in entries of its own that nothing else holds.
WordStore snapshot_of(std::string_view list_name)
{
    WordStore snapshot;
    load_dictionary(list_name).data.for_each_word(
        [&](std::string_view word, const WordEntry& entry) {
            snapshot.set(std::string(word), std::make_shared<WordEntry>(entry));
        });
    return snapshot;
}

std::vector<std::string> words_of(const WordStore& store)
{
    std::vector<std::string> words;
    for (const WordStore::Item& item : store)
        words.push_back(item.word);
    return words;
}

// Every table, index and trigger with its SQL, in name order.
std::vector<std::string> schema_of(const fs::path& path)
{
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> schema;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(database,
                              "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM "
                              "sqlite_schema ORDER BY name",
                              -1, &statement, nullptr)
            == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return schema;
}

std::int64_t rows_of(const std::string& learner, int store)
{
    return query_number(get_savefile_path(),
                        "SELECT count(*) FROM words JOIN users ON users.id = words.user_id WHERE "
                        "users.name = '"
                            + learner + "' AND store = " + std::to_string(store));
}
} // namespace

// Each step changes Ann's lists one way and saves. Ben, loaded beside her, a learner made after
// the change and the file's copy of Ben must all still hold the lists as shipped, and the file's
// copy of Ann must be Ann.
TEST_F(SaveFileTest, NothingALearnerDoesToItsListsReachesAnotherLearner)
{
    const WordStore high = snapshot_of(constants::HIGH_PRIORITY_WORDS);
    const WordStore low = snapshot_of(constants::LOW_PRIORITY_WORDS);
    User ann(home_save_file(), "Ann", true, "fox.png");
    User ben(home_save_file(), "Ben", false, "owl.png");
    Dictionaries& stores = *ann.dictionaries;
    Session session;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"practised",
         [&] {
             stores.add_word_to_vocab("Colour", stores.high_priority_words.data.record("Colour"),
                                      constants::CORRECT, session);
             stores.decrement_times_to_spell("Colour");
             ann.increment_attempts_correct();
         }},
        {"strict mark",
         [&] {
             stores.high_priority_words.data.record("Apple").entry->set_spelling("AmE");
             ann.increment_attempts_correct();
         }},
        {"manual add of a list word",
         [&] {
             stores.add_word_to_vocab_manually("Kettle", {});
             ann.save_progress();
         }},
        {"by place and through iteration",
         [&] {
             stores.low_priority_words.data.at(0).entry->set_ame("Mother-In-Lah");
             for (const WordStore::Item& item : stores.high_priority_words.data)
                 item.entry->set_times_to_spell(5);
             ann.set_volume(0.3);
         }},
        {"definitions dropped",
         [&] {
             stores.low_priority_words.data.find("Organise")->remove_definitions();
             ann.set_volume(0.4);
         }},
    };
    int step_number = 0;
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        User later(home_save_file(), "Later " + std::to_string(++step_number), false, "owl.png");
        SaveData data = reload();
        for (User* learner : {&ben, &later, data.find_user("Ben").get()}) {
            SCOPED_TRACE(learner->name);
            Dictionaries& lists = *learner->dictionaries;
            EXPECT_TRUE(lists.high_priority_words.data == high);
            EXPECT_TRUE(lists.low_priority_words.data == low);
        }
        EXPECT_TRUE(*data.find_user("Ann")->dictionaries == stores);
        EXPECT_TRUE(load_dictionary(constants::HIGH_PRIORITY_WORDS).data == high);
    }
    EXPECT_FALSE(stores.high_priority_words.data == high);
    EXPECT_EQ(words_of(stores.low_priority_words.data),
              (std::vector<std::string> {"Mother-In-Law", "Organise"}));
}

TEST_F(SaveFileTest, TheFileHoldsEachListOnceAndALearnerOnlyWhatDiffersFromIt)
{
    for (const char* name : {"Ann", "Ben", "Cid"})
        User(home_save_file(), name, false, "fox.png");
    home_save_file()->close();
    const fs::path path = get_savefile_path();
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM word_lists"), 2);
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM words"), 0);
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM removed_words"), 0);

    {
        SaveData data = reload();
        User& ann = *data.find_user("Ann");
        Dictionaries& stores = *ann.dictionaries;
        Session session;
        stores.add_word_to_vocab("Colour", stores.high_priority_words.data.record("Colour"),
                                 constants::CORRECT, session);
        stores.add_word_to_vocab_manually("Kettle", {});
        ann.increment_attempts_correct();
    }
    home_save_file()->close();
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM word_lists"), 2);
    // The practised list word, whose entry now counts spellings, in its list and in the
    // vocabulary; the word added by hand in the vocabulary, and gone from its list.
    EXPECT_EQ(rows_of("Ann", 0), 1);
    EXPECT_EQ(rows_of("Ann", 1), 0);
    EXPECT_EQ(rows_of("Ann", 2), 2);
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM removed_words"), 1);
    EXPECT_EQ(query_number(path,
                           "SELECT count(*) FROM words WHERE user_id NOT IN (SELECT id "
                           "FROM users WHERE name = 'Ann')"),
              0);
    SaveData data = reload();
    EXPECT_EQ(words_of(data.find_user("Ann")->dictionaries->low_priority_words.data),
              (std::vector<std::string> {"Mother-In-Law", "Organise"}));
    EXPECT_EQ(data.find_user("Ann")->dictionaries->high_priority_words.data.find("Colour"),
              data.find_user("Ann")->dictionaries->vocabulary.find("Colour"));
}

TEST_F(SaveFileTest, AFileBroughtUpToDateHasTheTablesOfANewFile)
{
    User(home_save_file(), "Ann", false, "fox.png");
    home_save_file()->close();
    const std::vector<std::string> made_new = schema_of(get_savefile_path());
    ASSERT_FALSE(made_new.empty());
    for (const char* release : {"schema_1_two_learners", "schema_2_two_learners"}) {
        SCOPED_TRACE(release);
        fs::remove(get_savefile_path());
        fs::copy_file(fs::path(QUILLBY_FIXTURES_DIR "/save_files")
                          / (std::string(release) + ".savefile"),
                      get_savefile_path());
        reload();
        home_save_file()->close();
        EXPECT_EQ(schema_of(get_savefile_path()), made_new);
    }
}

// The learners of the fixture hold the lists of the version that the test lists are: the step
// keeps those lists as shipped, so a new learner shares them.
TEST_F(SaveFileTest, AFileBroughtUpToDateKeepsTheShippedListsThatNewLearnersStartFrom)
{
    fs::copy_file(QUILLBY_FIXTURES_DIR "/save_files/schema_2_two_learners.savefile",
                  get_savefile_path());
    reload();
    User(home_save_file(), "Cid", false, "fox.png");
    home_save_file()->close();
    EXPECT_EQ(query_number(get_savefile_path(), "SELECT count(*) FROM word_lists"), 2);
    EXPECT_EQ(rows_of("Cid", 0) + rows_of("Cid", 1), 0);
    EXPECT_EQ(query_number(get_savefile_path(),
                           "SELECT count(*) FROM users WHERE high_priority_list IS NULL OR "
                           "low_priority_list IS NULL"),
              0);
}

// Bob's high-priority list stands at the shipped ordinals until its last word, which stands
// after them: his list is kept whole, the rows the step had found equal to the shipped entries
// included, while Ann's starts from the shipped list. Both read back as that release read them.
TEST_F(SaveFileTest, AListThatLeavesTheShippedOrderHalfwayIsKeptWholeByTheStep)
{
    const fs::path path = get_savefile_path();
    fs::copy_file(QUILLBY_FIXTURES_DIR "/save_files/schema_2_two_learners.savefile", path);
    run_sql(path, "UPDATE words SET ordinal = 9 WHERE user_id = 2 AND store = 0 AND ordinal = 5");
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(
        std::ifstream(QUILLBY_FIXTURES_DIR "/save_files/schema_2_two_learners.json"));
    EXPECT_EQ(dump_save_data(reload()), expected);
    home_save_file()->close();
    EXPECT_EQ(query_number(path,
                           "SELECT count(*) FROM users WHERE name = 'Bob' AND "
                           "high_priority_list IS NULL AND low_priority_list IS NOT NULL"),
              1);
    EXPECT_EQ(query_number(path,
                           "SELECT count(*) FROM users WHERE name = 'Ann' AND "
                           "high_priority_list IS NOT NULL"),
              1);
    EXPECT_EQ(rows_of("Bob", 0), 5);
    EXPECT_EQ(dump_save_data(reload()), expected);
}

// A file of the previous schema mostly of free pages is written anew without them by its step.
// A file of this schema is not, when opened: its words are checked only when first read, and a
// file refused then must be as it was.
TEST_F(SaveFileTest, AFileMostlyOfFreePagesIsWrittenSmallerAfterItsStepOnly)
{
    const fs::path path = get_savefile_path();
    fs::copy_file(QUILLBY_FIXTURES_DIR "/save_files/schema_2_two_learners.savefile", path);
    const std::uintmax_t fixture_size = fs::file_size(path);
    run_sql(path, GROW_AND_FREE);
    ASSERT_GT(fs::file_size(path), fixture_size + 4000000);
    const nlohmann::ordered_json read_first = dump_save_data(reload());
    home_save_file()->close();
    EXPECT_LE(fs::file_size(path), fixture_size);

    run_sql(path, GROW_AND_FREE);
    const std::uintmax_t grown = fs::file_size(path);
    EXPECT_EQ(dump_save_data(reload()), read_first);
    home_save_file()->close();
    EXPECT_EQ(fs::file_size(path), grown);
}

// A file of the previous schema in pages of 16 KiB, as that release made them, is rewritten in
// pages of 2 KiB by its step, reads the same, and its next save goes to the write-ahead log.
TEST_F(SaveFileTest, AFileInBigPagesIsRewrittenInSmallOnesByItsStep)
{
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        ann.dictionaries->add_word_to_vocab_manually("Kettle", {});
        ann.save_progress();
    }
    const fs::path path = get_savefile_path();
    const nlohmann::ordered_json written = dump_save_data(reload());
    home_save_file()->close();
    run_sql(path,
            "PRAGMA journal_mode = DELETE; PRAGMA page_size = 16384; VACUUM; "
            "PRAGMA user_version = 3");
    ASSERT_EQ(query_number(path, "PRAGMA page_size"), 16384);

    SaveData data = reload();
    EXPECT_EQ(dump_save_data(data), written);
    EXPECT_EQ(query_number(path, "PRAGMA page_size"), 2048);
    EXPECT_EQ(query_number(path, "PRAGMA user_version"), 4);
    data.find_user("Ann")->increment_attempts_correct();
    EXPECT_TRUE(fs::exists(path.string() + "-wal")) << "saves use the write-ahead log again";
    home_save_file()->close();
    EXPECT_EQ(query_number(path, "SELECT attempts_correct FROM users WHERE name = 'Ann'"), 1);
}

// Ann's lists are of version 1 when version 2 of the high-priority list ships: she keeps them,
// from the file alone, until her upgrade; then the file lets go of version 1.
TEST(SharedLists, ALearnerKeepsTheListsOfItsVersionWhenANewerShipsUntilItsUpgrade)
{
    TestResources resources;
    const nlohmann::ordered_json none = {{"definitions", nullptr}};
    resources.write_word_list(
        constants::HIGH_PRIORITY_WORDS, 1,
        {{"Colour", {{"definitions", {{"noun", {"hue"}}}}, {"AmE", "Color"}}}, {"Apple", none}});
    resources.write_word_list(constants::LOW_PRIORITY_WORDS, 1, {{"Kettle", none}});
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        ann.dictionaries->high_priority_words.data.find("Apple")->set_spelling("BrE");
        ann.save_progress();
    }
    WordStore first = snapshot_of(constants::HIGH_PRIORITY_WORDS);
    first.find("Apple")->set_spelling("BrE");
    resources.write_word_list(
        constants::HIGH_PRIORITY_WORDS, 2,
        {{"Garden", none}, {"Colour", {{"definitions", {{"noun", {"tint"}}}}}}});
    const WordStore second = snapshot_of(constants::HIGH_PRIORITY_WORDS);
    User(home_save_file(), "Ben", false, "owl.png");
    home_save_file()->close();
    const fs::path path = get_savefile_path();
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM word_lists"), 3);
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM words"), 1);
    // The save that lets go of version 1 gives back the file's free pages.
    run_sql(path, GROW_AND_FREE);
    const std::uintmax_t grown = fs::file_size(path);

    {
        std::optional<SaveData> data = load_save(*home_save_file());
        ASSERT_TRUE(data);
        const WordList& anns = data->find_user("Ann")->dictionaries->high_priority_words;
        EXPECT_EQ(anns.version, 1);
        EXPECT_TRUE(anns.data == first);
        const WordList& bens = data->find_user("Ben")->dictionaries->high_priority_words;
        EXPECT_EQ(bens.version, 2);
        EXPECT_TRUE(bens.data == second);
        update_user_dict(data->users, constants::HIGH_PRIORITY_WORDS,
                         *data->find_user(data->last_user));
    }
    home_save_file()->close();
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM word_lists"), 2);
    EXPECT_LT(fs::file_size(path), grown - 4000000);
    std::optional<SaveData> data = load_save(*home_save_file());
    ASSERT_TRUE(data);
    const WordList& anns = data->find_user("Ann")->dictionaries->high_priority_words;
    EXPECT_EQ(anns.version, 2);
    EXPECT_TRUE(anns.data == second);
    home_save_file()->close();
}
