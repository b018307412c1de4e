#pragma once

#include "core/save_data.h"
#include "core/save_file_lock.h"

#include <filesystem>
#include <optional>
#include <string>

class User;
class Dictionaries;

// The save file: one SQLite database holding every learner. Each operation is one transaction,
// so a crash or a full disk leaves the file as it was before or after it, never between. While
// the process uses the file it holds a lock on it that keeps other copies of the program away. A
// file that is not a save file of ours, or breaks its rules, is refused with DamagedSaveFileError
// and never written to; any other failure throws SaveFileError. On a read-only medium the
// learners load and every save throws SaveFileError.
class SaveFile
{
public:
    // Nothing when the file does not exist.
    static std::optional<SaveData> load(const std::filesystem::path& path);

    // Puts the learner's record under its name (in place, or at the end) and names it the last
    // user, writing only what changed since this object's last save. Creates the file when it
    // does not exist and returns whether it did.
    static bool save(const std::filesystem::path& path, User& user);

    // Moves the learner's record to `new_name` at the end of the order, names it the last user
    // and renames the object. Returns false, changing nothing, when the file lacks the learner.
    static bool rename(const std::filesystem::path& path, User& user, const std::string& new_name);

    // Takes the lock on the save file at `path` now, before any operation needs it, and keeps
    // it until close(). HeldElsewhere when another copy of the program has the file; `error`
    // then says why.
    static SaveFileLock::Result lock(const std::filesystem::path& path, std::string& error);

    // Closes the cached connection and lets go of the lock, so the next operation opens the file
    // afresh.
    static void close();
};
