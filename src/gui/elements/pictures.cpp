#include "gui/elements/pictures.h"

#include "platform/locations.h"

#include <QImage>
#include <QImageReader>

namespace {

std::optional<QImage> read_image(const std::string& path, QString* error)
{
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    return image;
}

QPixmap scaled(const QImage& image, QSize size)
{
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

std::optional<QPixmap> read_picture(const std::string& path, QSize size)
{
    const std::optional<QImage> image = read_image(path, nullptr);
    if (!image)
        return std::nullopt;
    return scaled(*image, size);
}

QPixmap load_picture(std::string_view asset, QSize size)
{
    const std::string path = get_path(asset);
    QString error;
    const std::optional<QImage> image = read_image(path, &error);
    if (!image)
        throw PictureError("Cannot load the picture " + path + ": " + error.toStdString());
    return scaled(*image, size);
}
