/*
 * Takes non-blocking exclusive flock locks in two steps, first on the save file's folder, then on
 * the file itself. The folder lock, once taken, is kept until destruction, while the file lock is
 * checked against the path on each acquire and moved when another file stands there. A failed step
 * leaves its reason in error_text.
 */
#include "core/save_file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Non-blocking, so a named pipe or a device at the path never stops the opening.
constexpr int READ_ONLY = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
} // namespace

SaveFileLock::SaveFileLock(fs::path save_file)
    : path(std::move(save_file))
{ }

SaveFileLock::~SaveFileLock()
{
    release_file();
    if (folder >= 0)
        ::close(folder);
}

SaveFileLock::Result SaveFileLock::acquire()
{
    if (folder < 0) {
        // A bare name such as "save.db" has no parent path, so the current directory is locked.
        const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
        const int opened = ::open(parent.c_str(), READ_ONLY | O_DIRECTORY);
        if (opened < 0) {
            error_text = "its folder cannot be opened: " + std::string(std::strerror(errno));
            return Result::Unavailable;
        }
        if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
            // Read errno before close, which may overwrite it.
            const bool held = errno == EWOULDBLOCK;
            error_text = held ? "another copy of the program has it open"
                              : "its folder cannot be locked: " + std::string(std::strerror(errno));
            ::close(opened);
            return held ? Result::HeldElsewhere : Result::Unavailable;
        }
        // Stored only once locked, so a failed attempt starts afresh at the next call.
        folder = opened;
    }
    return lock_file();
}

SaveFileLock::Result SaveFileLock::lock_file()
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        // Nothing to lock yet; the folder lock keeps others from making one.
        release_file();
        return Result::Acquired;
    }
    // Device and inode identify the file: a replacement at the same path differs in them and is
    // locked anew.
    if (file >= 0 && status.st_dev == file_device && status.st_ino == file_inode)
        return Result::Acquired;
    release_file();
    const int opened = ::open(path.c_str(), READ_ONLY);
    if (opened < 0) {
        error_text = "cannot be opened for reading: " + std::string(std::strerror(errno));
        return Result::Unavailable;
    }
    struct stat held;
    // Checks the opened descriptor, since the path may name another file than stat saw; the
    // identity kept below comes from it too.
    if (fstat(opened, &held) != 0 || !S_ISREG(held.st_mode)) {
        error_text = "is not a regular file";
        ::close(opened);
        return Result::Unavailable;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        error_text = busy ? "another copy of the program has it open"
                          : "cannot be locked: " + std::string(std::strerror(errno));
        ::close(opened);
        return busy ? Result::HeldElsewhere : Result::Unavailable;
    }
    file = opened;
    file_device = held.st_dev;
    file_inode = held.st_ino;
    return Result::Acquired;
}

void SaveFileLock::release_file()
{
    if (file < 0)
        return;
    ::close(file);
    // Marks it closed, so a repeated call cannot close a reused descriptor number.
    file = -1;
}
