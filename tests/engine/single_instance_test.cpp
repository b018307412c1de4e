/*
 * Spawns the built program as real processes in one temporary home and checks how a further start
 * is refused and how a start without a display ends. The fixture keeps the ids of its copies,
 * polls for their exit and counts lines in the log they write, which is how a test learns what
 * another process has done. A test waits for a log line of the running copy before it starts the
 * next, then compares exit status, log, lock file or socket. Variables set here with setenv reach
 * a copy because it is given this process's environment when spawned.
 */
#include "support/temp_home.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Real copies of the built program, in the test's temporary home, drawing offscreen.
class Copies : public testing::Test
{
protected:
    // Ends the copies a test left running. This body runs before the members are destroyed, so no
    // copy outlives the temporary home it works in.
    ~Copies() override
    {
        for (const pid_t copy : running) {
            kill(copy, SIGKILL);
            waitpid(copy, nullptr, 0);
        }
    }

    // Returns as soon as the process is spawned, not when the program is up; callers wait for a
    // log line for that. The platform is set in the test's own environment and so is set anew by
    // each call.
    pid_t start(const char* platform = "offscreen")
    {
        setenv("QT_QPA_PLATFORM", platform, 1);
        // The argument list of posix_spawn takes pointers to non-const char, so the path is copied
        // into a writable array.
        char program[] = QUILLBY_EXECUTABLE;
        char* arguments[] = {program, nullptr};
        pid_t copy = 0;
        EXPECT_EQ(posix_spawn(&copy, program, nullptr, nullptr, arguments, environ), 0);
        running.push_back(copy);
        return copy;
    }

    // The exit status, or nothing while it still runs after the wait.
    std::optional<int> exit_status(pid_t copy, std::chrono::seconds wait = 60s)
    {
        for (auto waited = 0ms; waited < wait; waited += 50ms) {
            int status = 0;
            if (waitpid(copy, &status, WNOHANG) == copy) {
                // The id has been reaped and the system may give it to another process, so it must
                // leave the list before the destructor kills what is in it.
                std::erase(running, copy);
                // A death by signal is reported as 128 plus its number: an abort, signal 6, gives
                // 134 and cannot be taken for an exit with status 1.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    // SIGKILL cannot be caught, so the copy gets no chance to clean up its lock file or socket.
    // Waiting for it here means that the process is gone before the test goes on.
    void kill_copy(pid_t copy)
    {
        kill(copy, SIGKILL);
        waitpid(copy, nullptr, 0);
        std::erase(running, copy);
    }

    // Counts occurrences of the text, not whole lines. A log that does not exist yet reads as
    // empty and gives 0, so this can be called while a copy is still starting.
    std::size_t log_count(const std::string& text, const fs::path& state = "state") const
    {
        std::ifstream input(home.path() / state / "Quillby" / "Quillby.log");
        std::stringstream content;
        content << input.rdbuf();
        const std::string log = content.str();
        std::size_t count = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    // Waits until the log holds `count` lines with the text.
    bool wait_for_log(const std::string& text, std::size_t count)
    {
        for (auto waited = 0ms; waited < 60s; waited += 50ms) {
            // At least, not exactly: the count covers earlier copies that wrote to the same log,
            // so a test waiting for its second copy asks for 2.
            if (log_count(text) >= count)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // Waits until the log shows `count` started windows; the lock is taken before that line.
    bool wait_for_started(std::size_t count)
    {
        return wait_for_log(": [DEBUG] Initializing top level window\n", count);
    }

    fs::path lock_file() const { return home.path() / "state" / "Quillby" / "quillby.lock"; }

    TempHome home;
    std::vector<pid_t> running;
};

} // namespace

TEST_F(Copies, SecondAndThirdStartAreRefusedAndALeftOverLockFileIsNot)
{
    const pid_t first = start();
    ASSERT_TRUE(wait_for_started(1));
    ASSERT_TRUE(fs::exists(lock_file()));
    struct stat before
    { };
    ASSERT_EQ(stat(lock_file().c_str(), &before), 0);

    for (int refused = 1; refused <= 2; ++refused) {
        EXPECT_EQ(exit_status(start()), 1);
        // The count grows by one per refusal, 1 and then 2, so each refused start must log the
        // error exactly once.
        EXPECT_EQ(log_count(": [ERROR] Another instance of the program is already running.\n"),
                  static_cast<std::size_t>(refused));
    }
    EXPECT_EQ(exit_status(first, 0s), std::nullopt) << "the first copy keeps running";
    struct stat after
    { };
    ASSERT_EQ(stat(lock_file().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the lock file is the first copy's";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "and was not written to";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);

    kill_copy(first);
    ASSERT_TRUE(fs::exists(lock_file())) << "a killed copy leaves its lock file";
    const pid_t next = start();
    EXPECT_TRUE(wait_for_started(2));
    EXPECT_EQ(exit_status(next, 1s), std::nullopt) << "the next copy runs";
}

TEST_F(Copies, ASecondStartBringsTheRunningWindowForwardEvenAfterACopyWasKilled)
{
    const std::string listening = ": [DEBUG] Listening for a second start on ";
    const std::string raised = ": [INFO] A second start asked for the window: it is shown and "
                               "raised\n";
    const pid_t first = start();
    // The socket is what a second start uses to reach this copy, so the test waits for the
    // listening line rather than the one about the window.
    ASSERT_TRUE(wait_for_log(listening, 1));
    EXPECT_EQ(exit_status(start()), 1) << "the refusal stays";
    EXPECT_EQ(log_count(": [ERROR] Another instance of the program is already running.\n"), 1U);
    EXPECT_TRUE(wait_for_log(raised, 1)) << "the running copy was asked";
    EXPECT_EQ(exit_status(first, 0s), std::nullopt);

    // A killed copy leaves its socket behind; the next copy takes the name over.
    kill_copy(first);
    const fs::path socket = home.path() / "state" / "Quillby" / "quillby.socket";
    ASSERT_TRUE(fs::is_socket(socket));
    EXPECT_EQ(fs::status(socket).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none)
        << "only the user may connect";
    const pid_t next = start();
    ASSERT_TRUE(wait_for_log(listening, 2));
    EXPECT_EQ(exit_status(start()), 1);
    EXPECT_TRUE(wait_for_log(raised, 2));
    EXPECT_EQ(log_count(": [ERROR] A second start cannot reach this window"), 0U);
    EXPECT_EQ(exit_status(next, 0s), std::nullopt);
}

TEST_F(Copies, ACopyWithAnotherStateFolderIsRefusedByTheSaveFilesLock)
{
    // Started before XDG_STATE_HOME changes below, so this copy keeps its log and lock in the
    // first state folder.
    const pid_t first = start();
    ASSERT_TRUE(wait_for_started(1));
    // Its own log and lock file, the same save file.
    setenv("XDG_STATE_HOME", (home.path() / "other-state").c_str(), 1);
    EXPECT_EQ(exit_status(start()), 1);
    EXPECT_EQ(
        log_count(": [ERROR] Another instance of the program is already running.\n", "other-state"),
        1U);
    EXPECT_EQ(log_count(": [DEBUG] Initializing top level window\n", "other-state"), 0U)
        << "refused before the window is built";
    EXPECT_EQ(exit_status(first, 0s), std::nullopt) << "the first copy keeps running";
}

TEST_F(Copies, WithoutADisplayTheStartEndsWithStatusOneAndALogLineNotACoreDump)
{
    setenv("DISPLAY", ":65000", 1);
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(exit_status(start("xcb")), 1) << "status 1, not the signal of an abort";
    EXPECT_EQ(log_count("could not connect to display"), 1U);
    EXPECT_EQ(log_count(": [CRITICAL] "), 1U) << "Qt's reason";

    // The default argument puts the platform back to offscreen, so this start needs no display
    // although DISPLAY still names the unreachable one.
    const pid_t next = start();
    EXPECT_TRUE(wait_for_started(1));
    EXPECT_EQ(exit_status(next, 1s), std::nullopt) << "the next start runs";
}
