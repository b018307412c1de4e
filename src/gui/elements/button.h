#pragma once

#include "gui/elements/sized_button.h"

#include <QPixmap>

// The outlined secondary button: a 1-pixel white border on a clear fill, HOVER_FILL under the
// pointer. These looks are fixed; font and picture may be set by the caller.
class Button : public SizedButton
{
    Q_OBJECT

public:
    Button(QWidget* parent, const QString& text, std::function<void()> command = {},
           const QPixmap& image = {}, int width = 140, int height = 35);
};
