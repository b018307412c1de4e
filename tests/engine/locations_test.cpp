#include "support/temp_home.h"
#include "util/locations.h"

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
    for (const char* name : {"fox.png", "bear.png", "notes.txt"})
        std::ofstream(folder.path() / "assets" / "avatars" / name) << "x";
    locations::set_resource_base(folder.path());

    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(folder.path() / "assets" / "avatars"))
        listed.push_back(entry.path().filename().string());
    EXPECT_EQ(get_avatars_list(), listed);
    EXPECT_EQ(listed.size(), 3U);

    locations::set_resource_base({});
}
