/*
 * Forwards its arguments to SolidBar and adds no behaviour.
 */
#include "gui/elements/grey_line.h"

GreyLine::GreyLine(QWidget* parent, int width, int height, const QColor& progress_color)
    : SolidBar(parent, width, height, progress_color)
{ }
