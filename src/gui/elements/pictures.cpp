#include "gui/elements/pictures.h"

#include "platform/locations.h"

#include <QGuiApplication>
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
    const qreal ratio = picture_ratio();
    const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QPixmap picture
        = QPixmap::fromImage(image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

qreal picture_ratio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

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
