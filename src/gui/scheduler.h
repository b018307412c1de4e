#pragma once

#include <chrono>
#include <functional>

class QObject;

// Every delayed action of the pages goes through the window's Scheduler: timers in a real run, a
// clock that tests move by hand. No scheduled action is ever cancelled; an action whose context
// object is gone by then is dropped, so a destroyed page or block is never called.
class Scheduler
{
public:
    virtual ~Scheduler() = default;

    virtual void after(std::chrono::milliseconds delay, QObject* context,
                       std::function<void()> action)
        = 0;
};
