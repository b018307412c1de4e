#pragma once

#include "core/changed_entries.h"
#include "core/save_data.h"
#include "core/save_failures.h"
#include "core/save_file_lock.h"
#include "core/save_file_opening.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class User;

// The save file: one SQLite database holding every learner. Each operation is one transaction,
// so a crash or a full disk leaves the file as it was before or after it, never between. While
// the object uses the file it holds a lock on it that keeps other copies of the program away. A
// file that is not a save file of ours, or breaks its rules, is refused with DamagedSaveFileError
// and never written to by this object; any other failure throws SaveFileError. On a read-only
// medium the learners load and every save throws SaveFileError.
//
// One object is made at start and handed down to everything that reads or saves learners; it
// owns the connection, the lock, the memory of refused files, the entries changed since the last
// save and the reporter of failed saves. Made shared (learners keep it), never copied.
class SaveFile : public std::enable_shared_from_this<SaveFile>
{
public:
    explicit SaveFile(std::filesystem::path path);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::filesystem::path& path() const { return file_path; }

    // Everyone in the file, each learner holding this object; their stores are read on first
    // use. Nothing when the file does not exist.
    std::optional<SaveData> load();

    // Puts the learner's record under its name (in place, or at the end) and names it the last
    // user, writing only what changed since this object's last save. Creates the file when it
    // does not exist and returns whether it did.
    bool save(User& user);

    // Moves the learner's record to `new_name` at the end of the order, names it the last user
    // and renames the object. Returns false, changing nothing, when the file lacks the learner.
    bool rename(User& user, const std::string& new_name);

    // Takes the lock on the file now, before any operation needs it, and keeps it until close().
    // HeldElsewhere when another copy of the program has the file; `error` then says why.
    SaveFileLock::Result lock(std::string& error);

    // Closes the kept connection and lets go of the lock, so the next operation opens the file
    // afresh. Files refused stay refused.
    void close();

    // Where the learners' saves go when they fail (see SaveFailures).
    void install_reporter(SaveFailures::Reporter reporter);
    // Runs one save of a learner through the reporter.
    bool attempt(const std::function<void()>& save);
    // Whether a failed save has not been made good yet (see SaveFailures).
    bool progress_unsaved() const { return failures.progress_unsaved(); }

private:
    friend struct SaveFileAccess;

    std::filesystem::path file_path;
    save_file::SaveFileOpening opening;
    ChangedEntries changes;
    SaveFailures failures;
};
