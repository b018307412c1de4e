/*
 * Prepares the log in the order its pieces depend on each other: folder, file, then the outputs
 * that write to it. The lock file's path is only worked out and returned; nothing is created or
 * locked there.
 */
#include "platform/log_setup.h"

#include "platform/logging.h"

#include <fstream>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace fs = std::filesystem;

std::string configure_paths_and_loggers(const std::string& system)
{
    const fs::path folder = platform::log_folder(system);
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            throw std::runtime_error("cannot create the log folder "
                                     + platform::path_to_utf8(folder) + ": " + error.message());
    }
    const fs::path log_file = platform::log_file(system);
    // The temporary stream creates an empty file and closes it at once; an existing log is not
    // opened here and keeps its content.
    if (!fs::exists(log_file) && !std::ofstream(log_file))
        throw std::runtime_error("cannot create the log file " + platform::path_to_utf8(log_file));
    try {
        logging::install_log_outputs(log_file);
    } catch (const spdlog::spdlog_ex& error) {
        // spdlog's exception is not a std::runtime_error, so it is converted to keep to the one
        // type callers expect.
        throw std::runtime_error("cannot open the log file " + platform::path_to_utf8(log_file)
                                 + ": " + error.what());
    }
    return platform::path_to_utf8(platform::lock_file(system));
}
