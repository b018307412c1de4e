#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

// Keeps every other process away from one save file while this one may read or write it: an
// exclusive advisory lock (flock) on the save file's folder, which guards the file before it
// exists, and on the file itself, which guards it under any other path. Each lock is taken on a
// descriptor of our own, which works on a read-only medium too; the system drops both when the
// process ends. The file's descriptor stays open while SQLite has the file open: closing any
// descriptor of a file drops the process's fcntl locks on it, SQLite's among them.
class SaveFileLock
{
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    explicit SaveFileLock(std::filesystem::path save_file);
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // Locks the folder, then the file at the path if there is one (again when it was replaced).
    // Unavailable when the folder cannot be opened, or the file is not a regular file.
    Result acquire();

    const std::filesystem::path& save_file() const { return path; }
    // The locked file's descriptor, open for reading; -1 before the file exists.
    int file_descriptor() const { return file; }
    // Why the last acquire failed.
    const std::string& error() const { return error_text; }

private:
    Result lock_file();
    void release_file();

    std::filesystem::path path;
    std::string error_text;
    int folder = -1;
    int file = -1;
    dev_t file_device = 0;
    ino_t file_inode = 0;
};
