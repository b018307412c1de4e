#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The noun list is missing or not a noun list (removed or damaged while the program runs, say).
// The message names the file.
class NounListError : public std::runtime_error
{
public:
    NounListError(const std::filesystem::path& path, const std::string& reason);

    std::filesystem::path path;
};
