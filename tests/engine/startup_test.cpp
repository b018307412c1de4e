/*
 * Runs the start of the program in a temporary home, with a callback in the place of the window,
 * and checks when that callback runs, which status comes back and what is left on disk. A start
 * sets up the log and its folder, takes the instance lock, then the save file's lock, and only
 * then calls the window; a failure on the way gives status 1 and the callback is not called.
 * Several tests play the competing copy, with a lock object in this process or with a forked
 * child. The log is read back from the file to tell the reasons for a refusal apart.
 */
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/startup.h"
#include "platform/instance_lock.h"
#include "support/temp_home.h"

#include <fstream>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test runs in a temporary home and gets the default logger of before back afterwards.
class Startup : public testing::Test
{
protected:
    // The destructor body runs before the members are destroyed, so the logger is put back while
    // the temporary home still exists.
    ~Startup() override { spdlog::set_default_logger(previous_logger); }

    fs::path log_file() const { return home.path() / "state" / "Quillby" / "Quillby.log"; }
    fs::path lock_file() const { return home.path() / "state" / "Quillby" / "quillby.lock"; }

    std::string log() const
    {
        // Messages may still sit in the logger's buffer, so they are flushed before the file is
        // read.
        spdlog::default_logger()->flush();
        std::ifstream input(log_file());
        std::stringstream content;
        content << input.rdbuf();
        return content.str();
    }

    bool log_has(const std::string& level_and_message) const
    {
        // The line break at the end makes the message match up to its last character: a line that
        // goes on after the given text does not count.
        return log().find(": " + level_and_message + "\n") != std::string::npos;
    }

    TempHome home;
    std::shared_ptr<spdlog::logger> previous_logger = spdlog::default_logger();
};

constexpr const char* SECOND_INSTANCE
    = "[ERROR] Another instance of the program is already running.";

} // namespace

TEST_F(Startup, CreatesTheLogFolderAndKeepsAnExistingLog)
{
    EXPECT_EQ(configure_paths_and_loggers("Linux"), lock_file().string());
    EXPECT_TRUE(fs::is_regular_file(log_file()));
    EXPECT_EQ(fs::file_size(log_file()), 0U);

    // Written between two set-ups: it would be lost if the second one emptied the log instead of
    // appending to it.
    spdlog::debug("first run");
    configure_paths_and_loggers("Linux");
    spdlog::info("second run");
    EXPECT_TRUE(log_has("[DEBUG] first run"));
    EXPECT_TRUE(log_has("[INFO] second run"));
}

TEST_F(Startup, NormalRunHoldsTheLockAndDeletesItsFile)
{
    bool ran = false;
    const int status = run_program([&](const auto&) {
        ran = true;
        EXPECT_TRUE(fs::exists(lock_file()));
        // A second lock object is refused even within the same process, so no child is needed to
        // see that the lock is held.
        InstanceLock other(lock_file());
        EXPECT_EQ(other.acquire(), InstanceLock::Result::HeldElsewhere);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(lock_file()));
    EXPECT_FALSE(log_has(SECOND_INSTANCE));
}

TEST_F(Startup, SecondCopyIsRefusedAndLeavesTheFirstAlone)
{
    configure_paths_and_loggers("Linux");
    InstanceLock first(lock_file());
    ASSERT_EQ(first.acquire(), InstanceLock::Result::Acquired);

    // Two attempts, because the first refused start could have released or deleted the lock of the
    // running copy, and the second would then get through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool ran = false;
        EXPECT_EQ(run_program([&](const auto&) { ran = true; }), 1);
        EXPECT_FALSE(ran);
    }
    EXPECT_TRUE(log_has(SECOND_INSTANCE));
    EXPECT_TRUE(fs::exists(lock_file()));
    InstanceLock third(lock_file());
    EXPECT_EQ(third.acquire(), InstanceLock::Result::HeldElsewhere);
}

TEST_F(Startup, LockFileOfACopyThatDiedDoesNotBlock)
{
    configure_paths_and_loggers("Linux");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock dying(lock_file());
        // _exit runs no destructors, so the lock file stays behind as after a crash, while the
        // system drops the lock itself with the process.
        _exit(dying.acquire() == InstanceLock::Result::Acquired ? 0 : 1);
    }
    int child_status = 0;
    waitpid(child, &child_status, 0);
    ASSERT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);
    ASSERT_TRUE(fs::exists(lock_file())) << "the dead copy left its file";

    // The file alone must not block a start; what counts is whether a living process holds the
    // lock on it.
    EXPECT_EQ(run_program([](const auto&) {}), 0);
    EXPECT_FALSE(fs::exists(lock_file()));
}

TEST_F(Startup, ErrorEscapingTheWindowReleasesTheLock)
{
    const int status
        = run_program([](const auto&) { throw std::runtime_error("unreadable save file"); });
    EXPECT_NE(status, 0);
    EXPECT_FALSE(fs::exists(lock_file()));
    EXPECT_TRUE(log_has("[ERROR] The program stopped on an error: unreadable save file"));
    EXPECT_FALSE(log_has(SECOND_INSTANCE));

    // The missing file is not enough: taking the lock again shows that the failed run does not
    // hold it any more.
    InstanceLock next(lock_file());
    EXPECT_EQ(next.acquire(), InstanceLock::Result::Acquired);
}

TEST_F(Startup, NoLogFolderMeansNoStart)
{
    // A plain file stands where the state folder should be, so no folder can be created below it.
    std::ofstream(home.path() / "not-a-folder") << "x";
    setenv("XDG_STATE_HOME", (home.path() / "not-a-folder").c_str(), 1);
    bool ran = false;
    // Without a log folder there is no log to read, so the reason has to appear on standard error.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_program([&](const auto&) { ran = true; }), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_NE(error.find("Quillby cannot start: cannot create the log folder "
                         + (home.path() / "not-a-folder" / "Quillby").string()),
              std::string::npos)
        << error;
}

TEST_F(Startup, LockFileThatCannotBeOpenedMeansNoStart)
{
    // Creates the folder in which the next line puts a directory under the lock file's name.
    configure_paths_and_loggers("Linux");
    fs::create_directory(lock_file()); // opening a folder for writing fails, even for root
    bool ran = false;
    EXPECT_EQ(run_program([&](const auto&) { ran = true; }), 1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(
        log_has("[ERROR] Cannot open the lock file " + lock_file().string() + ": Is a directory"));
    EXPECT_FALSE(log_has(SECOND_INSTANCE));
}

TEST_F(Startup, OtherSystemsAreRefusedWithTheLogInTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is kept and set back before the
    // checks, or later tests would run in a folder that is soon removed.
    const fs::path working_folder = fs::current_path();
    fs::current_path(home.path());
    bool ran = false;
    EXPECT_EQ(run_program([&](const auto&) { ran = true; }, "Plan9"), 1);
    spdlog::default_logger()->flush();
    fs::current_path(working_folder);

    EXPECT_FALSE(ran);
    std::ifstream input(home.path() / "Quillby.log");
    std::string line;
    std::getline(input, line);
    EXPECT_TRUE(line.ends_with(": [ERROR] Unsupported operating system: Plan9")) << line;
    EXPECT_FALSE(fs::exists(home.path() / "quillby.lock"));
}

namespace {
// Whether another process can take the save file's lock right now. A lock of its own: the one
// this process holds is shared with a child that it forks.
bool save_file_lock_is_free()
{
    const pid_t child = fork();
    if (child == 0) {
        SaveFileLock other(get_savefile_path());
        _exit(other.acquire() == SaveFileLock::Result::Acquired ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or was killed counts as "not free", just like one that was refused.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

TEST_F(Startup, TheSaveFileIsLockedFromBeforeTheWindowUntilTheEnd)
{
    bool ran = false;
    EXPECT_EQ(run_program([&](const auto&) {
                  ran = true;
                  EXPECT_FALSE(save_file_lock_is_free());
              }),
              0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(save_file_lock_is_free());

    // Another process holding the save file refuses this start, whatever lock file it has.
    int told[2];
    // Two pipes steer the holder. Through told it reports with one byte whether it has the lock;
    // through hold it waits, since its read ends only when this process closes the writing end.
    int hold[2];
    ASSERT_EQ(pipe(told), 0);
    ASSERT_EQ(pipe(hold), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(told[0]);
        // The child has to close its own copy of the writing end, or its read would never see the
        // end of the pipe.
        close(hold[1]);
        std::string why;
        SaveFile other(get_savefile_path());
        const bool locked = other.lock(why) == SaveFileLock::Result::Acquired;
        char ignored;
        // The read returns 0 once the pipe is closed, which is the normal way out; only a negative
        // result is an error.
        if (write(told[1], locked ? "y" : "n", 1) != 1 || read(hold[0], &ignored, 1) < 0)
            _exit(2);
        _exit(0);
    }
    // With this end closed, a child that dies before reporting makes the read below return 0
    // instead of blocking for good.
    close(told[1]);
    close(hold[0]);
    char answer = 0;
    ASSERT_EQ(read(told[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    ran = false;
    EXPECT_EQ(run_program([&](const auto&) { ran = true; }), 1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log_has(SECOND_INSTANCE));
    EXPECT_FALSE(fs::exists(lock_file())) << "its own lock file is gone with it";
    // Closing comes before waiting: the holder stays in its read until this end is gone, and
    // waitpid would not return.
    close(hold[1]);
    waitpid(holder, nullptr, 0);
    close(told[0]);
}
