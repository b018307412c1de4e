/*
 * Gives every page its opaque background, its place on the page stack and the parts pages have in
 * common. The close button and the separator are made once per page and then returned again, while
 * the bug-report button and the picture are made anew on every call.
 */
#include "gui/views/base_view.h"

#include "core/strings.h"
#include "gui/dark_theme.h"
#include "gui/elements/button.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/pictures.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "gui/report_bug.h"

#include <QIcon>

BaseView::BaseView(PageStack& parent, PageServices& controller)
    : QFrame(&parent)
    , controller(controller)
{
    // Pages lie on one another: each paints its whole cell so the ones below never show through.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::PAGE_BACKGROUND);
    setPalette(colours);
    // The page joins the stack before the derived constructor's body runs, so any page built in
    // that body is added after this one.
    parent.add(this);
}

Button* BaseView::close_button()
{
    if (!close) {
        // window() is looked up at the press, not when the button is made.
        close = new Button(this, qt_text(strings::CLOSE), [this] { window()->close(); });
        close->setObjectName("close_button");
    }
    return close;
}

GreyLine* BaseView::horizontal_line()
{
    // Later calls return the same line, so a page has at most one.
    if (!line)
        line = new GreyLine(this, 750);
    return line;
}

QPushButton* BaseView::report_bug_btn()
{
    auto* button = new SizedButton(this, qt_text(strings::BUG_REPORT), &report_bug, 90, 20);
    button->setObjectName("report_bug_btn");
    button->setFont(default_font(8));
    button->setIcon(QIcon(load_picture("assets/bug.png", QSize(13, 13))));
    button->setIconSize(QSize(13, 13));
    button->setStyleSheet(theme::report_bug_sheet());
    return button;
}

QPixmap BaseView::learn_button_image() const
{
    return load_picture("assets/learn.png", QSize(20, 20));
}
