// Any bytes as the save file: every learner is read, stores included, or the file is refused
// with SaveFileError and left untouched.
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <spdlog/spdlog.h>

namespace {
const ScratchFolder home;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    home.empty("Quillby"); // no journal of an earlier input beside this one
    const std::filesystem::path file = home.write("Quillby/savefile", data, size);
    // Each input is a start of the program of its own.
    const auto save_file = std::make_shared<SaveFile>(get_savefile_path());
    try {
        if (const std::optional<SaveData> save = load_save(*save_file)) {
            save->to_string();
            for (const std::shared_ptr<User>& user : save->users)
                *user->dictionaries;
        }
    } catch (const SaveFileError&) {
        save_file->close();
        // A refused file is left byte for byte as it was. (One that is read may be brought up
        // to date, as any save of it would.)
        if (ScratchFolder::read(file)
            != std::string_view(reinterpret_cast<const char*>(data), size)) {
            std::fputs("A refused save file was written to\n", stderr);
            std::abort();
        }
    }
    save_file->close();
    return 0;
}
