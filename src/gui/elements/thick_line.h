#pragma once

#include "gui/elements/solid_bar.h"

// A short thick bar of the caller's colour.
class ThickLine : public SolidBar
{
    Q_OBJECT

public:
    ThickLine(QWidget* parent, const QColor& progress_color, int width = 80, int height = 7);
};
