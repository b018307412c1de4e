#include "gui/elements/pictures.h"

#include "platform/locations.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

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

// The ratio is part of the key: a screen with more pixels may join during the run.
QString picture_key(const std::string& path, QSize size)
{
    return QString("%1@%2x%3@%4")
        .arg(QString::fromStdString(path))
        .arg(size.width())
        .arg(size.height())
        .arg(picture_ratio());
}

} // namespace

qreal picture_ratio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

std::optional<QPixmap> read_picture(const std::string& path, QSize size)
{
    // The file's size and change time are part of the key, so a file replaced meanwhile is read
    // again; the rest of the time a grid of avatars is not decoded anew for every page.
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile())
        return std::nullopt;
    const QString key = picture_key(path, size)
        + QString("@%1@%2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const std::optional<QImage> image = read_image(path, nullptr);
    if (!image)
        return std::nullopt;
    picture = scaled(*image, size);
    QPixmapCache::insert(key, picture);
    return picture;
}

QPixmap load_picture(std::string_view asset, QSize size)
{
    const std::string path = get_path(asset);
    // Decoded and scaled once: every verdict and every page built asks for the same few again.
    const QString key = picture_key(path, size);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QString error;
    const std::optional<QImage> image = read_image(path, &error);
    if (!image)
        throw PictureError("Cannot load the picture " + path + ": " + error.toStdString());
    picture = scaled(*image, size);
    QPixmapCache::insert(key, picture);
    return picture;
}
