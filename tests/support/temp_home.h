#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SaveFile;

// Points HOME and the XDG folders (and APPDATA on Windows) at a fresh temporary folder for the
// lifetime of the object, so no test reads or writes the real home folder. Restores the old
// values afterwards. Each one has a save file of its own, as a run of the program does; that part
// lives in temp_home_save_file.cpp, so the rest builds where the save file does not (the Windows
// layers' tests).
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return root; }
    // The save file at this home's place, made on first use; closed with the home.
    const std::shared_ptr<SaveFile>& save_file();

private:
    friend const std::shared_ptr<SaveFile>& home_save_file();
    static TempHome* newest;

    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> saved_environment;
    std::shared_ptr<SaveFile> home_save_file;
    // Set with home_save_file; the destructor calls it.
    std::function<void()> close_save_file;
    TempHome* outer;
};

// The save file of the newest TempHome alive, for test code that has no fixture at hand.
const std::shared_ptr<SaveFile>& home_save_file();
