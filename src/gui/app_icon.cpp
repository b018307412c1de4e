#include "gui/app_icon.h"

#include "platform/locations.h"

#include <QIconEngine>
#include <QPainter>
#include <map>
#include <string>

namespace {
// X11 hands every size of a window icon to the window manager in one property: the 512 and
// 1024 pixel renderings would make it 5.6 MB per window, and servers without big requests
// would drop the icon altogether. Task bars and switchers draw at most 256 pixels.
constexpr int WINDOW_ICON_SIDES[] = {16, 24, 32, 48, 64, 128, 256};

// The shipped renderings ("quillby_16.png", named by their side), each read when a size is
// first drawn: QIcon reads every file it is given at once, and a window that never shows its
// icon (offscreen) needs none.
class ShippedIconEngine : public QIconEngine
{
public:
    QIconEngine* clone() const override { return new ShippedIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : WINDOW_ICON_SIDES)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = fitting_side(size);
        return QSize(side, side).boundedTo(size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = fitting_side(size);
        auto [read, added] = renderings.try_emplace(side);
        if (added) {
            const std::string file = "quillby_" + std::to_string(side) + ".png";
            read->second = QPixmap(QString::fromStdString(get_path("assets", "app_icon", file)));
        }
        if (read->second.isNull() || read->second.size() == size)
            return read->second;
        return read->second.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The smallest rendering at least as big as asked, else the biggest.
    static int fitting_side(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        for (const int side : WINDOW_ICON_SIDES)
            if (side >= wanted)
                return side;
        return WINDOW_ICON_SIDES[std::size(WINDOW_ICON_SIDES) - 1];
    }

    std::map<int, QPixmap> renderings;
};
} // namespace

QIcon app_icon()
{
    return QIcon(new ShippedIconEngine);
}
