/*
 * Gathers the PNG files of one assets folder into a single icon; a folder that cannot be opened
 * gives an empty icon.
 */
#include "core/gui/app_icon.h"

#include "util/locations.h"

#include <filesystem>

namespace fs = std::filesystem;

QIcon app_icon()
{
    QIcon icon;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(get_path("assets", "app_icon"), error)) {
        if (entry.path().extension() == ".png")
            icon.addFile(QString::fromStdString(entry.path().string()));
    }
    return icon;
}
