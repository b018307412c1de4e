/*
 * Keeps delayed actions in an unsorted list and, when the time is moved, picks out and runs those
 * that have fallen due.
 */
#include "manual_clock.h"

#include <algorithm>
#include <tuple>

void ManualClock::after(std::chrono::milliseconds delay, QObject* context,
                        std::function<void()> action)
{
    waiting.push_back({current + delay, scheduled++, context, std::move(action)});
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds until = current + by;
    while (true) {
        const auto next = std::min_element(
            waiting.begin(), waiting.end(), [](const Waiting& left, const Waiting& right) {
                return std::tie(left.due, left.order) < std::tie(right.due, right.order);
            });
        if (next == waiting.end() || next->due > until)
            break;
        // Taken out and erased before it runs, because the action may call after() and so move the
        // list's storage.
        Waiting due = std::move(*next);
        waiting.erase(next);
        current = due.due;
        if (due.context)
            due.action();
    }
    current = until;
}
