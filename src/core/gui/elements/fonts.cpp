#include "core/gui/elements/fonts.h"

#include <QApplication>
#include <QFontInfo>

namespace {

QFont styled(QStringList families, int pixels, FontStyle style)
{
    // A family list is matched name by name, so Arial's stand-in must be named, and the emoji
    // font comes last so that it only draws what the others lack.
    families << "Noto Color Emoji";
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    return font;
}

} // namespace

QFont arial_font(int pixels, FontStyle style)
{
    return styled({"Arial", "Liberation Sans"}, pixels, style);
}

QFont default_font(int pixels, FontStyle style)
{
    return styled({QFontInfo(QApplication::font()).family()}, pixels, style);
}
