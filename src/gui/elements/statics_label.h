#pragma once

#include <QLabel>

// A figure of the statistics: the default family at 26 pixels, bold, plain text; in text_color
// when one is given, else the default text colour.
class StaticsLabel : public QLabel
{
    Q_OBJECT

public:
    StaticsLabel(QWidget* parent, const QString& text, const QString& text_color = {});
};
