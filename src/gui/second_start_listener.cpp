/*
 * Brings the window to the front, or does nothing once it is destroyed.
 */
#include "gui/second_start_listener.h"

#include <QWidget>
#include <spdlog/spdlog.h>

void SecondStartListener::raise_window()
{
    if (!window)
        return;
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
    spdlog::info("A second start asked for the window: it is shown and raised");
}
