#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_schema.h"
#include "core/user.h"
#include "save_data_dump.h"
#include "save_file_helpers.h"
#include "support/temp_home.h"

#include <cctype>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct Child
{
    pid_t pid;
    int output;
};

Child start_saving(const char* mode = nullptr)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        execl(QUILLBY_SAVE_LOOP_CHILD, QUILLBY_SAVE_LOOP_CHILD, QUILLBY_FIXTURES_DIR "/word_lists",
              mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    return {pid, pipe_ends[0]};
}

// Lines the child writes: "ready", then one number per completed save (and in closing mode
// "closing" and "closed"). Reads until `saves` numbers have come (all there are, for a negative
// count), or the line `until`, or the end of the pipe.
std::vector<std::string> read_lines(int output, std::string& pending, int saves,
                                    const std::string& until = "")
{
    std::vector<std::string> lines;
    int seen = 0;
    char buffer[4096];
    for (;;) {
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (lines.back() == until)
                return lines;
            if (std::isdigit(static_cast<unsigned char>(lines.back()[0])) && ++seen == saves)
                return lines;
        }
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count <= 0)
            return lines;
        pending.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string integrity_of(const fs::path& path)
{
    sqlite3* database = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr);
        result = sqlite3_step(statement) == SQLITE_ROW
            ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
            : sqlite3_errmsg(database);
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return result;
}
} // namespace

TEST(SaveCrash, KilledInTheMiddleOfSavesTheFileHoldsTheLastCompletedSave)
{
    TempHome home;
    const fs::path path = get_savefile_path();
    std::mt19937 random(20261218);
    int completed = 0; // saves known to be in the file
    bool created = false;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child = start_saving();
        std::string pending;
        std::vector<std::string> lines;
        // Every other round dies at a random moment from its start (reading, creating); the
        // others after a few saves, wherever the next one has got to.
        if (round % 2 == 0)
            lines = read_lines(child.output, pending,
                               std::uniform_int_distribution<int>(1, 6)(random));
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, round % 2 == 0 ? 3000 : 30000)(random)));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        for (const std::string& line : read_lines(child.output, pending, -1))
            lines.push_back(line);
        close(child.output);
        int reported = completed;
        for (const std::string& line : lines) {
            if (line == "ready")
                created = true;
            else
                reported = std::stoi(line);
        }

        if (!fs::exists(path)) {
            ASSERT_FALSE(created) << "the save file disappeared";
            continue;
        }
        created = true;
        ASSERT_EQ(integrity_of(path), "ok");
        std::optional<SaveData> data = load_save(*home_save_file());
        ASSERT_TRUE(data);
        ASSERT_EQ(data->user_names(), (std::vector<std::string> {"Crash"}));
        User& saved = *data->find_user("Crash");
        // Killed after a commit and before telling, the file is one save ahead.
        const int in_file = saved.attempts_correct;
        ASSERT_TRUE(in_file == reported || in_file == reported + 1)
            << in_file << " in the file, " << reported << " reported";
        const WordStore& vocabulary = saved.dictionaries->vocabulary;
        ASSERT_EQ(vocabulary.size(), static_cast<std::size_t>(in_file));
        for (int save = 1; save <= in_file; ++save) {
            const auto entry = vocabulary.find("Word" + std::to_string(save));
            ASSERT_TRUE(entry) << save;
            if (save > in_file - 50) {
                ASSERT_EQ(entry->times_to_spell(), in_file) << save;
            }
        }
        completed = in_file;
        home_save_file()->close();
    }
    EXPECT_GT(completed, 200) << "too few saves happened to test much";
}

namespace {
std::uint32_t big_endian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
        | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// Whether the file is shorter than the pages its header counts, as a checkpoint that was cut
// off leaves it.
bool cut_short(const fs::path& path)
{
    unsigned char header[100] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    const std::uint32_t page_size
        = header[16] == 0 && header[17] == 1 ? 65536 : (header[16] << 8 | header[17]);
    return big_endian(&header[24]) == big_endian(&header[92])
        && fs::file_size(path) < std::uintmax_t(page_size) * big_endian(&header[28]);
}
} // namespace

// At the end of a run the write-ahead log is written back into the file. Killed during that, or
// out of disk, the file is left shorter than its header says, with the log beside it holding
// every page: the next start reads it all.
TEST(SaveCrash, KilledWhileTheFileIsClosedTheNextStartReadsEverySave)
{
    TempHome home;
    const fs::path path = get_savefile_path();
    std::mt19937 random(20261219);
    int left_cut_short = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new file each round: the log's pages make it grow as they are written back.
        fs::remove_all(path.parent_path());
        get_savefile_path();
        Child child = start_saving("closing");
        std::string pending;
        std::vector<std::string> lines = read_lines(child.output, pending, -1, "closing");
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(lines.back(), "closing");
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
        close(child.output);
        int completed = 0;
        for (const std::string& line : lines) {
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
                completed = std::stoi(line);
        }

        left_cut_short += cut_short(path);
        std::optional<SaveData> data = load_save(*home_save_file());
        ASSERT_TRUE(data);
        User& saved = *data->find_user("Crash");
        ASSERT_EQ(saved.attempts_correct, completed);
        ASSERT_EQ(saved.dictionaries->vocabulary.size(), std::size_t(completed) * 1500);
        home_save_file()->close();
        ASSERT_EQ(integrity_of(path), "ok");
    }
    std::cout << left_cut_short << " of 60 kills left the file shorter than its header says\n";
}

namespace {
// Read-write, as the program's start reads it: a rollback journal that a kill left during the
// rewrite into small pages is rolled back first, which a read-only connection cannot do.
int user_version_of(const fs::path& path)
{
    sqlite3* database = nullptr;
    int version = -1;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return version;
}

// The learners of the fixture file of the previous schema, Ann and Bob, and `copies` times
// both again under the names "Ann n" and "Bob n": enough rows for the schema step to take a
// while. Writes the file to `path` and returns what reading it must give.
nlohmann::ordered_json write_many_learners_of_the_previous_schema(const fs::path& path, int copies)
{
    const fs::path fixtures = QUILLBY_FIXTURES_DIR "/save_files";
    fs::copy_file(fixtures / "schema_2_two_learners.savefile", path);
    const std::string count = "WITH RECURSIVE copy (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM "
                              "copy WHERE n < "
        + std::to_string(copies) + ") ";
    run_sql(path,
            count
                + "INSERT INTO users SELECT id + 2 * n, name || ' ' || n, position + 2 * n, "
                  "generation, avatar, strict_spelling, attempts_correct, attempts_incorrect, "
                  "volume, only_from_vocabulary, high_priority_version, low_priority_version, "
                  "high_priority_size, low_priority_size, vocabulary_size, learned_words_size "
                  "FROM users, copy; "
                + count
                + "INSERT INTO words SELECT user_id + 2 * n, store, ordinal, word, definitions, "
                  "ame, times_to_spell, spelling FROM words, copy WHERE user_id <= 2;");
    nlohmann::ordered_json expected
        = nlohmann::ordered_json::parse(std::ifstream(fixtures / "schema_2_two_learners.json"));
    const nlohmann::ordered_json first = expected["users"];
    for (int copy = 1; copy <= copies; ++copy) {
        for (nlohmann::ordered_json learner : first) {
            learner["name"] = learner["name"].get<std::string>() + " " + std::to_string(copy);
            expected["users"].push_back(std::move(learner));
        }
    }
    return expected;
}
} // namespace

// The step that brings a file of the previous schema up to date, killed at any moment: until it
// commits, the file is the old one byte for byte; after, it is the new one; either reads the same
// learners, and the log beside it is the file's own, never set aside as another file's.
TEST(SaveCrash, KilledDuringTheSchemaStepTheFileReadsAsBefore)
{
    TempHome home;
    const fs::path path = get_savefile_path();
    const fs::path older = home.path() / "older.savefile";
    const nlohmann::ordered_json expected = write_many_learners_of_the_previous_schema(older, 60);
    const std::string older_bytes = read_bytes(older);
    std::mt19937 random(20261220);
    double opening_seconds = 0;
    int kept_older = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        home_save_file()->close();
        fs::remove_all(path.parent_path());
        get_savefile_path();
        write_bytes(path, older_bytes);
        // The first round opens without a kill and times it; the others are killed somewhere
        // in that time, from the start of the process to its end.
        const auto start = std::chrono::steady_clock::now();
        Child child = start_saving("opening");
        if (round == 0) {
            std::string pending;
            const std::vector<std::string> lines = read_lines(child.output, pending, -1, "opened");
            ASSERT_FALSE(lines.empty());
            ASSERT_EQ(lines.back(), "opened");
            opening_seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(
                std::uniform_real_distribution<double>(0, opening_seconds)(random)));
            kill(child.pid, SIGKILL);
        }
        waitpid(child.pid, nullptr, 0);
        close(child.output);

        const std::string bytes = read_bytes(path);
        const int version = user_version_of(path);
        if (version == 2) {
            ++kept_older;
            ASSERT_EQ(bytes, older_bytes);
        } else {
            ASSERT_EQ(version, save_file::current_schema_version());
        }
        ASSERT_EQ(integrity_of(path), "ok");
        std::optional<SaveData> data = load_save(*home_save_file());
        ASSERT_TRUE(data);
        ASSERT_EQ(dump_save_data(*data), expected);
        for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path()))
            ASSERT_EQ(entry.path().string().find("orphaned"), std::string::npos);
    }
    std::cout << kept_older << " of 29 kills came before the step committed; opening took "
              << opening_seconds << " s\n";
}
