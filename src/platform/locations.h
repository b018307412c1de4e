#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Read-only resources (pictures, word lists, the noun list) live under one base folder: the
// executable's own folder when it holds assets/ (a build tree), else ../share/quillby beside it
// (an installed tree).
namespace locations {

std::filesystem::path resource_base();

// Points resource_base() elsewhere; an empty path restores the default. For tests.
void set_resource_base(std::filesystem::path base);

std::string join_resource_path(std::initializer_list<std::string_view> parts);

} // namespace locations

// Each part may itself hold "/"-separated segments: get_path("assets", "learn.png") and
// get_path("assets/learn.png") name the same file. The file need not exist. The path is UTF-8 text
// (platform::path_from_utf8 makes it a path again).
template<typename... Parts>
std::string get_path(const Parts&... parts)
{
    return locations::join_resource_path({std::string_view(parts)...});
}

// Bare file names in assets/avatars, in the order the file system lists them.
std::vector<std::string> get_avatars_list();
