/*
 * Sets up a throwaway home folder for a benchmark run and works out which word lists the run
 * reads. The constructor points the environment into a temporary folder, then looks for the
 * resource files and writes made-up ones only if one is missing; the destructor deletes the
 * folder. The runner holds one such object around the whole run, so the save file, whose path
 * follows XDG_DATA_HOME, lands inside it.
 */
#include "full_size_resources.h"

#include "core/load_save.h"
#include "core/save_file.h"
#include "platform/locations.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both lengths are inclusive, so equal ones give a word of exactly that length.
std::string made_up_word(std::mt19937& random, std::size_t min_length, std::size_t max_length)
{
    std::uniform_int_distribution<std::size_t> length(min_length, max_length);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string word(length(random), 'a');
    for (char& c : word)
        c = static_cast<char>(letter(random));
    return word;
}

// Words with one definition of about `definition_length` characters; one in ten has an
// American spelling.
void write_word_list(const fs::path& file, std::size_t words, std::size_t definition_length,
                     std::mt19937& random)
{
    nlohmann::json data = nlohmann::json::object();
    // Counts distinct words: a word drawn twice replaces its entry and leaves the size as it was,
    // so another is drawn.
    while (data.size() < words) {
        std::string word = made_up_word(random, 4, 12);
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        nlohmann::json entry
            = {{"definitions",
                {{"noun", {made_up_word(random, definition_length, definition_length)}}}}};
        // Tested before the insertion, so sizes 0, 10, 20 and so on qualify.
        if (data.size() % 10 == 0)
            entry["AmE"] = word + "a";
        data[word] = std::move(entry);
    }
    std::ofstream(file) << nlohmann::json {{"version", 1}, {"data", data}}.dump();
}

void write_nouns(const fs::path& file, std::size_t count, std::mt19937& random)
{
    nlohmann::json nouns = nlohmann::json::object();
    for (std::size_t i = 0; i < count; ++i) {
        std::string noun = made_up_word(random, 3, 10);
        // Groups nouns by first letter: "apple" is appended under "a", the first append making the
        // array. Repeated nouns stay.
        nouns[std::string(1, noun[0])].push_back(noun);
    }
    std::ofstream(file) << nouns.dump();
}

} // namespace

FullSizeResources::FullSizeResources()
    : root(fs::temp_directory_path() / ("quillby-bench-" + std::to_string(std::random_device {}())))
{
    fs::create_directories(root);
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);

    // All three files must exist; if one is missing, all are made up, so the two kinds never mix.
    uses_shipped_files = fs::exists(get_path("assets", "high_priority_words"))
        && fs::exists(get_path("assets", "low_priority_words"))
        && fs::exists(get_path("nouns", "nouns.dat"));
    if (uses_shipped_files)
        return;
    // A fixed seed repeats the same lists from run to run, keeping figures comparable.
    std::mt19937 random(1);
    fs::create_directories(root / "assets");
    fs::create_directories(root / "nouns");
    write_word_list(root / "assets" / "high_priority_words", 1000, 120, random);
    write_word_list(root / "assets" / "low_priority_words", 12000, 125, random);
    write_nouns(root / "nouns" / "nouns.dat", 5500, random);
    locations::set_resource_base(root);
}

FullSizeResources::~FullSizeResources()
{
    locations::set_resource_base({});
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

int run_benchmarks_with_full_size_resources(int argc, char** argv)
{
    FullSizeResources resources;
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    spdlog::set_level(spdlog::level::debug);
    benchmark::AddCustomContext("word lists", resources.shipped() ? "shipped" : "made up");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

const std::shared_ptr<SaveFile>& bench_save_file()
{
    static std::shared_ptr<SaveFile> file;
    const std::filesystem::path path = get_savefile_path();
    // A changed path closes the old file before the new one replaces it. The reference returned is
    // to the static pointer, so copy it to keep a particular file.
    if (!file || file->path() != path) {
        if (file)
            file->close();
        file = std::make_shared<SaveFile>(path);
    }
    return file;
}
