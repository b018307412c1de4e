/*
 * Runs saves and decides whether a failure is thrown on or reported. One flag, shared by all
 * attempts, limits a run of failures to one report.
 */
#include "core/save_failures.h"

#include "core/save_file_error.h"

#include <spdlog/spdlog.h>

void SaveFailures::install_reporter(Reporter given)
{
    reporter = std::move(given);
    failure_reported = false;
}

bool SaveFailures::attempt(const std::function<void()>& save)
{
    try {
        save();
    } catch (const SaveFileError& error) {
        if (!reporter)
            throw;
        spdlog::error("Could not save: {}", error.what());
        if (!failure_reported) {
            // Set before the call, so a save attempted inside the reporter cannot report again.
            failure_reported = true;
            reporter(error);
        }
        return false;
    }
    failure_reported = false;
    return true;
}
