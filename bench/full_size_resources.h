#pragma once

#include <filesystem>
#include <memory>

class SaveFile;

// A temporary home and resource folder for benchmarks. The word lists and the noun list are the
// build tree's own when it has them; otherwise made up at the shipped sizes (about 150 KB and
// 1.9 MB of word lists, 55 KB of nouns). Saves go into the temporary home, never the real one.
class FullSizeResources
{
public:
    FullSizeResources();
    ~FullSizeResources();
    FullSizeResources(const FullSizeResources&) = delete;
    FullSizeResources& operator=(const FullSizeResources&) = delete;

    // Whether the build tree's shipped files are used.
    bool shipped() const { return uses_shipped_files; }

private:
    std::filesystem::path root;
    bool uses_shipped_files = false;
};

// The benchmark's one save file at this system's place (XDG_DATA_HOME as it is now), as the
// program has one; a new one once a figure moves to a folder of its own.
const std::shared_ptr<SaveFile>& bench_save_file();

// Runs the registered benchmarks inside FullSizeResources, with log lines formatted as in the
// program but written nowhere, so the terminal is not what is measured.
int run_benchmarks_with_full_size_resources(int argc, char** argv);
