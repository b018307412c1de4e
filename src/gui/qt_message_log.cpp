#include "gui/qt_message_log.h"

#include <QString>
#include <cstdlib>
#include <spdlog/spdlog.h>
#include <string_view>

namespace {

spdlog::level::level_enum level_of(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return spdlog::level::debug;
    case QtInfoMsg:
        return spdlog::level::info;
    case QtWarningMsg:
        return spdlog::level::warn;
    case QtCriticalMsg:
        return spdlog::level::err;
    case QtFatalMsg:
        return spdlog::level::critical;
    }
    return spdlog::level::err;
}

bool from_image_loader(const QMessageLogContext& context)
{
    return context.category && std::string_view(context.category).starts_with("qt.gui.imageio");
}

} // namespace

void log_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const auto level = level_of(type);
    if (from_image_loader(context) && level < spdlog::level::warn)
        return;
    spdlog::log(level, "{}", message.toStdString());
    if (type == QtFatalMsg) {
        // Qt would abort() and dump core, for instance when there is no display to open. Like
        // every other error that stops the program, this one ends it with status 1; the kernel
        // releases the locks, and every save was a whole transaction.
        spdlog::default_logger()->flush();
        std::_Exit(EXIT_FAILURE);
    }
}
