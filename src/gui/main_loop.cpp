#include "gui/main_loop.h"

#include "gui/qt_message_log.h"
#include "gui/quillby.h"
#include "gui/quillby_application.h"
#include "platform/required_resources.h"

#include <spdlog/spdlog.h>

void start_mainloop(int& argc, char** argv)
{
    install_qt_message_log();
    check_required_resources();
    QuillbyApplication application(argc, argv);
    run_window(application);
    application.rethrow_escaped_error();
}

void run_window(QApplication& application)
{
    spdlog::info("Starting application");
    QuillbyApp window;
    window.show();
    application.exec();
}
