/*
 * Checks the single-instance lock between real processes. LockHolder starts a helper program on a
 * lock file with its output tied to a pipe, so reading the first line both tells the outcome and
 * waits until the helper has tried the lock. The first two tests put an InstanceLock in this
 * process on one side and a LockHolder on the other, then look at the lock file itself. The last
 * one needs no helper, as it only provokes a failure to open.
 */
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/windows_error.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// lock_holder started as another process on a lock file; its first line of output says
// whether it took the lock.
class LockHolder
{
public:
    explicit LockHolder(const fs::path& lock_file)
    {
        // The TRUE makes both pipe ends inheritable; the helper needs that for the end it writes
        // to.
        SECURITY_ATTRIBUTES inherited {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE write_end = nullptr;
        if (!CreatePipe(&read_end, &write_end, &inherited, 0))
            return;
        // Takes the read end out of inheritance again, so that only this process holds it.
        SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = write_end;
        startup.hStdError = write_end;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        const fs::path program = platform::executable_folder() / QUILLBY_LOCK_HOLDER;
        // The quotes keep a path with spaces in one argument. CreateProcessW may write into the
        // command line, so it needs a changeable buffer and not a literal.
        std::wstring command = L"\"" + program.wstring() + L"\" \"" + lock_file.wstring() + L"\"";
        PROCESS_INFORMATION started {};
        if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           nullptr, &startup, &started)) {
            process = started.hProcess;
            CloseHandle(started.hThread);
        }
        // This copy has to go: while any write end is open, ReadFile sees no end of the pipe, and
        // first_line() would wait forever for a helper that ended without a newline.
        CloseHandle(write_end);
    }

    ~LockHolder()
    {
        kill();
        CloseHandle(read_end);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // The first line the holder wrote; empty when it wrote none.
    std::string first_line()
    {
        std::string line;
        char next = 0;
        DWORD got = 0;
        // Blocks until the helper writes or ends. Reading single bytes stops exactly at the
        // newline, and the '\r' that text mode puts before it is dropped.
        while (ReadFile(read_end, &next, 1, &got, nullptr) && got == 1 && next != '\n') {
            if (next != '\r')
                line += next;
        }
        return line;
    }

    // Waits for the holder to end by itself and returns its status.
    DWORD exit_status()
    {
        // Stays the answer if the helper is still running after 30 seconds, and so differs from
        // the status 1 a refused start gives.
        DWORD status = STILL_ACTIVE;
        if (WaitForSingleObject(process, 30000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process, &status);
        return status;
    }

    // Ends the holder at once, as the system ends a copy that crashed.
    void kill()
    {
        if (!process)
            return;
        TerminateProcess(process, 9);
        // TerminateProcess only begins the end. The wait lets the checks that follow rely on the
        // process being gone.
        WaitForSingleObject(process, 30000);
        CloseHandle(process);
        // Makes a second call do nothing, as when the destructor follows an explicit kill().
        process = nullptr;
    }

    bool started() const { return process != nullptr; }

private:
    HANDLE process = nullptr;
    HANDLE read_end = nullptr;
};

// Whether a handle of its own could lock the given byte of the file just now.
bool byte_is_free(const fs::path& file, DWORD offset)
{
    // Shares reading, writing and deleting, so that the open does not fail merely because others
    // have the file open; such a failure would look like a locked byte.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED at {};
    at.Offset = offset;
    // Fails at once instead of waiting for the lock, and asks for one byte only, starting at the
    // offset.
    const bool locked
        = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
    if (locked)
        UnlockFileEx(handle, 0, 1, 0, &at);
    CloseHandle(handle);
    return locked;
}

} // namespace

TEST(InstanceLockWindows, AnotherProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    TempHome home;
    const fs::path lock_file = home.path() / "quillby.lock";
    InstanceLock first(lock_file);
    ASSERT_EQ(first.acquire(), InstanceLock::Result::Acquired);

    // Two starts in a row show that a refused copy does not loosen the lock for the next one.
    for (const char* start : {"second", "third"}) {
        LockHolder other(lock_file);
        ASSERT_TRUE(other.started());
        EXPECT_EQ(other.first_line(), "refused") << start;
        EXPECT_EQ(other.exit_status(), 1U) << start;
    }
    EXPECT_TRUE(fs::exists(lock_file));
    // Locking a byte does not write it: the range may lie past the end, so the file stays empty.
    EXPECT_EQ(fs::file_size(lock_file), 0U);

    first.release();
    EXPECT_FALSE(fs::exists(lock_file)) << "a copy that ends deletes its lock file";
}

TEST(InstanceLockWindows, TheLockIsOnTheFirstByteAndFreedWhenItsProcessIsKilled)
{
    TempHome home;
    const fs::path lock_file = home.path() / "quillby.lock";
    LockHolder first(lock_file);
    ASSERT_TRUE(first.started());
    // Also the point of synchronisation: once this line is read, the helper has the lock.
    ASSERT_EQ(first.first_line(), "held");

    InstanceLock second(lock_file);
    EXPECT_EQ(second.acquire(), InstanceLock::Result::HeldElsewhere);
    EXPECT_TRUE(fs::exists(lock_file)) << "a refused start leaves the running copy's file";
    EXPECT_FALSE(byte_is_free(lock_file, 0));
    EXPECT_TRUE(byte_is_free(lock_file, 1)) << "only byte 0 is locked";

    first.kill();
    EXPECT_TRUE(fs::exists(lock_file)) << "a killed copy cannot delete its file";
    EXPECT_TRUE(byte_is_free(lock_file, 0));
    InstanceLock after(lock_file);
    EXPECT_EQ(after.acquire(), InstanceLock::Result::Acquired)
        << "the file a killed copy left behind does not block the next start";
    after.release();
    EXPECT_FALSE(fs::exists(lock_file));
}

TEST(InstanceLockWindows, AFileThatCannotBeOpenedIsToldWithTheSystemsReason)
{
    TempHome home;
    // The folder is missing, not just the file, which is why the expected code is the one for a
    // path.
    InstanceLock lock(home.path() / "no such folder" / "quillby.lock");
    EXPECT_EQ(lock.acquire(), InstanceLock::Result::CannotOpen);
    EXPECT_FALSE(lock.error().empty());
    EXPECT_EQ(lock.error(), windows_error_message(ERROR_PATH_NOT_FOUND))
        << "the system's sentence for its code, not the C library's for that number";
}
