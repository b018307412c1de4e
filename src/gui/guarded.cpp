/*
 * Holds the first escaped error in one static slot until take_escaped_error empties it.
 */
#include "gui/guarded.h"

#include <QCoreApplication>

namespace {
std::exception_ptr& escaped_error()
{
    static std::exception_ptr error;
    return error;
}
} // namespace

void end_on_escaped_error(std::exception_ptr error)
{
    // Later errors are dropped, but still ask for the exit.
    if (!escaped_error())
        escaped_error() = std::move(error);
    QCoreApplication::exit(1);
}

std::exception_ptr take_escaped_error()
{
    return std::exchange(escaped_error(), nullptr);
}
