#pragma once

#include <functional>

class SaveFileError;

// A failed save (a full disk, a read-only folder) is reported where it happens, so the action that
// saved still runs to its end and the learner in memory stays as the screen shows it; the next
// save that succeeds writes the change. Without a reporter (engine tests, tools) the save throws.
// One belongs to each SaveFile.
class SaveFailures
{
public:
    using Reporter = std::function<void(const SaveFileError&)>;

    // The window installs one; an empty reporter makes saves throw again.
    void install_reporter(Reporter reporter);

    // Runs one save. A SaveFileError is logged and, with a reporter installed, handed to it and
    // swallowed; only the first failure after a success reaches the reporter, so a read-only disk
    // brings one message, not one per answer. Without a reporter the error is thrown on. Returns
    // whether the save succeeded.
    bool attempt(const std::function<void()>& save);

    // Whether a reported failure has had no successful save since: progress in memory that the
    // file lacks.
    bool progress_unsaved() const { return failure_reported; }

private:
    Reporter reporter;
    // Set once the reporter has been told, cleared by the next save that succeeds.
    bool failure_reported = false;
};
