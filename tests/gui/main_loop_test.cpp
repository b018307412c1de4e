#include "core/startup.h"
#include "gui/main_loop.h"
#include "gui/quillby.h"
#include "support/temp_home.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

TEST(MainLoop, ClosingTheWindowEndsTheRunWithStatusZeroAndNoLockFile)
{
    const auto previous_logger = spdlog::default_logger();
    TempHome home;
    const fs::path folder = home.path() / "state" / "Quillby";
    bool lock_held = false;
    QTimer::singleShot(0, [&] {
        lock_held = fs::exists(folder / "quillby.lock");
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QuillbyApp*>(widget))
                widget->close();
        }
    });
    const int status = run_program([](const auto& save_file) { run_window(*qApp, save_file); });
    spdlog::default_logger()->flush();
    spdlog::set_default_logger(previous_logger);

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(lock_held);
    EXPECT_FALSE(fs::exists(folder / "quillby.lock"));
    std::ifstream log(folder / "Quillby.log");
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find(": [INFO] Starting application\n"), std::string::npos);
}

namespace {

bool speech_library_is_mapped()
{
    std::stringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str().find("/libespeak-ng.so") != std::string::npos;
}

} // namespace

// Start-up does not load the speech libraries; the run loads them in the background once the
// first page is idle, so the first word finds them ready. Run in a fresh process, since other
// tests of this program may have spoken.
TEST(MainLoop, TheSpeechLibrariesAreLoadedOnceTheFirstPageIsIdle)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TempHome home;
            const bool at_start = speech_library_is_mapped();
            QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
                [] { QTimer::singleShot(0, [] { QApplication::closeAllWindows(); }); },
                Qt::SingleShotConnection);
            run_program([](const auto& save_file) { run_window(*qApp, save_file); });
            // The load runs on a thread of its own; a deadline, not a measurement.
            bool loaded = speech_library_is_mapped();
            for (int wait = 0; !loaded && wait < 1000; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                loaded = speech_library_is_mapped();
            }
            std::fprintf(stderr, "at start: %d, after the first idle: %d\n", at_start, loaded);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "at start: 0, after the first idle: 1");
}
