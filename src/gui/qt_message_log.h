#pragma once

#include <QString>
#include <QtGlobal>

// Sends Qt's own messages into the program's log. The image loader's are kept only from warning
// up; every other message keeps its level. A fatal message ends the program with status 1.
void log_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message);

inline void install_qt_message_log()
{
    qInstallMessageHandler(log_qt_message);
}
