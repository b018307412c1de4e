/*
 * Shows the welcome block above a line, the close button and the bug report button. The
 * registration page is built in the constructor and handed to the block as its next page, so it
 * exists before the learner presses anything.
 */
#include "gui/views/welcome_view.h"

#include "gui/blocks/welcome_block.h"
#include "gui/elements/button.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/page_services.h"
#include "gui/views/page_builder.h"

#include <QGridLayout>

WelcomePage::WelcomePage(PageStack& parent, PageServices& controller)
    : BaseView(parent, controller)
{
    setObjectName("welcome_page");
    setAccessibleName("Welcome page");
    auto* welcome_block = new WelcomeBlock(this, controller);
    // Passing `this` makes the welcome page the registration page's previous page: its Back button
    // raises it, and creating a learner deletes it.
    welcome_block->next_page = build_registration_page(controller, this);

    auto* grid = tight_grid(this, {.rows = {0, 4}, .columns = {0, 3}});
    place(*grid, welcome_block, {1, 1, 1, 2}, Qt::AlignCenter, {0, 50, 0, 50});
    place(*grid, horizontal_line(), {2, 0, 1, 4}, Qt::AlignCenter, {0, 30, 0, 30});
    place(*grid, close_button(), {3, 2}, Qt::AlignRight);
    place(*grid, report_bug_btn(), {5, 0, 1, 4}, Qt::AlignCenter, {0, 0, 0, 5});
}

BaseView* build_welcome_page(PageServices& controller)
{
    return new WelcomePage(controller.pages(), controller);
}
