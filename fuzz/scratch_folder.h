#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A private folder for one fuzzing process, removed when the process ends normally. The readers
// under test take files, so every input is written into a file here first. It lies in memory
// (/dev/shm) where the system has that, since each run writes a file and some also save.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

    // Writes the bytes to `relative` under the folder, making its folders, and returns its path.
    std::filesystem::path write(std::string_view relative, const std::uint8_t* data,
                                std::size_t size) const;
    static std::string read(const std::filesystem::path& file);
    // Removes everything inside `relative`, keeping that folder.
    void empty(std::string_view relative) const;

private:
    std::filesystem::path root;
};
