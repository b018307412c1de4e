#include "platform/instance_lock.h"

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include "platform/windows_error.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

InstanceLock::InstanceLock(fs::path file)
    : file(std::move(file))
{ }

InstanceLock::~InstanceLock()
{
    release();
}

#if defined(_WIN32)

InstanceLock::Result InstanceLock::acquire()
{
    HANDLE opened = CreateFileW(file.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        error_text = windows_error_message(GetLastError());
        return Result::CannotOpen;
    }
    OVERLAPPED first_byte {};
    if (!LockFileEx(opened, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &first_byte)) {
        CloseHandle(opened);
        return Result::HeldElsewhere;
    }
    handle = opened;
    return Result::Acquired;
}

void InstanceLock::release()
{
    if (!handle)
        return;
    OVERLAPPED first_byte {};
    UnlockFileEx(handle, 0, 1, 0, &first_byte);
    CloseHandle(handle);
    handle = nullptr;
    DeleteFileW(file.c_str());
}

#else

InstanceLock::Result InstanceLock::acquire()
{
    // A copy that is closing deletes the file while it still holds the lock; a lock taken on
    // that deleted file guards nothing, so try again on the file now at the path.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (opened < 0) {
            error_text = std::strerror(errno);
            return Result::CannotOpen;
        }
        if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
            ::close(opened);
            return Result::HeldElsewhere;
        }
        struct stat held
        {
        }, at_path {};
        if (fstat(opened, &held) == 0 && stat(file.c_str(), &at_path) == 0
            && held.st_dev == at_path.st_dev && held.st_ino == at_path.st_ino) {
            descriptor = opened;
            return Result::Acquired;
        }
        ::close(opened);
    }
    error_text = "the lock file keeps being replaced";
    return Result::CannotOpen;
}

void InstanceLock::release()
{
    if (descriptor < 0)
        return;
    // Deleted before the lock goes, so no other copy can lock this file after we let it go.
    std::error_code ignored;
    fs::remove(file, ignored);
    flock(descriptor, LOCK_UN);
    ::close(descriptor);
    descriptor = -1;
}

#endif
