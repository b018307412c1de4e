#include "gui/main_loop.h"

#include "core/required_resources.h"
#include "gui/qt_message_log.h"
#include "gui/quillby.h"
#include "gui/quillby_application.h"
#include "gui/second_start_listener.h"
#include "gui/views/base_view.h"
#include "gui/views/page_builder.h"
#include "platform/platform.h"
#include "speech/speech.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <spdlog/spdlog.h>

void start_mainloop(int& argc, char** argv, std::shared_ptr<SaveFile> save_file)
{
    install_qt_message_log();
    check_required_resources();
    QuillbyApplication application(argc, argv);
    run_window(application, std::move(save_file));
    application.rethrow_escaped_error();
}

void run_window(QApplication& application, std::shared_ptr<SaveFile> save_file)
{
    spdlog::info("Starting application");
    WindowSeams seams;
    seams.save_file = std::move(save_file);
    QuillbyApp window(std::move(seams));
    window.show_first_page(build_first_page(window));
    window.show();
    // Once the first page is shown and nothing is left to do, so neither start-up nor the first
    // word waits for the speech libraries.
    QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &window,
        [] { speech::prepare(); }, Qt::SingleShotConnection);
    const SecondStartListener second_starts(QString::fromStdString(platform::second_start_socket()),
                                            window);
    application.exec();
}

void ask_running_copy_to_show([[maybe_unused]] int& argc, [[maybe_unused]] char** argv)
{
#if defined(Q_OS_WIN)
    // The named pipe needs an event dispatcher; nothing of the screen is opened.
    const QCoreApplication application(argc, argv);
#endif
    if (SecondStartListener::ask_running_copy(
            QString::fromStdString(platform::second_start_socket())))
        spdlog::info("The running copy brought its window forward");
}
