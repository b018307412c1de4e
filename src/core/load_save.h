#pragma once

#include "core/save_data.h"

#include <filesystem>
#include <optional>

class SaveFile;

// The save file's path for this system; creates its folder.
std::filesystem::path get_savefile_path();

// Creates the folder of the save file at `path` when missing; SaveFileError when it cannot. A
// save needs it only when it creates the file, so saves into an existing file touch no folder.
void make_savefile_folder(const std::filesystem::path& path);

// Everyone in the save file, logged; nothing when there is no save file. Learners' word stores are
// read on first use. Throws SaveFileError when the file exists but is not a readable save file.
std::optional<SaveData> load_save(SaveFile& save_file);

// load_save, and the stores of the learner the start goes on with read at once: a record the
// file refuses is then told as a file refused at open, not at the first word drawn.
std::optional<SaveData> load_save_to_start(SaveFile& save_file);
