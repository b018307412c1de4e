/*
 * Runs an action once after a delay; if the context object is destroyed first, it never runs.
 */
#include "gui/timer_scheduler.h"

#include "gui/guarded.h"

#include <QTimer>

void TimerScheduler::after(std::chrono::milliseconds delay, QObject* context,
                           std::function<void()> action)
{
    QTimer::singleShot(delay, context, guarded(std::move(action)));
}
