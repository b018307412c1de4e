#pragma once

#include "gui/scheduler.h"

// One-shot timers of the event loop; each action runs through the handler guard.
class TimerScheduler : public Scheduler
{
public:
    void after(std::chrono::milliseconds delay, QObject* context,
               std::function<void()> action) override;
};
