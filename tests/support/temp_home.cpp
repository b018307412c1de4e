/*
 * Points the environment at a new temporary folder and undoes this on destruction. Living homes
 * form a stack through newest and outer, so they must end in reverse order of creation. Each saves
 * the values it found, so an inner home gives back the outer one's.
 */
#include "support/temp_home.h"

#include "platform/platform.h"

#include <cstdlib>
#include <random>

#if defined(_WIN32)
#include "platform/wide_text.h"
#endif

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
const char* const steered_variables[] = {"HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "APPDATA"};
#else
const char* const steered_variables[] = {"HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};
#endif

// An empty value removes the variable.
void set_variable(const std::string& name, const std::string& value)
{
#if defined(_WIN32)
    _wputenv_s(wide_text::from_utf8(name).c_str(), wide_text::from_utf8(value).c_str());
#else
    if (value.empty())
        unsetenv(name.c_str());
    else
        setenv(name.c_str(), value.c_str(), 1);
#endif
}

} // namespace

TempHome* TempHome::newest = nullptr;

TempHome::TempHome()
    : outer(newest)
{
    newest = this;
    std::random_device entropy;
    root = fs::temp_directory_path() / ("quillby-test-" + std::to_string(entropy()));
    fs::create_directories(root);
    // Must run before the variables are changed. An unset one is saved as an empty text, which
    // set_variable() turns into removal.
    for (const char* name : steered_variables)
        saved_environment.emplace_back(name, platform::environment(name).value_or(""));
    set_variable("HOME", root.string());
    set_variable("XDG_STATE_HOME", (root / "state").string());
    set_variable("XDG_DATA_HOME", (root / "data").string());
#if defined(_WIN32)
    set_variable("APPDATA", (root / "roaming").string());
#endif
}

TempHome::~TempHome()
{
    newest = outer;
    // Closed while its folder still exists.
    if (close_save_file)
        close_save_file();
    for (const auto& [name, value] : saved_environment)
        set_variable(name, value);
    // With an error code a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
