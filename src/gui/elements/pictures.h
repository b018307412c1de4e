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

// The pixel ratio pictures are made at: the highest of the screens', so a picture is drawn pixel
// for pixel (2 with twice as many pixels as layout units); 1 without a screen.
qreal picture_ratio();

// Every picture below is `size` in layout units and picture_ratio() times as many pixels, with
// its device pixel ratio set, so that it stays crisp on any screen.

// The picture in the file, scaled smoothly to size; nothing when it does not load. Kept once
// read until the file changes (its size or change time).
std::optional<QPixmap> read_picture(const std::string& path, QSize size);

// A picture of the assets folder ("assets/info.png"), scaled smoothly to size; read from the file
// once per path, size and ratio, then shared (Qt's pixmap cache). The widgets that show one have
// no fallback: a missing picture makes building them fail with PictureError, which gives the
// loader's reason.
QPixmap load_picture(std::string_view asset, QSize size);
