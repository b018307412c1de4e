/*
 * Lists the files the program needs and checks that each is there. The check resolves every
 * relative path through get_path, collects all the missing ones and throws once, so one run shows
 * the full extent of the damage. A file added to the list is checked without further changes.
 */
#include "core/required_resources.h"

#include "core/constants.h"
#include "platform/locations.h"
#include "platform/platform.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

std::vector<std::string> required_resources()
{
    std::vector<std::string> files {
        "assets/" + std::string(constants::HIGH_PRIORITY_WORDS),
        "assets/" + std::string(constants::LOW_PRIORITY_WORDS),
        "nouns/nouns.dat",
    };
    for (std::string_view avatar :
         {"bear.png", "bunny.png", "deer.png", "dog.png", "dog2.png", "elephant.png", "fox.png",
          "hamster.png", "hamster2.png", "horse.png", "kitty.png", "monkey.png", "panda.png",
          "piggy.png", "racoon.png", "zebra.png"})
        files.push_back("assets/avatars/" + std::string(avatar));
    for (std::string_view picture :
         {"play.png", "play-dark.png", "bug.png", "info.png", "learn.png", "attention.png",
          "correct.png", "incorrect.png", "cat.png", "idea.png", "new_user.png", "edit.png",
          "prev.png", "next.png"})
        files.push_back("assets/" + std::string(picture));
    return files;
}

void check_required_resources()
{
    std::vector<std::string> missing;
    for (const std::string& file : required_resources()) {
        const std::string path = get_path(file);
        std::error_code error;
        // The error_code overload does not throw, so a path that cannot be examined counts as
        // missing, as does a folder of that name.
        if (!fs::is_regular_file(platform::path_from_utf8(path), error))
            missing.push_back(path);
    }
    if (missing.empty())
        return;
    std::string message
        = missing.size() == 1 ? "Missing resource file: " : "Missing resource files: ";
    // Two missing files a and b read "Missing resource files: a, b".
    for (std::size_t i = 0; i < missing.size(); ++i)
        message += (i == 0 ? "" : ", ") + missing[i];
    throw std::runtime_error(message);
}
