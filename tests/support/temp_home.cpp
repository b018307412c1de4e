#include "support/temp_home.h"

#include <cstdlib>
#include <random>

namespace fs = std::filesystem;

namespace {
const char* const steered_variables[] = {"HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};
}

TempHome::TempHome()
{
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
    for (const auto& [name, value] : saved_environment) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
