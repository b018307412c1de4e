#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The one unit that asks the operating system about itself. Everything else asks here, so
// tests can steer it through HOME, the XDG variables, APPDATA and the system-name argument.
// Texts are UTF-8 on every system.
namespace platform {

enum class SystemFamily { Posix, Windows, Other };

// "Darwin", "Windows", "Linux", or whatever the kernel reports on other systems.
std::string system_name();
SystemFamily system_family(const std::string& system = system_name());

std::string login_name();
// $HOME, else the account's entry; on Windows the account's profile folder, never a variable.
std::filesystem::path home_folder();
std::optional<std::string> environment(const std::string& name);
std::filesystem::path executable_folder();

// A path from a UTF-8 text and back. A plain std::string would go through the system's code
// page on Windows, where it cannot hold every name.
std::filesystem::path path_from_utf8(std::string_view text);
std::string path_to_utf8(const std::filesystem::path& path);

// Where the log, the lock and the save file live on each system. An empty log folder means
// the working folder.
std::filesystem::path log_folder(const std::string& system = system_name());
std::filesystem::path log_file(const std::string& system = system_name());
std::filesystem::path lock_file(const std::string& system = system_name());
std::filesystem::path save_file(const std::string& system = system_name());
// Where a second start finds the running copy: a local socket beside the lock file, a named
// pipe of the user's on Windows.
std::string second_start_socket(const std::string& system = system_name());

} // namespace platform
