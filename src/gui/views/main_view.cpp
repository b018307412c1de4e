/*
 * Lays out the home page and opens the pages its buttons lead to. The welcome block gets a
 * callback for building its practice page, while the other two buttons build their target at each
 * press and hand this page along as the way back. build_first_page() decides between this page and
 * the welcome page at the start.
 */
#include "gui/views/main_view.h"

#include "core/strings.h"
#include "gui/blocks/welcome_block.h"
#include "gui/elements/button.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"

#include <QGridLayout>

MainPage::MainPage(PageStack& parent, PageServices& controller)
    : BaseView(parent, controller)
{
    setObjectName("main_page");
    setAccessibleName("Main page");
    // The practice page is built at the first "Continue Learning", so start-up does not wait for
    // it.
    welcome_block = new WelcomeBlock(this, controller, WelcomeBlock::Form::Returning);
    welcome_block->build_next_page = [this] { return practice_page(); };
    change_user_btn
        = new Button(this, qt_text(strings::CHANGE_USER), [this] { open_change_user_page(); });
    change_user_btn->setObjectName("change_user_btn");
    user_profile_btn
        = new Button(this, qt_text(strings::PROFILE_BTN), [this] { open_profile_page(); });
    user_profile_btn->setObjectName("user_profile_btn");
    // Must come before display_widgets_on_page(), which fetches the grid this call installs.
    configure_rows_and_columns();
    display_widgets_on_page();
}

// Each call builds another page and nothing is kept here, so the practice page behind the profile
// is a different one from that of the welcome block.
PracticePage* MainPage::practice_page()
{
    return build_practice_page(controller, this);
}

// Left to the block, since it holds the callback that builds the page.
void MainPage::continue_learning()
{
    welcome_block->open_next_page();
}

void MainPage::open_change_user_page()
{
    // Raising is needed although the page is new: its constructor builds a practice page, which
    // joins the stack later and lies above it.
    controller.pages().raise(build_change_user_page(controller, this));
}

void MainPage::open_profile_page()
{
    // The profile page lies on top because it is built last.
    PracticePage* way_back_to_practice = practice_page();
    // The profile page gets two ways back, this page and the practice page just built.
    build_profile_page(controller, this, way_back_to_practice);
}

void MainPage::configure_rows_and_columns()
{
    tight_grid(this, {.rows = {0, 2, 6}, .columns = {0, 3}});
}

void MainPage::display_widgets_on_page()
{
    // The cast is unchecked and relies on tight_grid() having given this page a grid layout.
    auto& grid = *static_cast<QGridLayout*>(layout());
    place(grid, welcome_block, {1, 1, 1, 2}, {}, {0, 0, 0, 20});
    place(grid, change_user_btn, {3, 1}, Qt::AlignLeft);
    place(grid, user_profile_btn, {3, 2}, Qt::AlignRight);
    place(grid, horizontal_line(), {4, 1, 1, 2}, Qt::AlignCenter, {0, 30, 0, 30});
    place(grid, close_button(), {5, 2}, Qt::AlignRight);
    place(grid, report_bug_btn(), {7, 0, 1, 4}, Qt::AlignHCenter | Qt::AlignBottom, {0, 0, 0, 5});
}

BaseView* build_first_page(PageServices& controller)
{
    // Without a learner the main page is not an option: the practice page it leads to dereferences
    // the learner in use when it loads the avatar.
    if (!controller.learner_state().user())
        return build_welcome_page(controller);
    return build_main_page(controller);
}

MainPage* build_main_page(PageServices& controller)
{
    return new MainPage(controller.pages(), controller);
}
