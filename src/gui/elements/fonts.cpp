#include "gui/elements/fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

namespace {

constexpr char16_t EMOJI_PRESENTATION = 0xFE0F;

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

// The text as rich text, escaped, with the colour emoji font named for every character asked for
// in emoji presentation; nothing when it has none.
QString colour_emoji_rich_text(const QString& text)
{
    bool has_emoji_presentation = false;
    QString rich;
    const auto end = text.end();
    for (auto character = text.begin(); character != end;) {
        // One character: a surrogate pair counts as one.
        auto next = character + (character->isHighSurrogate() && character + 1 != end ? 2 : 1);
        const QString piece(character, next - character);
        if (next != end && *next == EMOJI_PRESENTATION) {
            ++next;
            has_emoji_presentation = true;
            rich += "<span style=\"font-family: 'Noto Color Emoji'\">" + piece.toHtmlEscaped()
                + QChar(EMOJI_PRESENTATION) + "</span>";
        } else {
            rich += piece.toHtmlEscaped();
        }
        character = next;
    }
    return has_emoji_presentation ? rich : QString();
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

void show_with_colour_emoji(QLabel& label, const QString& text)
{
    if (const QString rich = colour_emoji_rich_text(text); !rich.isEmpty()) {
        label.setTextFormat(Qt::RichText);
        label.setText(rich);
    } else {
        label.setTextFormat(Qt::PlainText);
        label.setText(text);
    }
}
