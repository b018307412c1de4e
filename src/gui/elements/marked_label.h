#pragma once

#include "gui/elements/elided_label.h"

#include <QColor>
#include <vector>

// An ElidedLabel whose plain text carries marks in a colour of their own: runs of characters
// drawn in that colour and underlined, and thin upright marks between two characters (where
// something is missing). Marks that fall in a part of the text not shown are not drawn.
class MarkedLabel : public ElidedLabel
{
    Q_OBJECT

public:
    struct Mark
    {
        // Positions in text() (UTF-16 units). Length 0: a thin mark before `start`.
        int start;
        int length;
        bool operator==(const Mark&) const = default;
    };

    explicit MarkedLabel(QWidget* parent);

    // Kept until the next call; setText leaves them as they are.
    void set_marks(std::vector<Mark> marks, const QColor& colour);
    const std::vector<Mark>& marks() const { return shown_marks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Mark> shown_marks;
    QColor mark_colour;
};
