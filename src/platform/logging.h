#pragma once

#include <filesystem>
#include <memory>
#include <spdlog/formatter.h>

namespace logging {

// "YYYY-MM-DD HH:MM:SS,mmm: [LEVEL] message" in local time, with the level names DEBUG, INFO,
// WARNING and ERROR.
std::unique_ptr<spdlog::formatter> make_log_formatter();

// Makes the default logger write every level from debug up to the rotating log file and to
// standard error. The file gets warnings and errors at once and everything else within a second.
void install_log_outputs(const std::filesystem::path& log_file);

} // namespace logging
