#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A word-list file is missing or not a word list. The message names the file.
class WordListError : public std::runtime_error
{
public:
    WordListError(const std::filesystem::path& path, const std::string& reason);

    std::filesystem::path path;
};
