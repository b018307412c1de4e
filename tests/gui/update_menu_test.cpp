/*
 * Exercises the update check end to end and at its two edges: finding the module file and failing
 * to load it. The first test triggers the Help entry and reads this process's memory map before
 * and after, to show that the module and the network library arrive with the check. The other two
 * call update_check_module directly, with a folder to look in or a path to load. Boxes are
 * recorded as plain values, so tests compare what was shown.
 */
#include "gui/quillby.h"
#include "gui/update_check_module.h"
#include "scripted_dialogs.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <QMenu>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

// Help's update check as the program runs it. This program links no network library, as the
// program does not: the check brings its own in the module it loads.
namespace {

// Whether a file whose name begins so is mapped into this process.
bool mapped(const std::string& file_name)
{
    // The slash ties the match to the start of a file name, while the end stays open, so a library
    // mapped under a longer version suffix is found too.
    std::stringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str().find("/" + file_name) != std::string::npos;
}

// The complete record expected for a failed load. Comparing the whole list also fails the test
// when a second box appears.
const std::vector<ScriptedDialogs::Shown> MISSING_PART {
    {"error",
     {},
     "Quillby cannot check for updates because a part of it is missing or damaged. Installing "
     "Quillby again should mend this."}};

} // namespace

TEST(UpdateMenu, TheFirstCheckLoadsTheModuleAndItsNetworkAndRunsTheCheck)
{
    TempHome home;
    const fs::path page = home.path() / "page.html";
    // The check reads its page from this local file, so the answer does not depend on a connection
    // or on a real site.
    std::ofstream(page) << "<html><body><footer class=\"SITE_FOOTER_WRAPPER\"><p>Version: 1.0</p>"
                           "</footer></body></html>";
    const std::string module = update_check_module::file().filename().string();
    // Both checks have to come before the trigger, and they need a process in which nothing has
    // loaded the module yet.
    EXPECT_FALSE(mapped("libQt6Network.so.6")) << "the window starts without the network";
    EXPECT_FALSE(mapped(module));

    WindowSeams seams;
    // The plain pointer stays usable after seams is moved into the window, because moving the
    // owning pointer does not move the object.
    auto* dialogs = new ScriptedDialogs;
    seams.dialogs.reset(dialogs);
    seams.save_file = home.save_file();
    seams.update_page = QUrl::fromLocalFile(QString::fromStdString(page.string()));
    QuillbyApp window(std::move(seams), QuillbyApp::Learners::None);
    QAction* check = window.findChild<QMenu*>("help_menu")->actions().value(0);
    ASSERT_EQ(check->text(), "Check for updates...");
    check->trigger();
    EXPECT_TRUE(mapped(module));
    EXPECT_TRUE(mapped("libQt6Network.so.6"));
    // The answer comes through the event loop.
    EXPECT_TRUE(dialogs->shown.empty());
    // Runs the event loop until the box is there, for up to 20 seconds, and goes on as soon as it
    // is.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->shown.size(), 1U, 20000);
    EXPECT_EQ(
        dialogs->shown,
        (std::vector<ScriptedDialogs::Shown> {{"inform", "Up to Date", "Already up to date"}}));
}

TEST(UpdateMenu, TheModuleIsFoundBesideTheExecutableOrInTheInstalledLibraryFolder)
{
    EXPECT_TRUE(fs::is_regular_file(update_check_module::file())) << "in the build tree";

    TempHome home;
    const std::string module = update_check_module::file().filename().string();
    const fs::path installed = home.path() / "usr" / "lib" / "quillby" / module;
    fs::create_directories(home.path() / "usr" / "bin");
    fs::create_directories(installed.parent_path());
    // One zero byte is no library, so finding this file shows that the lookup does not need a
    // loadable one.
    std::ofstream(installed.string()).put('\0');
    EXPECT_EQ(update_check_module::file(home.path() / "usr" / "bin"), installed);
}

TEST(UpdateMenu, AModuleThatCannotBeLoadedIsToldInOneBoxAndALogLine)
{
    TempHome home;
    const fs::path not_a_library = home.path() / "quillby_update_check.so";
    std::ofstream(not_a_library) << "not a library";
    // Each reason is the loader's own wording: one path does not exist, the other file is too
    // small to hold a library header.
    const struct
    {
        fs::path module;
        std::string reason;
    } table[] = {
        {home.path() / "missing.so", "No such file or directory"},
        {not_a_library, "file too short"},
    };
    for (const auto& row : table) {
        // Made anew for each row, so a box or log line of the first row cannot satisfy the second.
        LogCapture log;
        ScriptedDialogs dialogs;
        QObject owner;
        update_check_module::start_check(dialogs, &owner, QUrl("file:///nowhere"), row.module);
        // No event loop runs in between: a failed load is told before start_check returns.
        EXPECT_EQ(dialogs.shown, MISSING_PART) << row.module;
        const auto lines = log.messages();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with("Update check failed: cannot load " + row.module.string()
                                    + ": ")
                && line.find(row.reason) != std::string::npos;
        })) << row.module;
    }
}
