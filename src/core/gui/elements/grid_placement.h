#pragma once

#include <QMargins>
#include <Qt>

class QGridLayout;
class QWidget;

// Where a widget goes in a grid: its first cell and how many rows and columns it spans.
struct GridCell
{
    int row;
    int column;
    int row_span = 1;
    int column_span = 1;
};

// Puts the widget into its cells, aligned there (no alignment: it fills them), with empty space
// around it (padding) that belongs to the cells.
void place(QGridLayout& grid, QWidget* widget, GridCell cell, Qt::Alignment alignment = {},
           QMargins padding = {});

// The grid of a block whose content keeps its own height and stands in the middle of the block,
// with the space left shared above and below.
QGridLayout* vertically_centred_grid(QWidget* block);
