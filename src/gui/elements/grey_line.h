/*
 * Gives SolidBar a separator's defaults: a height of 2 and the SEPARATOR colour.
 */
#pragma once

#include "gui/elements/solid_bar.h"
#include "gui/palette.h"

// A thin separator line.
class GreyLine : public SolidBar
{
    Q_OBJECT

public:
    GreyLine(QWidget* parent, int width, int height = 2,
             const QColor& progress_color = palette::SEPARATOR);
};
