/*
 * Builds the verdict in one pass: a frame that paints its own background, one picture label sized
 * to the text, and an announcement made last, when the label is in place.
 */
#include "gui/blocks/practice/verdict_message.h"

#include "gui/announce.h"
#include "gui/elements/fonts.h"
#include "gui/elements/picture_label.h"
#include "gui/palette.h"

#include <QHBoxLayout>

VerdictMessage::VerdictMessage(QWidget* parent, const Look& look)
    : QFrame(parent)
{
    setObjectName("verdict_message");
    setAutoFillBackground(true);
    // The palette is copied, changed and set back; it only shows because the background fill is
    // on.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::PAGE_BACKGROUND);
    setPalette(colours);
    auto* label = new PictureLabel(this, look.text, look.picture.isNull() ? 0 : 6);
    label->setObjectName("verdict_label");
    label->setFont(default_font(DEFAULT_FONT_PIXELS, {.bold = look.bold}));
    label->set_colours(look.colour, {});
    if (!look.picture.isNull())
        label->set_picture(look.picture);
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(4, 4, 4, 4);
    inside->addWidget(label);
    announce(*this, look.text);
}
