/*
 * Gives QPushButton a least width, a fixed height and a click on Enter; the command is connected
 * through `guarded`, so its errors do not pass into Qt.
 */
#include "gui/elements/sized_button.h"

#include "gui/guarded.h"

#include <QKeyEvent>
#include <algorithm>

SizedButton::SizedButton(QWidget* parent, const QString& text, std::function<void()> command,
                         int width, int height)
    : QPushButton(text, parent)
    , least_width(width)
    , fixed_height(height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // In a dialog, Qt would otherwise let Enter in another field press this button. keyPressEvent
    // gives the focused button its Enter click back.
    setAutoDefault(false);
    if (command)
        connect(this, &QPushButton::clicked, this, guarded(std::move(command)));
}

QSize SizedButton::sizeHint() const
{
    return {std::max(least_width, QPushButton::sizeHint().width()), fixed_height};
}

QSize SizedButton::minimumSizeHint() const
{
    return sizeHint();
}

void SizedButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
