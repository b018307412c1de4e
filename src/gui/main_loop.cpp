#include "gui/main_loop.h"

#include "gui/qt_message_log.h"
#include "gui/quillby.h"
#include "gui/quillby_application.h"
#include "platform/required_resources.h"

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
    window.show();
    application.exec();
}
