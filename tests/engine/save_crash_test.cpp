#include "core/save_file.h"
#include "core/user.h"
#include "support/temp_home.h"
#include "util/load_save.h"

#include <csignal>
#include <gtest/gtest.h>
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

Child start_saving()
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
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    return {pid, pipe_ends[0]};
}

// Lines the child writes: "ready", then one number per completed save. Reads until `saves`
// numbers have come (all there are, for a negative count) or the pipe ends.
std::vector<std::string> read_lines(int output, std::string& pending, int saves)
{
    std::vector<std::string> lines;
    int seen = 0;
    char buffer[4096];
    for (;;) {
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (lines.back() != "ready" && ++seen == saves)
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
            if (line != "ready")
                reported = std::stoi(line);
            else
                created = true;
        }

        if (!fs::exists(path)) {
            ASSERT_FALSE(created) << "the save file disappeared";
            continue;
        }
        created = true;
        ASSERT_EQ(integrity_of(path), "ok");
        std::optional<SaveData> data = load_save();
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
        SaveFile::close();
    }
    EXPECT_GT(completed, 200) << "too few saves happened to test much";
}
