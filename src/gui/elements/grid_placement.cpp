/*
 * Helpers for building grids without margins or spacing, so that gaps come only from the padding
 * given to place and from stretch.
 */
#include "gui/elements/grid_placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void place(QGridLayout& grid, QWidget* widget, GridCell cell, Qt::Alignment alignment,
           QMargins padding)
{
    if (padding.isNull()) {
        grid.addWidget(widget, cell.row, cell.column, cell.row_span, cell.column_span, alignment);
        return;
    }
    // A layout, not a widget, holds the padding: it adds nothing to paint or to the accessible
    // tree.
    auto* padded = new QHBoxLayout;
    padded->setContentsMargins(padding);
    padded->setSpacing(0);
    // The alignment applies inside the padding, while the padded layout itself fills the whole
    // cell.
    padded->addWidget(widget, 0, alignment);
    grid.addLayout(padded, cell.row, cell.column, cell.row_span, cell.column_span);
}

QGridLayout* tight_grid(QWidget* owner, const GridStretch& stretch)
{
    // Without an owner the grid belongs to nobody until the caller adds it to a layout.
    auto* grid = owner ? new QGridLayout(owner) : new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Listed rows share the spare height equally; the others keep stretch 0.
    for (const int row : stretch.rows)
        grid->setRowStretch(row, 1);
    for (const int column : stretch.columns)
        grid->setColumnStretch(column, 1);
    return grid;
}

QGridLayout* vertically_centred_grid(QWidget* block)
{
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QGridLayout* grid = tight_grid(nullptr);
    // Equal stretches above and below split the spare height: with 60 pixels left over, the grid
    // sits 30 from the top.
    column->addStretch(1);
    column->addLayout(grid);
    column->addStretch(1);
    return grid;
}
