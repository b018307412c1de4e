#pragma once

#include <QColor>
#include <QWidget>

// A bar of one colour with round ends that always shows full: the shape of the kit's lines.
class SolidBar : public QWidget
{
    Q_OBJECT

public:
    SolidBar(QWidget* parent, int width, int height, const QColor& colour);

    QColor colour() const { return fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill;
};
