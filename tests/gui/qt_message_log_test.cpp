/*
 * Feeds messages of several types and categories to log_qt_message and checks which reach the log:
 * debug and info lines are dropped for "qt.gui.imageio" and its subcategories only. It then checks
 * that the installed handler carries an ordinary qWarning there too.
 */
#include "gui/qt_message_log.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

TEST(QtMessageLog, QtMessagesReachTheLogAndTheImageLoaderOnlyFromWarningUp)
{
    LogCapture log;
    const struct
    {
        QtMsgType type;
        const char* category;
        const char* message;
        bool logged;
    } table[] = {
        {QtDebugMsg, "default", "a debug line", true},
        {QtInfoMsg, "qt.qpa.fonts", "an info line", true},
        {QtCriticalMsg, "default", "a critical line", true},
        {QtDebugMsg, "qt.gui.imageio", "image debug", false},
        {QtInfoMsg, "qt.gui.imageio.jpeg", "image info", false},
        {QtWarningMsg, "qt.gui.imageio", "image warning", true},
        {QtCriticalMsg, "qt.gui.imageio.jpeg", "image critical", true},
    };
    // The capture gathers the lines of all rows, so each row needs a text of its own.
    for (const auto& row : table) {
        const QMessageLogContext context(__FILE__, __LINE__, "test", row.category);
        log_qt_message(row.type, context, row.message);
        EXPECT_EQ(log.contains(row.message), row.logged) << row.message;
    }

    install_qt_message_log();
    qWarning("through the handler");
    // Puts Qt's default handler back, as the installed one is global and would outlast this test.
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(log.contains("through the handler"));
}
