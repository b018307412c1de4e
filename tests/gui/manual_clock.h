#pragma once

#include "gui/scheduler.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <vector>

// The scheduler of GUI tests: time stands still until advance() moves it, so no test waits for a
// real timer. Actions run in the order they fall due (ties in the order they were scheduled),
// including those scheduled while the clock moves; an action whose context is gone is dropped.
class ManualClock : public Scheduler
{
public:
    void after(std::chrono::milliseconds delay, QObject* context,
               std::function<void()> action) override;

    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return current; }
    // Actions scheduled and not yet run or dropped.
    std::size_t pending() const { return waiting.size(); }

private:
    struct Waiting
    {
        std::chrono::milliseconds due;
        unsigned long long order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    std::chrono::milliseconds current {0};
    unsigned long long scheduled = 0;
    std::vector<Waiting> waiting;
};
