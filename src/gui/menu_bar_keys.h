#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar by keyboard, as desktop programs have it: F10 opens its first menu (a menu's
// mnemonic, Alt and its underlined letter, opens that menu), and Escape in an open menu closes it
// and leaves the menu bar at once, the focus back on the widget that had it before. Every menu
// added to the bar afterwards is covered too.
class MenuBarKeys : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarKeys(QMainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QMenu* menu);
    void remember_focus();
    void open_first_menu();
    void leave(QMenu* menu);

    QMenuBar& bar;
    // Where the focus goes back to once the menu bar is left.
    QPointer<QWidget> focus_before;
};
