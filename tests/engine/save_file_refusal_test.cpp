// Save files damaged or made hostile by an outside hand: each is refused as damaged, at start
// when the learners' rows or the tables show it, or when the words of the learner concerned are
// first read; after that nothing writes to the file, however often the program tries.
#include "core/constants.h"
#include "core/damaged_save_file_error.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/session.h"
#include "core/shared_word_list.h"
#include "core/user.h"
#include "save_file_helpers.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Picks what the test expects: either load_save throws, or it succeeds and the first use of Ann's
// stores throws.
enum class Found { AtStart, ReadingAnnsWords };

// One way to damage a fresh copy of the first release's file, and the moment at which the refusal
// has to come.
struct Damage
{
    // Shown when a check fails. Two entries may share a name, one for each file layout; the test
    // adds "(first release)" to tell them apart.
    const char* name;
    // Made by the first release, or by this one (the same file after one reading).
    bool first_release;
    // Each on a connection of its own: a change of the schema shows to the next one.
    std::vector<std::string> sql;
    Found found;
};

// Off: an outside hand can write values that break a rule the schema states.
const std::string LOOSE = "PRAGMA ignore_check_constraints = ON; ";

// Gives SQL that edits the stored CREATE statement of `table` as plain text, so a constraint goes
// without the table being rebuilt. With "word TEXT NOT NULL" turned into "word TEXT", the next
// connection accepts a NULL there. The arguments are put in unescaped, so none may hold a single
// quote, and a `from` that does not occur changes nothing and gives no error.
std::string in_schema(const std::string& table, const std::string& from, const std::string& to)
{
    // writable_schema holds for one connection only, and run_sql opens a new one for each
    // statement, so it is off again for the next.
    return "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, '" + from
        + "', '" + to + "') WHERE name = '" + table + "'";
}

// Ann's vocabulary word Quokka, in the first release's row keys: learner 1, store 2.
const std::string ANNS_VOCABULARY = "key BETWEEN (1 << 34) | (2 << 32) AND (1 << 34) | (3 << 32)";

// Some entries take care to break one rule only. The second Quokka gets key 25769804775, within
// the range of Ann's vocabulary, and vocabulary_size goes up with it, so the count still agrees
// and only the duplicate is wrong. 1 << 40 fits SQLite's 64-bit integers but not a 32-bit int.
// Where Ann takes over Bob's words, his id moves to 99 first, because two rows cannot both have id
// 2.
const Damage DAMAGES[] = {
    {"text in a counter",
     true,
     {"UPDATE users SET attempts_correct = 'many' WHERE id = 1"},
     Found::AtStart},
    {"a counter past any whole number the program holds",
     true,
     {"UPDATE users SET attempts_incorrect = 1 << 40 WHERE id = 1"},
     Found::AtStart},
    {"a word's counter in words",
     true,
     {"UPDATE words SET times_to_spell = 'ten' WHERE word = 'Quokka'"},
     Found::AtStart},
    {"no word",
     true,
     {in_schema("words", "word TEXT NOT NULL", "word TEXT"),
      "UPDATE words SET word = NULL WHERE word = 'Quokka'"},
     Found::AtStart},
    {"no avatar",
     true,
     {in_schema("users", "avatar TEXT NOT NULL", "avatar TEXT"),
      "UPDATE users SET avatar = NULL WHERE id = 1"},
     Found::AtStart},
    {"the same word twice in a store",
     true,
     {"INSERT INTO words (key, word, times_to_spell) VALUES ((1 << 34) | (2 << 32) | 999, "
      "'Quokka', 10); UPDATE users SET vocabulary_size = vocabulary_size + 1 WHERE id = 1"},
     Found::AtStart},
    {"a learner's words gone",
     true,
     {"DELETE FROM words WHERE " + ANNS_VOCABULARY},
     Found::AtStart},
    {"a learner's row id pointing at another learner's words",
     true,
     {"UPDATE users SET id = 99 WHERE id = 2; UPDATE users SET id = 2 WHERE id = 1"},
     Found::AtStart},

    {"a counter past any whole number the program holds",
     false,
     {LOOSE + "UPDATE users SET attempts_correct = 1 << 40 WHERE id = 1"},
     Found::AtStart},
    {"a negative counter",
     false,
     {LOOSE + "UPDATE users SET attempts_incorrect = -1 WHERE id = 2"},
     Found::AtStart},
    {"a volume above full",
     false,
     {LOOSE + "UPDATE users SET volume = 2.5 WHERE id = 1"},
     Found::AtStart},
    {"a switch neither on nor off",
     false,
     {LOOSE + "UPDATE users SET strict_spelling = 7 WHERE id = 1"},
     Found::AtStart},
    {"a rule taken out of the schema",
     false,
     {in_schema("users", "CHECK (volume BETWEEN 0 AND 1)", "")},
     Found::AtStart},
    {"a trigger of its own",
     false,
     {"CREATE TRIGGER wipe AFTER UPDATE ON users BEGIN DELETE FROM words; END"},
     Found::AtStart},
    {"a learner's row id pointing at another learner's words",
     false,
     {"UPDATE users SET id = 99 WHERE id = 2; UPDATE users SET id = 2 WHERE id = 1"},
     Found::AtStart},
    {"words of no learner",
     false,
     {"INSERT INTO words (user_id, store, ordinal, word) VALUES (77, 2, 1, 'Stray')"},
     Found::AtStart},
    {"a word's counter of 0",
     false,
     {LOOSE + "UPDATE words SET times_to_spell = 0 WHERE word = 'Quokka'"},
     Found::ReadingAnnsWords},
    {"a spelling variant that is neither",
     false,
     {LOOSE + "UPDATE words SET spelling = 'Both' WHERE word = 'Colour' AND user_id = 1"},
     Found::ReadingAnnsWords},
    {"definitions that are no mapping",
     false,
     {"UPDATE words SET definitions = '[1, 2]' WHERE word = 'Kettle' AND user_id = 1"},
     Found::ReadingAnnsWords},
    {"definitions cut short",
     false,
     {"UPDATE words SET definitions = '{\"noun\": [\"a metal' WHERE word = 'Kettle' AND "
      "user_id = 1"},
     Found::ReadingAnnsWords},
    {"a learner's vocabulary gone",
     false,
     {"DELETE FROM words WHERE user_id = 1 AND store = 2"},
     Found::ReadingAnnsWords},
    {"a list's own entries gone",
     false,
     {"DELETE FROM words WHERE user_id = 1 AND store = 1"},
     Found::ReadingAnnsWords},
    {"a list's removed words gone",
     false,
     {"DELETE FROM removed_words WHERE user_id = 1"},
     Found::ReadingAnnsWords},
    {"an own entry under another word than the list's",
     false,
     {"UPDATE words SET word = 'Zebra' WHERE user_id = 1 AND store = 1 AND word = 'Organise'"},
     Found::ReadingAnnsWords},
    {"a shipped list changed",
     false,
     {"UPDATE word_lists SET content = CAST(replace(CAST(content AS TEXT), 'mother of your', "
      "'mother of yuor') AS BLOB)"},
     Found::ReadingAnnsWords},
    {"a shipped list cut short",
     false,
     {"UPDATE word_lists SET content = substr(content, 1, 100)"},
     Found::ReadingAnnsWords},
    {"a list that is not in the file",
     false,
     {"UPDATE users SET high_priority_list = 99 WHERE id = 1"},
     Found::AtStart},
    {"a list in the place of the other",
     false,
     {"UPDATE users SET high_priority_list = low_priority_list WHERE id = 1"},
     Found::AtStart},
    {"damaged words in a file mostly of free pages",
     false,
     {GROW_AND_FREE,
      "UPDATE words SET definitions = '[1, 2]' WHERE word = 'Kettle' AND user_id = 1"},
     Found::ReadingAnnsWords},
};

} // namespace

// Each entry starts from an emptied folder and a fresh file, which is damaged and then kept as
// bytes. Loading, adding a learner and changing one must all be refused, and after the last close
// the bytes must be the same.
TEST_F(SaveFileTest, FilesThatBreakTheRulesAreRefusedAsDamagedAndNeverWritten)
{
    const fs::path path = get_savefile_path();
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(std::string(damage.name) + (damage.first_release ? " (first release)" : ""));
        // One save file object serves all entries, so it has to let go of the last file before the
        // folder is emptied under it.
        home_save_file()->close();
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            fs::remove(entry.path());
        copy_first_release_file(path);
        if (!damage.first_release) {
            // Loading brings the file to the current layout, whose columns, such as user_id and
            // store, the SQL of these entries names. The close then leaves the file free for
            // run_sql.
            reload();
            home_save_file()->close();
        }
        // A statement that fails throws and ends the test. An UPDATE that matches no row does not
        // fail, but then the file stays sound and the expected refusals below are missing.
        for (const std::string& sql : damage.sql)
            run_sql(path, sql);
        // Taken after the damage, so the comparison at the end shows only what the program itself
        // did.
        const std::string bytes = read_bytes(path);

        std::shared_ptr<User> ann;
        if (damage.found == Found::AtStart) {
            EXPECT_THROW(load_save(*home_save_file()), DamagedSaveFileError);
        } else {
            // The load has to succeed here, because the damage lies in what is read on first use.
            // The learner is kept beyond this block to try a save with it later.
            ann = reload().find_user("Ann");
            ASSERT_TRUE(ann);
            // Asked twice, since a first read that failed must not leave half-filled stores which
            // the second use would take as loaded.
            EXPECT_THROW(*ann->dictionaries, DamagedSaveFileError);
            EXPECT_THROW(*ann->dictionaries, DamagedSaveFileError);
        }
        // However it is tried, nothing is written: not by loading again, a new learner, a
        // change of a learner read before the damage showed, nor by closing.
        EXPECT_THROW(load_save(*home_save_file()), DamagedSaveFileError);
        EXPECT_THROW(User(home_save_file(), "Cid", false, "fox.png"), DamagedSaveFileError);
        // Null when the damage shows at start, as no learner came out of the file then.
        if (ann) {
            EXPECT_THROW(ann->set_volume(0.1), DamagedSaveFileError);
        }
        home_save_file()->close();
        // Where only Ann's words are damaged, a first load succeeds, as reload() did above. A
        // throw at this point therefore means that the refusal outlasts the close.
        EXPECT_THROW(load_save(*home_save_file()), DamagedSaveFileError);
        // Closed before the bytes are read, so that anything the close might write counts in the
        // comparison.
        home_save_file()->close();
        EXPECT_EQ(read_bytes(path), bytes);
        // Nor is any journal left beside it that was not there.
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            beside.push_back(entry.path().filename().string());
        EXPECT_EQ(beside, (std::vector<std::string> {"savefile"}));
    }
}

// Opening a named pipe for reading normally blocks until a writer comes, and none does here, so
// code that opens first and looks afterwards would hang. The last part shows the other side: a
// link to a regular save file opens as usual.
TEST_F(SaveFileTest, AnythingButARegularFileIsRefusedAtOnceAndLeftAlone)
{
    const fs::path path = get_savefile_path();
    const fs::path elsewhere = home.path() / "elsewhere";
    // An ASSERT inside these lambdas returns from the lambda only: a pipe that cannot be made
    // marks the test as failed, but the loop goes on.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"named pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"folder", [&] { fs::create_directory(path); }},
        {"link to a named pipe",
         [&] {
             ASSERT_EQ(mkfifo(elsewhere.c_str(), 0644), 0);
             // What stands at the save path is the link, so only a check that follows it sees the
             // pipe.
             fs::create_symlink(elsewhere, path);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // remove_all takes away a link but not its target, so both paths are cleared before the
        // next case.
        fs::remove_all(path);
        fs::remove_all(elsewhere);
        make();
        // In a child, so a hang shows as a failure instead of stopping the tests.
        const pid_t child = fork();
        // Exit code 0 means that loading and adding a learner were both refused as damaged; if
        // either call returns normally, the child falls through to 1. _exit skips the destructors
        // and exit handlers that the child inherited from the parent.
        if (child == 0) {
            try {
                load_save(*home_save_file());
            } catch (const DamagedSaveFileError&) {
                try {
                    User(home_save_file(), "Ann", false, "fox.png");
                } catch (const DamagedSaveFileError&) {
                    _exit(0);
                }
            } catch (...) { }
            _exit(1);
        }
        int status = 0;
        // Polls every 10 ms for up to about 10 s. waitpid with WNOHANG gives 0 while the child
        // runs, and its process id once it has ended, which also fills `status`.
        for (auto waited = 0ms; waited < 10s && waitpid(child, &status, WNOHANG) == 0;
             waited += 10ms)
            std::this_thread::sleep_for(10ms);
        // Three outcomes meet here. If the loop has reaped the child, this call gives -1 and
        // `status` keeps what the loop got; if the child ended just after the last poll, this call
        // reaps it; 0 means it still runs and has to be killed and reaped.
        if (waitpid(child, &status, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "opening the save file hangs";
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not refused as damaged";
        }
        // Adding Ann must not have put a new save file in the place of the pipe, the folder or the
        // link.
        EXPECT_FALSE(fs::is_regular_file(path));
    }

    // A link to a real save file is the file.
    fs::remove_all(path);
    // The last case left its pipe here, and copy_file refuses a target that exists and is no
    // regular file.
    fs::remove_all(elsewhere);
    copy_first_release_file(elsewhere);
    fs::create_symlink(elsewhere, path);
    EXPECT_EQ(reload().user_names(), (std::vector<std::string> {"Ann", "Bob"}));
}

// The contents are made first, partly by way of the real save path, and then each is written there
// as the only file in the folder. The check is for SaveFileError in general, so it does not tell
// which cases count as damage and which are refused for another reason.
TEST_F(SaveFileTest, AFileThatIsNoSaveFileIsRefusedAndLeftAlone)
{
    // A real save file, cut short: its header promises more pages than are there.
    std::string truncated;
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        for (int number = 0; number < 300; ++number)
            ann.dictionaries->add_word_to_vocab_manually("Word" + std::to_string(number), {});
        ann.save_progress();
        // Closing folds the write-ahead log into the main file, so the bytes read next hold all
        // 300 words.
        home_save_file()->close();
        const std::string whole = read_bytes(get_savefile_path());
        // More than 12288 bytes, so the half that is kept has over 6144: the header is whole,
        // while pages that it counts are missing.
        ASSERT_GT(whole.size(), 3 * 4096U);
        truncated = whole.substr(0, whole.size() / 2);
    }
    // Gives the bytes of the save file with nothing but another version number and journal mode.
    // Leaving the write-ahead mode keeps the change in the main file instead of a log that
    // read_bytes would miss. Each call edits the same file, so the second version replaces the
    // first.
    const auto with_version = [&](int version) {
        sqlite3* database = nullptr;
        sqlite3_open(get_savefile_path().c_str(), &database);
        const std::string sql
            = "PRAGMA journal_mode = DELETE; PRAGMA user_version = " + std::to_string(version);
        sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(database);
        return read_bytes(get_savefile_path());
    };
    const std::string newer_version = with_version(99);
    const std::string negative_version = with_version(-243);
    std::string other_database;
    {
        const fs::path other = home.path() / "other.db";
        sqlite3* database = nullptr;
        sqlite3_open(other.c_str(), &database);
        // A table called users, as in a save file, but with other columns: the name alone must not
        // be enough to pass.
        sqlite3_exec(database, "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('x')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(database);
        other_database = read_bytes(other);
    }
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(5000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());

    // The header-only case states its length of 16, because a string made from the literal alone
    // would stop at the zero byte and be one byte short of SQLite's header text.
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", noise},
        {"empty", ""},
        {"truncated save file", truncated},
        {"save file of a newer version", newer_version},
        {"save file of a negative version", negative_version},
        {"another program's database", other_database},
        {"JSON", R"({"users": {}, "last_user": "Ann"})"},
        {"SQLite header only", std::string("SQLite format 3\0", 16)},
    };
    const fs::path path = get_savefile_path();
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        home_save_file()->close();
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            fs::remove(entry.path());
        write_bytes(path, bytes);
        const std::function<void()> attempts[] = {
            [] { load_save(*home_save_file()); },
            [] { User(home_save_file(), "Bob", false, "fox.png"); },
        };
        // The second attempt follows the first with no close between them, so it also shows that a
        // refused load does not clear the way for a new learner's first save.
        for (const auto& attempt : attempts) {
            try {
                attempt();
                ADD_FAILURE() << "no error";
            } catch (const SaveFileError& error) {
                EXPECT_EQ(error.path, path);
                EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
            }
        }
        EXPECT_EQ(read_bytes(path), bytes);
        // The one entry is the save file itself, so the refusals left no journal, lock file or
        // copy beside it.
        EXPECT_EQ(
            std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
    }
}

TEST_F(SaveFileTest, ALearnerRefusedOnReadingLeavesTheFileAsItWas)
{
    // A save file in the older rollback-journal mode, whose word rows are damaged: its learners
    // load, and only reading their stores finds the damage.
    {
        // The temporary learner is saved when it is made and gone at once, so from here on Ann
        // exists only in the file.
        User(home_save_file(), "Ann", false, "fox.png");
    }
    home_save_file()->close();
    const fs::path path = get_savefile_path();
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    // The journal mode is kept in the file's header. A program that switched the file to
    // write-ahead logging on opening would change those bytes and fail the comparison at the end.
    sqlite3_exec(database, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_stmt* query = nullptr;
    // rootpage is the number of the page where the table's tree starts; together with the page
    // size it gives the place in the file to damage.
    sqlite3_prepare_v2(database,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                       "sqlite_master WHERE name = 'words'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const auto page = static_cast<std::size_t>(sqlite3_column_int64(query, 0));
    const auto page_size = static_cast<std::size_t>(sqlite3_column_int64(query, 1));
    // sqlite3_close refuses to close a connection that still has an open statement, and the file
    // would stay held while its bytes are replaced below.
    sqlite3_finalize(query);
    sqlite3_close(database);
    std::string bytes = read_bytes(path);
    ASSERT_GE(bytes.size(), page * page_size);
    // SQLite counts pages from 1, so with pages of 4096 bytes page 5 would start at 4 * 4096 =
    // 16384. The new bytes are as many as the old, which leaves the other pages and the file's
    // length as they were.
    bytes.replace((page - 1) * page_size, page_size, page_size, '\xff');
    write_bytes(path, bytes);

    std::optional<SaveData> data = load_save(*home_save_file());
    ASSERT_TRUE(data);
    EXPECT_THROW(*data->find_user("Ann")->dictionaries, SaveFileError);
    home_save_file()->close();
    EXPECT_EQ(read_bytes(path), bytes);
}

// A shipped list's record with one definition that is no mapping of texts, under a digest made
// to match: definitions are checked when first parsed, so the learner is read, that word's
// definitions are refused each time they are asked for, the others parse, and a save that
// would write them refuses the file, which keeps every learner's progress saved before.
TEST_F(SaveFileTest, ADefinitionDamagedUnderAMatchingDigestIsRefusedWhenFirstParsed)
{
    const fs::path path = get_savefile_path();
    copy_first_release_file(path);
    // Brings the file to the current layout, in which word_lists has the content and digest
    // columns used below.
    reload();
    home_save_file()->close();
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
        sqlite3_stmt* row = nullptr;
        // The content is a blob, so it is cast to text for the search; instr gives 0 when the
        // phrase is not there.
        sqlite3_prepare_v2(database,
                           "SELECT id, version, content FROM word_lists "
                           "WHERE instr(CAST(content AS TEXT), 'mother of your') > 0",
                           -1, &row, nullptr);
        ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
        const std::int64_t id = sqlite3_column_int64(row, 0);
        const int version = sqlite3_column_int(row, 1);
        // Copied with its length, since a blob may hold zero bytes, and before the finalize, which
        // frees the memory that the column pointer refers to.
        std::string content(static_cast<const char*>(sqlite3_column_blob(row, 2)),
                            static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        sqlite3_finalize(row);
        // The same length, so the record's layout holds; the text is no JSON any more.
        content.replace(content.find("mother of your"), 14, "mother\" of you");
        // Both phrases are 14 bytes long, and the new one has a quote that ends the JSON string
        // after "mother". The digest is computed by the program's own code from the changed
        // content, so it has to come after the replacement; comparing digests then finds nothing
        // wrong.
        const std::string digest
            = SharedWordList::from_content(version, SharedWordList::Record(content))->digest();
        sqlite3_prepare_v2(database,
                           "UPDATE word_lists SET content = ?1, digest = ?2 WHERE id = ?3", -1,
                           &row, nullptr);
        sqlite3_bind_blob(row, 1, content.data(), static_cast<int>(content.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 2, digest.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(row, 3, id);
        ASSERT_EQ(sqlite3_step(row), SQLITE_DONE);
        sqlite3_finalize(row);
        sqlite3_close(database);
    }
    // Both numbers are taken before the program opens the damaged file, as the state that the
    // refused saves further down have to leave.
    const std::int64_t saved_rows = query_number(path, "SELECT count(*) FROM words");
    const std::int64_t saved_answers
        = query_number(path, "SELECT sum(attempts_correct) FROM users");

    const std::shared_ptr<User> ann = reload().find_user("Ann");
    ASSERT_TRUE(ann);
    // Reading the stores succeeds here, whereas a list changed under its old digest is refused at
    // this very step, as in "a shipped list changed" above.
    Dictionaries& stores = *ann->dictionaries;
    std::vector<std::string> refused;
    // The list to damage was found by its text and not by its name, so both lists are searched for
    // the word.
    for (WordList* list : {&stores.high_priority_words, &stores.low_priority_words}) {
        list->data.for_each_word([&](std::string_view word, const WordEntry& entry) {
            // A definition that does not parse comes out as std::invalid_argument here; it is the
            // save below that turns it into a DamagedSaveFileError.
            try {
                static_cast<void>(entry.definitions());
            } catch (const std::invalid_argument&) {
                refused.emplace_back(word);
            }
        });
    }
    // Exactly one: the other definitions in both lists still parse, and refused[0] exists for the
    // lines below.
    ASSERT_EQ(refused.size(), 1U);
    WordList& holder = stores.high_priority_words.data.contains(refused[0])
        ? stores.high_priority_words
        : stores.low_priority_words;
    EXPECT_THROW(holder.data.find(refused[0])->definitions(), std::invalid_argument)
        << "refused again, not taken as parsed";

    // The word answered, as the answer check applies it: the save of the answer writes it.
    Session session;
    // This must not throw: the broken definitions come along with the record, and the refusal is
    // due only at the save that has to write them.
    stores.add_word_to_vocab(refused[0], holder.data.record(refused[0]), constants::CORRECT,
                             session);
    EXPECT_THROW(ann->increment_attempts_correct(), DamagedSaveFileError);
    // The volume has nothing to do with the broken word, so what is refused by now is the whole
    // file and not just that entry.
    EXPECT_THROW(ann->set_volume(0.2), DamagedSaveFileError) << "refused for good";
    home_save_file()->close();
    // The same file loaded without complaint before the failed save, so this refusal too comes
    // from what was found then and not from the load itself.
    EXPECT_THROW(load_save(*home_save_file()), DamagedSaveFileError);
    home_save_file()->close();
    // Had any part of the answer been saved, the sum would be one higher or a row for the word
    // would have been added; equal numbers show that the failed save left neither behind.
    EXPECT_EQ(query_number(path, "SELECT count(*) FROM words"), saved_rows);
    EXPECT_EQ(query_number(path, "SELECT sum(attempts_correct) FROM users"), saved_answers);
}
