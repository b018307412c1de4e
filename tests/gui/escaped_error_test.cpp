/*
 * Checks the two ways an error can leave an event handler of a real run, and how the application
 * presents itself to the desktop. Both tests work on the one application object that main builds
 * before any test starts. The error case starts the program inside a temporary home, lets a
 * handler throw once the event loop is turning, then reads status, lock file and log from outside.
 */
#include "core/startup.h"
#include "gui/guarded.h"
#include "gui/quillby_application.h"
#include "platform/locations.h"
#include "support/temp_home.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Points at a local of main, which outlives RUN_ALL_TESTS, so it is valid in each test but not
// before main sets it.
QuillbyApplication* application = nullptr;
}

// A handler that throws, unguarded (the error reaches the event loop) or through the guard.
struct BrokenHandler
{
    const char* what;
    std::function<void()> schedule;
};

TEST(EscapedError, ErrorInAnEventHandlerEndsTheRunAndReleasesTheLock)
{
    // Both handlers use a zero-length timer: it fires only once exec() turns the loop, so the
    // throw happens inside event handling and not in schedule().
    const BrokenHandler table[] = {
        {"unguarded",
         [] { QTimer::singleShot(0, [] { throw std::runtime_error("broken handler"); }); }},
        {"guarded",
         [] {
             QTimer::singleShot(0, guarded([] { throw std::runtime_error("broken handler"); }));
         }},
    };
    for (const BrokenHandler& handler : table) {
        const auto previous_logger = spdlog::default_logger();
        TempHome home;
        const fs::path folder = home.path() / "state" / "Quillby";
        bool later_event_ran = false;
        const int status = run_program([&](const auto&) {
            handler.schedule();
            // If the error did not end the loop, this timer would set the flag after five seconds.
            QTimer::singleShot(5000, [&] { later_event_ran = true; });
            application->exec();
            // Hands the error back to ordinary control flow, where run_program can turn it into
            // status 1 and the log line.
            application->rethrow_escaped_error();
        });
        // Flushed before the log file is read below; the earlier logger then returns, so later
        // tests do not write through the one this run left.
        spdlog::default_logger()->flush();
        spdlog::set_default_logger(previous_logger);

        EXPECT_EQ(status, 1) << handler.what;
        EXPECT_FALSE(later_event_ran) << handler.what << ": the event loop ended at the error";
        EXPECT_FALSE(fs::exists(folder / "quillby.lock")) << handler.what;
        std::ifstream log(folder / "Quillby.log");
        std::stringstream lines;
        lines << log.rdbuf();
        EXPECT_NE(lines.str().find(": [ERROR] The program stopped on an error: broken handler\n"),
                  std::string::npos)
            << handler.what;
    }
}

TEST(ApplicationIdentity, NamesItsDesktopEntryAndTakesTheAppIconUpTo256Pixels)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.quillby");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Quillby")
        << "the name every window and message box carries, not the executable's";
    QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(
        sizes,
        (QList<QSize> {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    for (const QSize size : sizes) {
        const QImage drawn = QGuiApplication::windowIcon().pixmap(size).toImage();
        EXPECT_EQ(drawn.size(), size);
        // QImage equality also compares pixel formats, hence the conversion. A size of 16 is
        // compared with quillby_16.png.
        EXPECT_EQ(
            drawn,
            QImage(QString::fromStdString(get_path(
                       "assets", "app_icon", "quillby_" + std::to_string(size.width()) + ".png")))
                .convertToFormat(drawn.format()))
            << "the shipped rendering of that size";
    }
}

// This program runs on the application object of a real run, not a plain QApplication.
int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin on construction. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuillbyApplication real_application(argc, argv);
    application = &real_application;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
