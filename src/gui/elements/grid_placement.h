#pragma once

#include <QMargins>
#include <Qt>
#include <vector>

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

// The rows and columns of a grid that share the space left over, in equal parts.
struct GridStretch
{
    std::vector<int> rows {};
    std::vector<int> columns {};
};

// A grid without margins or spacing, laid on `owner` (none: a grid to nest): every gap is the
// padding `place` gives a widget.
QGridLayout* tight_grid(QWidget* owner, const GridStretch& stretch = {});

// The grid of a block whose content keeps its own height and stands in the middle of the block,
// with the space left shared above and below.
QGridLayout* vertically_centred_grid(QWidget* block);
