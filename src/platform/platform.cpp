#include "platform/platform.h"

#include "platform/app_name.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__APPLE__)
#include <cstdint>
#include <mach-o/dyld.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

const std::string app_folder {APP_NAME};

// A freedesktop base folder: the variable when it holds an absolute path, else the default.
fs::path xdg_folder(const std::string& variable, const fs::path& fallback_under_home)
{
    if (auto value = environment(variable); value && fs::path(*value).is_absolute())
        return *value;
    return home_folder() / fallback_under_home;
}

// The running program's file, links resolved; empty when the system does not say.
fs::path executable_file()
{
    std::error_code error;
#if defined(__APPLE__)
    // macOS has no /proc; the loader knows the path the program was started by.
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string started_as(size, '\0');
    if (_NSGetExecutablePath(started_as.data(), &size) != 0)
        return {};
    started_as.resize(started_as.find('\0'));
    fs::path executable = fs::canonical(started_as, error);
#else
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
#endif
    return error ? fs::path() : executable;
}

} // namespace

std::string system_name()
{
#if defined(_WIN32)
    return "Windows";
#else
    // Asked once: the answer cannot change while the program runs, and saves ask it each time.
    static const std::string name = [] {
        utsname info {};
        return uname(&info) == 0 ? std::string(info.sysname) : std::string();
    }();
    return name;
#endif
}

SystemFamily system_family(const std::string& system)
{
    if (system == "Windows")
        return SystemFamily::Windows;
    if (system == "Darwin" || system == "Linux" || system.ends_with("BSD"))
        return SystemFamily::Posix;
    return SystemFamily::Other;
}

std::optional<std::string> environment(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::string login_name()
{
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_name;
    return environment("USER").value_or("");
}

fs::path home_folder()
{
    if (auto home = environment("HOME"); home && !home->empty())
        return *home;
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_dir;
    return fs::current_path();
}

fs::path executable_folder()
{
    // The running program's file does not move; every resource path starts from it.
    static const fs::path executable = executable_file();
    return executable.empty() ? fs::current_path() : executable.parent_path();
}

fs::path log_folder(const std::string& system)
{
    if (system == "Darwin")
        return fs::path("/Users") / login_name() / "Library" / "Logs";
    if (system == "Windows")
        return fs::path(environment("APPDATA").value_or("")) / app_folder;
    if (system == "Linux")
        return xdg_folder("XDG_STATE_HOME", ".local/state") / app_folder;
    return {};
}

fs::path log_file(const std::string& system)
{
    return log_folder(system) / "Quillby.log";
}

fs::path lock_file(const std::string& system)
{
    if (system == "Darwin")
        return "/tmp/quillby.lock";
    return log_folder(system) / "quillby.lock";
}

std::string second_start_socket(const std::string& system)
{
    if (system == "Windows")
        return app_folder + "-" + login_name();
    return lock_file(system).replace_extension(".socket").string();
}

fs::path save_file(const std::string& system)
{
    if (system == "Darwin")
        return home_folder() / "Library" / "Application Support" / app_folder / "savefile";
    if (system == "Windows")
        return home_folder() / "AppData" / "Roaming" / app_folder / "savefile";
    if (system == "Linux")
        return xdg_folder("XDG_DATA_HOME", ".local/share") / app_folder / "savefile";
    return "savefile";
}

} // namespace platform
