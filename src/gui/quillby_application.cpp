/*
 * Sets up the application's name and icon, and turns an error escaping an event handler into an
 * orderly end of the event loop, kept until rethrow_escaped_error throws it again.
 */
#include "gui/quillby_application.h"

#include "core/config.h"
#include "gui/app_icon.h"
#include "gui/guarded.h"
#include "gui/qt_text.h"

QuillbyApplication::QuillbyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Message boxes without a title of their own carry this name, not the executable's.
    setApplicationDisplayName(qt_text(config::APP_NAME));
    setDesktopFileName(QUILLBY_APP_ID);
    setWindowIcon(app_icon());
}

bool QuillbyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Qt's event loop cannot be unwound by an exception, so none may pass this point.
        end_on_escaped_error(std::current_exception());
        return false;
    }
}

void QuillbyApplication::rethrow_escaped_error()
{
    // Returns normally when no error was kept.
    if (std::exception_ptr error = take_escaped_error())
        std::rethrow_exception(error);
}
