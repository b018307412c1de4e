/*
 * Runs the program from start to close: the message log and the resource check come before the
 * application object, and an error kept during event handling is rethrown once the window is gone.
 */
#include "core/gui/main_loop.h"

#include "core/gui/qt_message_log.h"
#include "core/gui/quillby.h"
#include "core/gui/quillby_application.h"
#include "util/required_resources.h"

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
