#pragma once

#include <QPixmap>
#include <QSize>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A picture the program ships could not be read.
class PictureError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The picture in the file, scaled smoothly to size; nothing when it does not load.
std::optional<QPixmap> read_picture(const std::string& path, QSize size);

// A picture of the assets folder ("assets/info.png"), scaled smoothly to size; read from the file
// once per path and size, then shared (Qt's pixmap cache). The widgets that
// show one have no fallback: a missing picture makes building them fail with PictureError, which
// gives the loader's reason.
QPixmap load_picture(std::string_view asset, QSize size);
