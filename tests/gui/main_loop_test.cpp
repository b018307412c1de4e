#include "core/startup.h"
#include "gui/main_loop.h"
#include "gui/quillby.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sstream>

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
