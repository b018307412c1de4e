#include "core/startup.h"

#include "core/save_file.h"
#include "platform/instance_lock.h"

#include <iostream>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace fs = std::filesystem;

int run_program(const std::function<void(const std::shared_ptr<SaveFile>&)>& start_mainloop,
                const std::string& system, const std::function<void()>& ask_running_copy)
{
    std::string lock_path;
    try {
        lock_path = configure_paths_and_loggers(system);
    } catch (const std::exception& error) {
        std::cerr << "Quillby cannot start: " << error.what() << std::endl;
        return 1;
    }
    if (system != "Darwin" && system != "Windows" && system != "Linux") {
        spdlog::error("Unsupported operating system: {}", system);
        return 1;
    }

    InstanceLock lock(platform::path_from_utf8(lock_path));
    switch (lock.acquire()) {
    case InstanceLock::Result::Acquired:
        break;
    case InstanceLock::Result::HeldElsewhere:
        spdlog::error("Another instance of the program is already running.");
        if (ask_running_copy) {
            try {
                ask_running_copy();
            } catch (const std::exception& error) {
                spdlog::error("Cannot ask the running copy to show its window: {}", error.what());
            }
        }
        return 1;
    case InstanceLock::Result::CannotOpen:
        spdlog::error("Cannot open the lock file {}: {}", lock_path, lock.error());
        return 1;
    }

    // The lock file lies in the state folder and the save file in the data folder, so the lock
    // file alone lets two copies run on one save file when only the state folder differs. The
    // save file's own lock, taken before the window reads it, refuses them whatever their
    // environment.
    const fs::path path = platform::save_file(system);
    if (path.has_parent_path()) {
        std::error_code ignored; // a folder that cannot be made shows when the lock is taken
        fs::create_directories(path.parent_path(), ignored);
    }
    const auto save_file = std::make_shared<SaveFile>(path);
    // Learners keep the object; the file itself is let go here, whoever holds it still.
    struct ReleaseSaveFile
    {
        SaveFile& save_file;
        ~ReleaseSaveFile() { save_file.close(); }
    } release_save_file {*save_file};
    std::string why;
    switch (save_file->lock(why)) {
    case SaveFileLock::Result::Acquired:
        break;
    case SaveFileLock::Result::HeldElsewhere:
        spdlog::error("Another instance of the program is already running.");
        return 1;
    case SaveFileLock::Result::Unavailable:
        // Then no save file can be read there either, and the window reports that.
        spdlog::error("Cannot lock the save file {}: {}", platform::path_to_utf8(path), why);
        break;
    }

    try {
        start_mainloop(save_file);
    } catch (const std::exception& error) {
        spdlog::error("The program stopped on an error: {}", error.what());
        return 1;
    } catch (...) {
        spdlog::error("The program stopped on an unknown error");
        return 1;
    }
    return 0;
}
