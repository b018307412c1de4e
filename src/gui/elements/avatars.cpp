/*
 * Loads avatar pictures from the avatars folder, taking a fresh listing on each call. Lookups by
 * name pass through listed_avatar, which yields nothing for an unlisted name or an unreadable
 * picture. load_avatar turns that into a null pixmap, while resolve_avatar goes on to other names
 * and finally to a drawn placeholder.
 */
#include "gui/elements/avatars.h"

#include "core/user.h"
#include "gui/elements/pictures.h"
#include "gui/palette.h"
#include "platform/locations.h"

#include <QPainter>
#include <algorithm>
#include <spdlog/spdlog.h>

namespace {

std::optional<QPixmap> listed_avatar(std::string_view name, int size)
{
    const std::vector<std::string> listed = get_avatars_list();
    if (std::find(listed.begin(), listed.end(), name) == listed.end())
        return std::nullopt;
    return read_picture(get_path("assets", "avatars", name), QSize(size, size));
}

QPixmap placeholder(int size)
{
    // Size 40 at ratio 2 gives 80 x 80 device pixels. With the ratio set before painting starts,
    // the ellipse is still drawn in logical units, 40 x 40.
    const qreal ratio = picture_ratio();
    QPixmap picture(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so the corners outside the circle must be filled.
    picture.fill(palette::CLEAR);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::STEEL_GREY);
    painter.drawEllipse(QRectF(0, 0, size, size));
    return picture;
}

} // namespace

std::vector<AvatarPicture> avatar_pictures(int size)
{
    std::vector<AvatarPicture> pictures;
    for (std::string& name : get_avatars_list()) {
        // The name is moved only after the path has been built from it.
        if (std::optional<QPixmap> picture
            = read_picture(get_path("assets", "avatars", name), QSize(size, size)))
            pictures.push_back({std::move(name), std::move(*picture)});
    }
    return pictures;
}

std::vector<std::string> loadable_avatars()
{
    std::vector<std::string> names;
    // Only the names are wanted, so the pictures are asked for at the smallest size.
    for (AvatarPicture& avatar : avatar_pictures(1))
        names.push_back(std::move(avatar.name));
    return names;
}

QPixmap load_avatar(std::string_view name, int size)
{
    return listed_avatar(name, size).value_or(QPixmap());
}

QPixmap resolve_avatar(User& user, int size, RandomEngine& random)
{
    if (std::optional<QPixmap> stored = listed_avatar(user.avatar, size))
        return *stored;
    std::vector<std::string> candidates = get_avatars_list();
    // Walking a shuffled list tries each entry once at most and ends at the first that loads.
    std::shuffle(candidates.begin(), candidates.end(), random);
    for (const std::string& name : candidates) {
        if (std::optional<QPixmap> picture = listed_avatar(name, size)) {
            // Logged before the assignment below, while user.avatar still holds the old name.
            spdlog::info("Avatar '{}' of user '{}' cannot be shown; using '{}'", user.avatar,
                         user.name, name);
            user.avatar = name;
            return *picture;
        }
    }
    spdlog::error("No avatar picture can be loaded from {}", get_path("assets", "avatars"));
    return placeholder(size);
}
