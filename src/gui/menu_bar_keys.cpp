#include "gui/menu_bar_keys.h"

#include "gui/guarded.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

MenuBarKeys::MenuBarKeys(QMainWindow& window)
    : QObject(&window)
    , bar(*window.menuBar())
{
    bar.installEventFilter(this);
    for (QAction* action : bar.actions())
        watch(action->menu());
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, guarded([this] { open_first_menu(); }));
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &bar) {
        if (event->type() == QEvent::ActionAdded)
            watch(static_cast<QActionEvent*>(event)->action()->menu());
        return false;
    }
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        leave(menu);
        return true;
    }
    return false;
}

void MenuBarKeys::watch(QMenu* menu)
{
    if (!menu)
        return;
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, guarded([this] { remember_focus(); }));
}

void MenuBarKeys::remember_focus()
{
    // Moving from one menu of the bar to the next, or opening one from the bar's own keyboard
    // mode, keeps the widget found first.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != &bar && !qobject_cast<QMenu*>(focus))
        focus_before = focus;
}

void MenuBarKeys::open_first_menu()
{
    remember_focus();
    for (QAction* action : bar.actions()) {
        if (action->menu() && action->isVisible() && action->isEnabled()) {
            bar.setActiveAction(action);
            return;
        }
    }
}

void MenuBarKeys::leave(QMenu* menu)
{
    menu->hide();
    bar.setActiveAction(nullptr);
    if (bar.hasFocus()) {
        // The bar's own keyboard mode (entered with Alt alone) ends on Escape and gives the
        // focus back to where it found it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&bar, &escape);
    }
    if (focus_before)
        focus_before->setFocus(Qt::PopupFocusReason);
}
