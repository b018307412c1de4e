#pragma once

#include "platform/log_setup.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>

class SaveFile;

// Sets up logging, takes the single-instance lock, makes the program's one SaveFile and takes its
// lock, and runs start_mainloop with it under both. Returns the exit status: 0 after a normal end;
// 1 when the program refuses to start (no log, unsupported system, another copy running, on this
// lock file or on this save file) or when an error escapes start_mainloop. The lock file is
// deleted whenever the lock was taken; the save file is closed and its lock let go at the end.
// When the lock file's lock is held by another copy, ask_running_copy runs after the refusal is
// logged (to bring that copy's window forward); the status stays 1.
int run_program(const std::function<void(const std::shared_ptr<SaveFile>&)>& start_mainloop,
                const std::string& system = platform::system_name(),
                const std::function<void()>& ask_running_copy = {});
