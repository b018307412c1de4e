#pragma once

#include <exception>
#include <type_traits>
#include <utility>

// Qt does not let an exception pass through its signal delivery, so no error may leave a slot, a
// connected lambda or a timer callback. Every handler runs its body through `guarded`: an error
// that reaches it ends the program as an error escaping the event loop does, with status 1, the
// lock released and the error logged by start-up.

// Keeps the first such error and ends the event loop with status 1.
void end_on_escaped_error(std::exception_ptr error);

// The error that ended the run, if any, and forgets it.
std::exception_ptr take_escaped_error();

// Wraps a handler body. The body may take the signal's arguments or none.
template<typename Body>
auto guarded(Body body)
{
    return [body = std::move(body)](auto&&... arguments) {
        try {
            if constexpr (std::is_invocable_v<const Body&, decltype(arguments)...>)
                body(std::forward<decltype(arguments)>(arguments)...);
            else
                body();
        } catch (...) {
            end_on_escaped_error(std::current_exception());
        }
    };
}
