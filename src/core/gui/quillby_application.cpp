/*
 * Keeps exceptions from event handlers out of Qt's own code: notify stores the exception and ends
 * the event loop, and rethrow_escaped_error throws it on once the loop has returned.
 */
#include "core/gui/quillby_application.h"

#include "core/gui/app_icon.h"

QuillbyApplication::QuillbyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setDesktopFileName(QUILLBY_APP_ID);
    setWindowIcon(app_icon());
}

bool QuillbyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Only the first exception is kept; later ones may just follow from it.
        if (!escaped_error)
            escaped_error = std::current_exception();
        exit(1);
        return false;
    }
}

void QuillbyApplication::rethrow_escaped_error()
{
    // The exchange empties the store, so a second call does nothing.
    if (escaped_error)
        std::rethrow_exception(std::exchange(escaped_error, nullptr));
}
