#include "core/save_failures.h"

#include "core/save_file_error.h"

#include <spdlog/spdlog.h>

namespace save_failures {

namespace {

struct Reporting
{
    Reporter reporter;
    // Set once the reporter has been told, cleared by the next save that succeeds.
    bool failure_reported = false;
};

Reporting& reporting()
{
    static Reporting state;
    return state;
}

} // namespace

void install_reporter(Reporter reporter)
{
    reporting() = Reporting {std::move(reporter)};
}

bool attempt(const std::function<void()>& save)
{
    Reporting& state = reporting();
    try {
        save();
    } catch (const SaveFileError& error) {
        if (!state.reporter)
            throw;
        spdlog::error("Could not save: {}", error.what());
        if (!state.failure_reported) {
            state.failure_reported = true;
            state.reporter(error);
        }
        return false;
    }
    state.failure_reported = false;
    return true;
}

bool progress_unsaved()
{
    return reporting().failure_reported;
}

} // namespace save_failures
