#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Points HOME and the XDG folders (and APPDATA on Windows) at a fresh temporary folder for the
// lifetime of the object, so no test reads or writes the real home folder. Restores the old
// values afterwards.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> saved_environment;
};
