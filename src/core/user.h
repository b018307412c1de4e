#pragma once

#include "core/lazy_dictionaries.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class SaveFile;

// One learner's profile and save-file record. Every operation that changes a field ends by
// saving the learner to its save file; the first save happens in the constructor. Shared by
// reference, never copied.
class User
{
public:
    // Reads both word lists and saves the new learner (as the last user) to `save_file`. Throws
    // WordListError when a word list cannot be read (nothing is saved then) and SaveFileError when
    // saving fails and `save_file` has no reporter.
    User(std::shared_ptr<SaveFile> save_file, std::string name, bool strict_spelling,
         std::optional<std::string> avatar = std::nullopt);
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    std::string name;
    std::string avatar;
    LazyDictionaries dictionaries;
    bool strict_spelling;
    int attempts_correct = 0;
    int attempts_incorrect = 0;
    double volume = 0.5;
    bool only_from_vocabulary = false;

    int total_attempts() const { return attempts_correct + attempts_incorrect; }

    void edit_username(const std::string& new_name);
    void edit_avatar(const std::string& new_avatar);
    void toggle_strict_spelling(bool state);
    void set_volume(double value);
    void toggle_only_from_vocabulary(bool state);
    void increment_attempts_correct();
    void increment_attempts_incorrect();
    static std::string pick_random_avatar();
    void save_progress();

    // Names, fields and store sizes: short enough for a log line.
    std::string to_string() const;

private:
    friend class SaveFile;
    friend struct SaveFileAccess;

    // Where this object's record was last written or read, so a save writes only what changed.
    struct StoredState
    {
        std::string file_id;
        std::int64_t row_id = 0;
        std::int64_t generation = 0;
        // Identity of each store as last written or read, in field order.
        std::array<std::uint64_t, 4> store_identities {};
    };

    struct Loaded
    { };
    User(Loaded, std::shared_ptr<SaveFile> save_file, std::string name,
         LazyDictionaries dictionaries);

    std::shared_ptr<SaveFile> save_file;
    std::optional<StoredState> stored;
};
