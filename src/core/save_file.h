#pragma once

#include "core/save_data.h"

#include <filesystem>
#include <optional>
#include <string>

class User;
class Dictionaries;

// The save file: one SQLite database holding every learner. Each operation is one transaction,
// so a crash or a full disk leaves the file as it was before or after it, never between. A file
// that is not a save file of ours is never written to. Throws SaveFileError.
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

    // Closes the cached connection, so the next operation opens the file afresh.
    static void close();
};
