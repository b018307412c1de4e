// Files that a crash, a full disk or another process left behind or holds: each opens with every
// save it holds, or is left to its owner, and nothing of it is lost or taken for another file's.
#include "core/damaged_save_file_error.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "save_data_dump.h"
#include "save_file_helpers.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::uint32_t big_endian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t index = at; index < at + 4; ++index)
        value = value << 8 | static_cast<unsigned char>(bytes[index]);
    return value;
}
} // namespace

TEST_F(SaveFileTest, AFileCutShortByACheckpointThatWasInterruptedOpensWithEverySave)
{
    const fs::path path = get_savefile_path();
    const fs::path log = path.string() + "-wal";
    std::string file;
    std::string log_bytes;
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        home_save_file()->close();
        // Enough to make the file grow, which the first page's header then counts.
        for (int number = 0; number < 3000; ++number)
            ann.dictionaries->add_word_to_vocab_manually("Word" + std::to_string(number), {});
        ann.save_progress();
        file = read_bytes(path);
        log_bytes = read_bytes(log);
    }
    home_save_file()->close();
    // A checkpoint copies the log's pages into the file in page order, the first page with the
    // header that counts them all first. Killed (or out of disk) after that page, the file is
    // shorter than its header says; the log still holds every page.
    const std::uint32_t page_size = big_endian(log_bytes, 8);
    std::optional<std::string> first_page;
    for (std::size_t frame = 32; frame + 24 + page_size <= log_bytes.size();
         frame += 24 + page_size) {
        if (big_endian(log_bytes, frame) == 1)
            first_page = log_bytes.substr(frame + 24, page_size);
    }
    ASSERT_TRUE(first_page);
    file.replace(0, page_size, *first_page);
    ASSERT_EQ(big_endian(file, 24), big_endian(file, 92)) << "the header's page count is valid";
    ASSERT_LT(file.size(), std::size_t(page_size) * big_endian(file, 28));
    write_bytes(path, file);
    write_bytes(log, log_bytes);
    fs::remove(path.string() + "-shm");

    SaveData data = reload();
    EXPECT_EQ(data.find_user("Ann")->dictionaries->vocabulary.size(), 3000U);
    home_save_file()->close();
    EXPECT_EQ(reload().find_user("Ann")->dictionaries->vocabulary.size(), 3000U);
}

TEST_F(SaveFileTest, ANewFileTakesNothingFromTheJournalsOfAFileThatIsGone)
{
    const fs::path path = get_savefile_path();
    const fs::path log = path.string() + "-wal";
    const fs::path index = path.string() + "-shm";
    std::string log_bytes;
    std::string index_bytes;
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        home_save_file()->close();
        ann.set_volume(0.9);
        log_bytes = read_bytes(log);
        index_bytes = read_bytes(index);
    }
    home_save_file()->close();
    // A crash left the journals; the learner then deleted the file by hand to start afresh.
    fs::remove(path);
    write_bytes(log, log_bytes);
    write_bytes(index, index_bytes);

    LogCapture captured;
    User bob(home_save_file(), "Bob", false, "owl.png");
    bob.set_volume(0.1);
    home_save_file()->close();
    SaveData data = reload();
    EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Bob"}));
    EXPECT_EQ(data.find_user("Bob")->volume, 0.1);

    // Kept aside, never deleted.
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".orphaned-") == std::string::npos)
            continue;
        aside.push_back(name.substr(0, name.find(".orphaned-")));
        EXPECT_EQ(read_bytes(entry.path()),
                  name.starts_with("savefile-wal") ? log_bytes : index_bytes);
        EXPECT_TRUE(
            captured.contains("Moved the journal " + (path.parent_path() / aside.back()).string()
                              + " of a save file that is gone aside to " + entry.path().string()));
    }
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(aside, (std::vector<std::string> {"savefile-shm", "savefile-wal"}));
}

TEST_F(SaveFileTest, WhileAnotherProcessHasTheFileNothingOfThisOneReachesIt)
{
    const fs::path path = get_savefile_path();
    for (const bool file_exists : {false, true}) {
        SCOPED_TRACE(file_exists ? "file exists" : "no file yet");
        home_save_file()->close();
        int told[2];
        int hold[2];
        ASSERT_EQ(pipe(told), 0);
        ASSERT_EQ(pipe(hold), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(hold[1]);
            close(told[0]);
            std::string why;
            SaveFile other(path);
            const bool locked = other.lock(why) == SaveFileLock::Result::Acquired;
            if (write(told[1], locked ? "y" : "n", 1) != 1)
                _exit(2);
            char ignored;
            const ssize_t end = read(hold[0], &ignored, 1); // until the parent lets go
            _exit(end < 0 ? 2 : 0);
        }
        char answer = 0;
        ASSERT_EQ(read(told[0], &answer, 1), 1);
        ASSERT_EQ(answer, 'y');
        const std::string before = file_exists ? read_bytes(path) : "";

        std::string why;
        EXPECT_EQ(home_save_file()->lock(why), SaveFileLock::Result::HeldElsewhere);
        EXPECT_THROW(User(home_save_file(), "Cid", false, "fox.png"), SaveFileError);
        if (file_exists) {
            EXPECT_THROW(load_save(*home_save_file()), SaveFileError);
        }
        EXPECT_EQ(file_exists ? read_bytes(path) : "", before);
        EXPECT_EQ(fs::exists(path), file_exists);

        close(hold[1]);
        waitpid(child, nullptr, 0);
        close(told[0]);
        close(told[1]);
        close(hold[0]);
        User(home_save_file(), "Learner " + std::to_string(file_exists), false, "fox.png");
    }
    EXPECT_EQ(reload().user_names(), (std::vector<std::string> {"Learner 0", "Learner 1"}));
}

// An older file that a kill left with changes in its write-ahead log: the step reads them with
// the file and folds the log into the old file before the new one takes its place, so the log is
// never applied to the new file.
TEST_F(SaveFileTest, AnOlderFileWithChangesInItsLogIsBroughtUpToDateWithThem)
{
    const fs::path path = get_savefile_path();
    const fs::path log = path.string() + "-wal";
    fs::copy_file(QUILLBY_FIXTURES_DIR "/save_files/schema_2_two_learners.savefile", path);
    std::string file;
    std::string log_bytes;
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database,
                               "PRAGMA journal_mode = WAL; "
                               "UPDATE users SET attempts_correct = 7 WHERE name = 'Ann'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // As a kill leaves them: the change only in the log.
        file = read_bytes(path);
        log_bytes = read_bytes(log);
        sqlite3_close(database);
    }
    ASSERT_FALSE(log_bytes.empty());
    write_bytes(path, file);
    write_bytes(log, log_bytes);
    fs::remove(path.string() + "-shm");

    nlohmann::ordered_json expected = nlohmann::ordered_json::parse(
        std::ifstream(QUILLBY_FIXTURES_DIR "/save_files/schema_2_two_learners.json"));
    ASSERT_EQ(expected["users"][0]["name"], "Ann");
    expected["users"][0]["attempts_correct"] = 7;
    EXPECT_EQ(dump_save_data(reload()), expected);
    home_save_file()->close();
    EXPECT_EQ(query_number(path, "PRAGMA user_version"), 4);
    EXPECT_EQ(query_number(path, "SELECT attempts_correct FROM users WHERE name = 'Ann'"), 7);
    EXPECT_EQ(dump_save_data(reload()), expected);
}

TEST_F(SaveFileTest, AStepOfTheSchemaThatCannotFinishLeavesTheOlderFileAsItWas)
{
    const fs::path path = get_savefile_path();
    copy_first_release_file(path);
    const std::string bytes = read_bytes(path);
    {
        // The new file that the step writes beside the older one does not fit.
        FileSizeLimit full_disk(8 * 1024);
        try {
            load_save(*home_save_file());
            ADD_FAILURE() << "the step finished";
        } catch (const DamagedSaveFileError& error) {
            ADD_FAILURE() << "refused as damaged: " << error.what();
        } catch (const SaveFileError&) { }
    }
    home_save_file()->close();
    EXPECT_EQ(read_bytes(path), bytes);
    EXPECT_FALSE(fs::exists(path.string() + ".new")) << "the half-written file is removed";
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(
        std::ifstream(QUILLBY_FIXTURES_DIR "/save_files/schema_1_two_learners.json"));
    EXPECT_EQ(dump_save_data(reload()), expected);
}
