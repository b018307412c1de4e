#include "gui/elements/button.h"

#include "gui/elements/fonts.h"

#include <QIcon>

Button::Button(QWidget* parent, const QString& text, std::function<void()> command,
               const QPixmap& image, int width, int height)
    : SizedButton(parent, text, std::move(command), width, height)
{
    setFont(default_font());
    if (!image.isNull()) {
        setIcon(QIcon(image));
        setIconSize(image.deviceIndependentSize().toSize());
    }
    setStyleSheet("QPushButton { border: 1px solid white; background-color: transparent;"
                  " color: #dce4ee; border-radius: 6px; padding: 0 10px; }"
                  "QPushButton:hover { background-color: #212121; }"
                  "QPushButton:focus { border: 2px solid #9ecbf0; }"
                  "QPushButton:disabled { color: #7a7f85; border-color: #7a7f85; }");
}
