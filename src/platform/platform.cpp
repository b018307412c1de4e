#include "platform/platform.h"

#include "platform/app_name.h"

#include <cstdlib>

#if defined(_WIN32)
#include "platform/wide_text.h"

#include <lmcons.h>
#include <shlobj.h>
#include <windows.h>
#else
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#endif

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
#if defined(_WIN32)
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size())
            return fs::path(name.substr(0, length));
        name.resize(name.size() * 2);
    }
#else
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
#endif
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
#if defined(_WIN32)
    // The narrow environment is in the system's code page; the wide one holds every name.
    if (const wchar_t* value = _wgetenv(wide_text::from_utf8(name).c_str()))
        return wide_text::to_utf8(value);
#else
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
#endif
    return std::nullopt;
}

#if defined(_WIN32)

std::string login_name()
{
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(name, &size))
        return wide_text::to_utf8(std::wstring_view(name, size - 1));
    return {};
}

// The profile folder the system keeps for the account; no variable is read.
fs::path home_folder()
{
    wchar_t* profile = nullptr;
    fs::path home;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &profile)))
        home = profile;
    CoTaskMemFree(profile);
    return home.empty() ? fs::current_path() : home;
}

#else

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

#endif

fs::path executable_folder()
{
    // The running program's file does not move; every resource path starts from it.
    static const fs::path executable = executable_file();
    return executable.empty() ? fs::current_path() : executable.parent_path();
}

fs::path path_from_utf8(std::string_view text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string path_to_utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path log_folder(const std::string& system)
{
    if (system == "Darwin")
        return fs::path("/Users") / login_name() / "Library" / "Logs";
    if (system == "Windows")
        return path_from_utf8(environment("APPDATA").value_or("")) / app_folder;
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
