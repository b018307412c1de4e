/*
 * Passes its colour and size to SolidBar, which paints it.
 */
#include "gui/elements/thick_line.h"

ThickLine::ThickLine(QWidget* parent, const QColor& progress_color, int width, int height)
    : SolidBar(parent, width, height, progress_color)
{ }
