#pragma once

#include "core/save_data.h"

#include <filesystem>
#include <optional>

class SaveFile;

// The save file's path for this system; creates its folder.
std::filesystem::path get_savefile_path();

// Everyone in the save file, logged; nothing when there is no save file. Learners' word stores are
// read on first use. Throws SaveFileError when the file exists but is not a readable save file.
std::optional<SaveData> load_save(SaveFile& save_file);
