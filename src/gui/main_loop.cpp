#include "gui/main_loop.h"

#include "core/load_save.h"
#include "core/required_resources.h"
#include "gui/font_configuration.h"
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
#include <future>
#include <spdlog/spdlog.h>

void start_mainloop(int& argc, char** argv, std::shared_ptr<SaveFile> save_file,
                    const std::function<void(QApplication&)>& before_window)
{
    install_qt_message_log();
    check_required_resources();
    // Qt's set-up mostly waits on the loader and the display. The font configuration and the save
    // file need neither, so a second thread reads them meanwhile; the window takes the file's
    // content, or its error, from there.
    std::future<std::optional<SaveData>> save_file_read
        = std::async(std::launch::async, [save_file] {
              load_font_configuration();
              return load_save_to_start(*save_file);
          });
    QuillbyApplication application(argc, argv);
    if (before_window)
        before_window(application);
    run_window(application, std::move(save_file), std::move(save_file_read));
    application.rethrow_escaped_error();
}

void run_window(QApplication& application, std::shared_ptr<SaveFile> save_file,
                std::future<std::optional<SaveData>> save_file_read)
{
    spdlog::info("Starting application");
    WindowSeams seams;
    seams.save_file = std::move(save_file);
    seams.save_file_read = std::move(save_file_read);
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
