#pragma once

#include <QLabel>

// A one-line plain-text label that ends its text with "…" where the text does not fit its width.
// text() and the accessible name keep the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent);

    // Whether the text shown is cut.
    bool is_elided() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
