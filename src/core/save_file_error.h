#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The save file could not be read or written. The message names the file.
class SaveFileError : public std::runtime_error
{
public:
    SaveFileError(const std::filesystem::path& path, const std::string& reason);

    std::filesystem::path path;
};
