#include "support/temp_home.h"

#include "core/load_save.h"
#include "core/save_file.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
const char* const steered_variables[] = {"HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};

TempHome* newest_home = nullptr;
} // namespace

TempHome::TempHome()
    : outer(newest_home)
{
    newest_home = this;
    std::random_device entropy;
    root = fs::temp_directory_path() / ("quillby-test-" + std::to_string(entropy()));
    fs::create_directories(root);
    for (const char* name : steered_variables) {
        const char* old = std::getenv(name);
        saved_environment.emplace_back(name, old ? old : "");
    }
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
}

TempHome::~TempHome()
{
    newest_home = outer;
    if (home_save_file)
        home_save_file->close();
    for (const auto& [name, value] : saved_environment) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

const std::shared_ptr<SaveFile>& TempHome::save_file()
{
    if (!home_save_file)
        home_save_file = std::make_shared<SaveFile>(get_savefile_path());
    return home_save_file;
}

const std::shared_ptr<SaveFile>& home_save_file()
{
    if (!newest_home)
        throw std::logic_error("no TempHome is alive");
    return newest_home->save_file();
}
