/*
 * Adds the default font, an optional icon and the outlined sheet to SizedButton.
 */
#include "gui/elements/button.h"

#include "gui/dark_theme.h"
#include "gui/elements/fonts.h"

#include <QIcon>

Button::Button(QWidget* parent, const QString& text, std::function<void()> command,
               const QPixmap& image, int width, int height)
    : SizedButton(parent, text, std::move(command), width, height)
{
    setFont(default_font());
    if (!image.isNull()) {
        setIcon(QIcon(image));
        // The size is in logical pixels: an 80-pixel picture at ratio 2 shows at 40.
        setIconSize(image.deviceIndependentSize().toSize());
    }
    setStyleSheet(theme::button_sheet());
}
