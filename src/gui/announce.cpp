/*
 * Marks a widget with a dynamic property and gives it its text as accessible name; the
 * accessibility factory looks for that mark.
 */
#include "gui/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

constexpr const char* NOTIFICATION = "quillby_notification";

QAccessibleInterface* notification_interface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(NOTIFICATION).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void announce(QWidget& message, const QString& text)
{
    // A static initialiser runs once, on the first call, so the factory is not installed again for
    // later messages.
    static const bool installed = [] {
        QAccessible::installFactory(notification_interface);
        return true;
    }();
    (void)installed;
    message.setProperty(NOTIFICATION, true);
    message.setAccessibleName(text);
}
