/*
 * Wraps SaveFile's load with logging and folder creation. load_save turns a missing file into a
 * logged error and an empty result; load_save_to_start builds on it and forces one learner's
 * stores to be read early.
 */
#include "core/load_save.h"

#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "platform/platform.h"

#include <spdlog/spdlog.h>

namespace fs = std::filesystem;

void make_savefile_folder(const fs::path& path)
{
    // A bare file name has no folder part, so there is nothing to create.
    if (!path.has_parent_path())
        return;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        throw SaveFileError(path, "its folder cannot be created: " + error.message());
}

fs::path get_savefile_path()
{
    const fs::path path = platform::save_file();
    make_savefile_folder(path);
    return path;
}

std::optional<SaveData> load_save(SaveFile& save_file)
{
    std::optional<SaveData> data = save_file.load();
    if (!data) {
        spdlog::error("Save file not found in: {}", save_file.path().string());
        return std::nullopt;
    }
    // The summary of every learner is made only for a log that keeps it.
    if (spdlog::should_log(spdlog::level::debug))
        spdlog::debug("Loaded savefile: {}", data->to_string());
    return data;
}

std::optional<SaveData> load_save_to_start(SaveFile& save_file)
{
    std::optional<SaveData> data = load_save(save_file);
    // Dereferencing dictionaries runs the deferred read, so its errors leave from this call; the
    // value itself is not needed.
    if (const std::shared_ptr<User> in_use = data ? data->continuing_user() : nullptr)
        *in_use->dictionaries;
    return data;
}
