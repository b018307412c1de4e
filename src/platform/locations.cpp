/*
 * Finds the resource folder and builds UTF-8 paths beneath it. The base is asked for again with
 * each path, so an override takes effect at once, while the installed location is worked out only
 * on the first call that finds no override.
 */
#include "platform/locations.h"

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace locations {

namespace {
fs::path& base_override()
{
    static fs::path base;
    return base;
}
} // namespace

fs::path resource_base()
{
    if (!base_override().empty())
        return base_override();
    // Where the program is installed does not change while it runs.
    static const fs::path installed = [] {
        const fs::path executable = platform::executable_folder();
        if (fs::is_directory(executable / "assets"))
            return executable;
        // Folded by text alone, without asking the disk: a program in /usr/bin gives
        // /usr/share/quillby.
        return (executable / ".." / "share" / "quillby").lexically_normal();
    }();
    return installed;
}

void set_resource_base(fs::path base)
{
    base_override() = std::move(base);
}

std::string join_resource_path(std::initializer_list<std::string_view> parts)
{
    fs::path path = resource_base();
    // Parts must be relative: appending an absolute path would replace everything before it.
    for (std::string_view part : parts)
        path /= platform::path_from_utf8(part);
    return platform::path_to_utf8(path.lexically_normal());
}

} // namespace locations

std::vector<std::string> get_avatars_list()
{
    std::vector<std::string> names;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(platform::path_from_utf8(get_path("assets", "avatars")), error))
        names.push_back(platform::path_to_utf8(entry.path().filename()));
    return names;
}
