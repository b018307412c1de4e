#pragma once

#include "gui/elements/picture_label.h"

// A grey explanatory text on the block background in Arial 10, wrapped at `wraplength` pixels
// and left-justified. With the image, "assets/info.png" at 5 x 10 stands left of the text and the
// horizontal padding is 6 pixels, whatever the caller passes; without it the caller's padding
// holds.
class HintLabel : public PictureLabel
{
    Q_OBJECT

public:
    HintLabel(QWidget* parent, const QString& text, int wraplength = 200, bool image = true,
              int padding = 0);
};
