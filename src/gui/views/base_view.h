#pragma once

#include <QFrame>
#include <QPixmap>

class Button;
class GreyLine;
class PageStack;
class QPushButton;
class PageServices;

// The base of every full-window page. Building one lays it on top of the window's page stack.
// The shared page parts are made when a page first asks for them, so a page never shows one it
// does not place.
class BaseView : public QFrame
{
    Q_OBJECT

public:
    BaseView(PageStack& parent, PageServices& controller);

    // "Close app": closes the window, which ends the program.
    Button* close_button();
    // A new "Report a bug" button each time it is read; it opens a prepared bug-report e-mail.
    QPushButton* report_bug_btn();

protected:
    PageServices& controller;

    // The 750-pixel separator.
    GreyLine* horizontal_line();
    // "assets/learn.png" at 20 x 20, loaded on every read, for buttons that lead to practice.
    QPixmap learn_button_image() const;

private:
    Button* close = nullptr;
    GreyLine* line = nullptr;
};
