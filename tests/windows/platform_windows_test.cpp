/*
 * Checks where the program puts its log, lock and save files on Windows, and that text from the
 * system arrives as UTF-8. The tests set variables and read files through wide calls of their own,
 * so the platform functions are measured against what the system holds. TempHome restores APPDATA
 * and removes the folders. The tests that configure logging also put the default logger back,
 * since it is shared by the whole process.
 */
#include "platform/log_setup.h"
#include "platform/platform.h"
#include "platform/wide_text.h"
#include "support/temp_home.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

std::wstring wide_variable(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

// Read through the wide file call, so the name is the one the system holds.
std::string read_file(const std::wstring& path)
{
    std::string content;
    // A file that cannot be opened gives an empty text, so the searches in it fail and no separate
    // error is needed.
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            content.append(buffer, got);
        std::fclose(file);
    }
    return content;
}

bool is_folder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The invalid value has all bits set, the directory bit too, so without the first test a
    // missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

TEST(PlatformWindows, TheSystemIsWindows)
{
    EXPECT_EQ(platform::system_name(), "Windows");
    EXPECT_EQ(platform::system_family(), platform::SystemFamily::Windows);
}

TEST(PlatformWindows, LogFolderIsUnderAppdataWhateverScriptItsNameIsIn)
{
    TempHome home;
    // "Zoë 学生\AppData\Roaming", as a learner's account name can make it.
    const std::wstring roaming
        = home.path().wstring() + L"\\Zo\u00eb \u5b66\u751f\\AppData\\Roaming";
    // Set after TempHome has saved the old value, so its destructor restores that one and not
    // this.
    _wputenv_s(L"APPDATA", roaming.c_str());
    const std::wstring folder = roaming + L"\\Quillby";

    EXPECT_EQ(platform::log_folder().wstring(), folder);
    EXPECT_EQ(platform::log_file().wstring(), folder + L"\\Quillby.log");
    EXPECT_EQ(platform::lock_file().wstring(), folder + L"\\quillby.lock");

    const auto previous_logger = spdlog::default_logger();
    const std::string lock_path = configure_paths_and_loggers();
    spdlog::info("Starting application");
    // Writes out buffered lines, as the file is read back while the test is still running.
    spdlog::default_logger()->flush();
    spdlog::set_default_logger(previous_logger);

    EXPECT_EQ(wide_text::from_utf8(lock_path), folder + L"\\quillby.lock");
    EXPECT_TRUE(is_folder(folder));
    const std::string log = read_file(folder + L"\\Quillby.log");
    EXPECT_NE(log.find(": [INFO] Starting application"), std::string::npos) << log;
}

TEST(PlatformWindows, AnExistingLogIsAppendedTo)
{
    TempHome home;
    // The folder that TempHome's APPDATA leads to, spelled out so that the log can exist before
    // logging is configured.
    const std::wstring folder = home.path().wstring() + L"\\roaming\\Quillby";
    fs::create_directories(fs::path(folder));
    // Binary mode keeps "\n" a single byte, so the text is found again unchanged when read_file()
    // reads it in binary.
    std::FILE* earlier = _wfopen((folder + L"\\Quillby.log").c_str(), L"wb");
    ASSERT_NE(earlier, nullptr);
    std::fputs("an earlier run\n", earlier);
    std::fclose(earlier);

    const auto previous_logger = spdlog::default_logger();
    configure_paths_and_loggers("Windows");
    spdlog::info("Starting application");
    spdlog::default_logger()->flush();
    spdlog::set_default_logger(previous_logger);

    const std::string log = read_file(folder + L"\\Quillby.log");
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // old line is still first.
    EXPECT_EQ(log.rfind("an earlier run\n", 0), 0U) << log;
    EXPECT_NE(log.find("Starting application"), std::string::npos) << log;
}

TEST(PlatformWindows, SaveFileIsInTheProfileFolderAndNoVariableMovesIt)
{
    TempHome home; // HOME points elsewhere: Windows does not read it
    const fs::path profile = wide_variable(L"USERPROFILE");
    ASSERT_FALSE(profile.empty());
    EXPECT_EQ(platform::home_folder(), profile);
    EXPECT_EQ(platform::save_file(), profile / "AppData" / "Roaming" / "Quillby" / "savefile");
}

TEST(PlatformWindows, LoginNameAndEnvironmentAreUtf8)
{
    EXPECT_EQ(platform::login_name(), wide_text::to_utf8(wide_variable(L"USERNAME")));
    EXPECT_FALSE(platform::login_name().empty());

    // The letter is U+00EB, one wide character, and becomes the two bytes C3 AB in UTF-8.
    _wputenv_s(L"QUILLBY_TEST_VARIABLE", L"Zo\u00eb");
    EXPECT_EQ(platform::environment("QUILLBY_TEST_VARIABLE"), "Zo\xc3\xab");
    // On Windows an empty value removes the variable, hence no value below and not an empty one.
    _wputenv_s(L"QUILLBY_TEST_VARIABLE", L"");
    EXPECT_EQ(platform::environment("QUILLBY_TEST_VARIABLE"), std::nullopt);
}
