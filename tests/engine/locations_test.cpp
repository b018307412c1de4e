/*
 * Checks how asset paths are built, how avatars are listed and how missing resource files are
 * reported. Some tests use the build tree; the others point the shared resource base at a
 * temporary folder and restore the default with an empty path at the end, since later tests read
 * the same base. make_resource_tree fills such a folder, and a test then takes files away.
 */
#include "core/required_resources.h"
#include "platform/locations.h"
#include "support/temp_home.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Locations, BuildTreeFindsAssetsBesideTheExecutable)
{
    EXPECT_TRUE(fs::is_directory(fs::path(get_path("assets"))));
}

TEST(Locations, OnePartOrSeveralNameTheSameFile)
{
    EXPECT_EQ(get_path("assets", "learn.png"), get_path("assets/learn.png"));
    EXPECT_EQ(fs::path(get_path("assets", "learn.png")),
              locations::resource_base() / "assets" / "learn.png");
}

TEST(Locations, AvatarsAreBareFileNamesInListingOrder)
{
    TempHome folder;
    fs::create_directories(folder.path() / "assets" / "avatars");
    // The text file shows that the listing doesn't filter by extension.
    for (const char* name : {"fox.png", "bear.png", "notes.txt"})
        std::ofstream(folder.path() / "assets" / "avatars" / name) << "x";
    locations::set_resource_base(folder.path());

    // The order of a directory listing is unspecified, so the expected names are read from the
    // same folder instead of being written out.
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(folder.path() / "assets" / "avatars"))
        listed.push_back(entry.path().filename().string());
    EXPECT_EQ(get_avatars_list(), listed);
    // Without this, two empty lists would pass the comparison above.
    EXPECT_EQ(listed.size(), 3U);

    locations::set_resource_base({});
}

TEST(RequiredResources, TheBuildTreeHasThemAll)
{
    EXPECT_NO_THROW(check_required_resources());
}

namespace {
// A resource base holding every required file, each a one-byte stand-in.
void make_resource_tree(const fs::path& base)
{
    for (const std::string& file : required_resources()) {
        // Opening an ofstream doesn't create folders, so the parent has to exist first.
        fs::create_directories((base / file).parent_path());
        std::ofstream(base / file) << "x";
    }
}
} // namespace

TEST(RequiredResources, EveryMissingFileIsNamedWithItsFullPath)
{
    // One missing file gives the singular wording and two give the plural; the row with nothing
    // removed expects no error.
    const struct
    {
        std::vector<std::string> removed;
        std::string message_start;
    } cases[] = {
        {{}, ""},
        {{"assets/high_priority_words"}, "Missing resource file: "},
        {{"nouns/nouns.dat", "assets/avatars/fox.png"}, "Missing resource files: "},
    };
    for (const auto& test : cases) {
        TempHome folder;
        make_resource_tree(folder.path());
        for (const std::string& file : test.removed)
            fs::remove(folder.path() / file);
        locations::set_resource_base(folder.path());

        if (test.removed.empty()) {
            EXPECT_NO_THROW(check_required_resources());
        } else {
            try {
                check_required_resources();
                ADD_FAILURE() << "no error for a missing " << test.removed.front();
            } catch (const std::runtime_error& error) {
                const std::string message = error.what();
                EXPECT_TRUE(message.starts_with(test.message_start)) << message;
                // make_preferred switches to the platform's separators, as the message does: on
                // Windows assets/avatars/fox.png is looked for with backslashes.
                for (const std::string& file : test.removed)
                    EXPECT_NE(message.find((folder.path() / file).make_preferred().string()),
                              std::string::npos)
                        << message;
            }
        }
        locations::set_resource_base({});
    }
}

TEST(RequiredResources, AFolderInPlaceOfAFileCountsAsMissing)
{
    TempHome folder;
    make_resource_tree(folder.path());
    // The file has to go first, because a folder can't be created under a name that a file still
    // holds.
    fs::remove(folder.path() / "assets" / "low_priority_words");
    fs::create_directory(folder.path() / "assets" / "low_priority_words");
    locations::set_resource_base(folder.path());
    EXPECT_THROW(check_required_resources(), std::runtime_error);
    locations::set_resource_base({});
}
