/*
 * Checks which folders and files are chosen for each system. The system name is an argument, so
 * one machine can check the paths of all of them. The paths also depend on environment variables,
 * so each test creates a TempHome first and changes variables just before the calls they affect.
 */
#include "platform/platform.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Platform, FamiliesBySystemName)
{
    EXPECT_EQ(platform::system_family("Darwin"), platform::SystemFamily::Posix);
    EXPECT_EQ(platform::system_family("Linux"), platform::SystemFamily::Posix);
    EXPECT_EQ(platform::system_family("Windows"), platform::SystemFamily::Windows);
    EXPECT_EQ(platform::system_family("Plan9"), platform::SystemFamily::Other);
}

TEST(Platform, LinuxFoldersFollowXdgVariables)
{
    TempHome home;
    EXPECT_EQ(platform::log_folder("Linux"), home.path() / "state" / "Quillby");
    EXPECT_EQ(platform::lock_file("Linux"), home.path() / "state" / "Quillby" / "quillby.lock");
    EXPECT_EQ(platform::save_file("Linux"), home.path() / "data" / "Quillby" / "savefile");

    // Without the state variable the default below the home folder applies, and a relative data
    // path is treated as if it were not set.
    unsetenv("XDG_STATE_HOME");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(platform::log_file("Linux"), home.path() / ".local/state/Quillby/Quillby.log");
    EXPECT_EQ(platform::save_file("Linux"), home.path() / ".local/share/Quillby/savefile");
}

TEST(Platform, OtherSystemsFolders)
{
    TempHome home;
    setenv("APPDATA", (home.path() / "roaming").c_str(), 1);
    EXPECT_EQ(platform::log_file("Windows"), home.path() / "roaming" / "Quillby" / "Quillby.log");
    EXPECT_EQ(platform::lock_file("Windows"), home.path() / "roaming" / "Quillby" / "quillby.lock");
    // Built from the home folder, not from APPDATA, so "roaming" does not appear in it.
    EXPECT_EQ(platform::save_file("Windows"), home.path() / "AppData/Roaming/Quillby/savefile");
    unsetenv("APPDATA");

    EXPECT_EQ(platform::log_folder("Darwin"),
              fs::path("/Users") / platform::login_name() / "Library" / "Logs");
    EXPECT_EQ(platform::lock_file("Darwin"), fs::path("/tmp/quillby.lock"));
    EXPECT_EQ(platform::save_file("Darwin"),
              home.path() / "Library" / "Application Support" / "Quillby" / "savefile");

    // An unknown system gets bare file names, relative to the working directory.
    EXPECT_EQ(platform::log_file("Plan9"), fs::path("Quillby.log"));
    EXPECT_EQ(platform::lock_file("Plan9"), fs::path("quillby.lock"));
}
