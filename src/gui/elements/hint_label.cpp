/*
 * Sets up a PictureLabel as a hint through its font, colours, alignment and wrap length; the base
 * does the measuring and painting.
 */
#include "gui/elements/hint_label.h"

#include "core/config.h"
#include "gui/elements/fonts.h"
#include "gui/elements/pictures.h"
#include "gui/palette.h"

HintLabel::HintLabel(QWidget* parent, const QString& text, int wraplength, bool image, int padding)
    : PictureLabel(parent, text, image ? 6 : padding)
{
    setFont(arial_font(config::HINT_FONT_SIZE));
    set_colours(palette::HINT_TEXT, palette::BLOCK_BACKGROUND);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    set_wrap_length(wraplength);
    // With the image the left margin grows to 6 + 5 + 4 = 15 pixels.
    if (image)
        set_picture(load_picture("assets/info.png", QSize(5, 10)));
}
