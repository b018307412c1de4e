#include "gui/app_icon.h"

#include "platform/locations.h"

#include <QImageReader>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// X11 hands every size of a window icon to the window manager in one property: the 512 and
// 1024 pixel renderings would make it 5.6 MB per window, and servers without big requests
// would drop the icon altogether. Task bars and switchers draw at most 256 pixels.
constexpr int LARGEST_WINDOW_ICON = 256;
} // namespace

QIcon app_icon()
{
    QIcon icon;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(get_path("assets", "app_icon"), error)) {
        if (entry.path().extension() != ".png")
            continue;
        const QString path = QString::fromStdString(entry.path().string());
        const QSize size = QImageReader(path).size();
        if (size.isValid() && size.width() <= LARGEST_WINDOW_ICON)
            icon.addFile(path, size);
    }
    return icon;
}
