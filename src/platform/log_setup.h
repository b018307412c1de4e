#pragma once

#include "platform/platform.h"

#include <string>

// Creates the log folder and file where the system keeps them, installs the log outputs and
// returns the lock file's path (UTF-8). Throws std::runtime_error when the folder or the file
// cannot be made; there is no log then.
std::string configure_paths_and_loggers(const std::string& system = platform::system_name());
