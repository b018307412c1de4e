#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The one unit that asks the operating system about itself. Everything else asks here, so
// tests can steer it through HOME, the XDG variables and the system-name argument.
namespace platform {

enum class SystemFamily { Posix, Windows, Other };

// "Darwin", "Windows", "Linux", or whatever the kernel reports on other systems.
std::string system_name();
SystemFamily system_family(const std::string& system = system_name());

std::string login_name();
std::filesystem::path home_folder();
std::optional<std::string> environment(const std::string& name);
std::filesystem::path executable_folder();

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
