#pragma once

#include <filesystem>
#include <string>

// The single-instance lock: an exclusive, non-blocking lock on the lock file (the whole file
// with flock on POSIX systems, its first byte on Windows). The system drops the lock when the
// process ends, so a file left behind by a killed copy never blocks a start. The file itself
// never has content; only the lock on it counts.
class InstanceLock
{
public:
    enum class Result { Acquired, HeldElsewhere, CannotOpen };

    explicit InstanceLock(std::filesystem::path file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // A refused lock leaves the file exactly as it was: it belongs to the running copy.
    Result acquire();
    // Deletes the lock file and drops the lock; nothing happens when it is not held.
    void release();

    // Why the file could not be opened, after CannotOpen.
    const std::string& error() const { return error_text; }

private:
    std::filesystem::path file;
    std::string error_text;
#if defined(_WIN32)
    void* handle = nullptr;
#else
    int descriptor = -1;
#endif
};
