// The save file changed or removed by another program while this one has it open: nothing is
// ever written into the changed file, a save fails through the reporter with the learner kept in
// memory, and a read that can no longer be done is a SaveFileError that names the file.
#include "core/damaged_save_file_error.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "save_file_helpers.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main file and its log, byte for byte; the log is empty when there is none.
std::pair<std::string, std::string> contents(const fs::path& path)
{
    const fs::path log = path.string() + "-wal";
    return {read_bytes(path), fs::exists(log) ? read_bytes(log) : ""};
}

} // namespace

TEST_F(SaveFileTest, AFileChangedByAnotherProgramWhileOpenIsNeverWrittenInto)
{
    const fs::path path = get_savefile_path();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"overwritten in place",
         [&] { write_bytes(path, std::string(fs::file_size(path), '\x5a')); }},
        {"cut short", [&] { fs::resize_file(path, fs::file_size(path) / 2); }},
        {"replaced by a copy of itself",
         [&] {
             const fs::path copy = path.string() + ".copy";
             fs::copy_file(path, copy);
             fs::rename(copy, path);
         }},
        {"one byte of the header changed in place",
         [&] {
             std::string bytes = read_bytes(path);
             bytes[60] = static_cast<char>(bytes[60] ^ 1);
             write_bytes(path, bytes);
         }},
        {"made unreadable", [&] { fs::permissions(path, fs::perms::none); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        home_save_file()->close();
        fs::remove_all(path.parent_path());
        std::vector<std::string> reported;
        home_save_file()->install_reporter([&](const SaveFileError& error) {
            EXPECT_EQ(error.path, path);
            reported.push_back(error.what());
        });
        User ann(home_save_file(), "Ann", false, "fox.png");
        ann.increment_attempts_correct();
        ASSERT_TRUE(reported.empty());

        change();
        const auto left = contents(path);
        ann.increment_attempts_correct();
        ann.dictionaries->add_word_to_vocab_manually("Apple", {});
        ann.save_progress();
        ann.edit_username("Annie");
        ASSERT_EQ(reported.size(), 1U) << "one box, not one per save";
        EXPECT_NE(reported[0].find(path.string()), std::string::npos);
        EXPECT_NE(reported[0].find("changed by another program"), std::string::npos);
        EXPECT_EQ(ann.attempts_correct, 2) << "progress stays in memory";
        EXPECT_TRUE(ann.dictionaries->vocabulary.contains("Apple"));
        // Reading is refused as well, and closing writes nothing back.
        EXPECT_THROW(load_save(*home_save_file()), SaveFileError);
        home_save_file()->close();
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(contents(path) == left) << "nothing was written to the file or its log";
        home_save_file()->install_reporter({});
    }
}

TEST_F(SaveFileTest, AReadThatCanNoLongerBeDoneIsASaveFileErrorNamingTheFile)
{
    const fs::path path = get_savefile_path();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"removed", [&] { fs::remove(path); }},
        {"made unreadable", [&] { fs::permissions(path, fs::perms::none); }},
        {"overwritten in place",
         [&] { write_bytes(path, std::string(fs::file_size(path), '\0')); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        home_save_file()->close();
        fs::remove_all(path.parent_path());
        User(home_save_file(), "Ann", false, "fox.png");
        User(home_save_file(), "Bob", false, "owl.png");
        home_save_file()->close();
        // As at start: every learner loads, and the stores of each are read on first use.
        const SaveData data = reload();
        *data.find_user("Bob")->dictionaries;

        change();
        try {
            *data.find_user("Ann")->dictionaries;
            ADD_FAILURE() << "no error";
        } catch (const SaveFileError& error) {
            EXPECT_EQ(error.path, path);
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
        }
        EXPECT_FALSE(data.find_user("Ann")->dictionaries.loaded());
        home_save_file()->close();
        if (fs::exists(path))
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
}
