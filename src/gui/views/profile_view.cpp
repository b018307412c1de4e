/*
 * Builds the learner's page and keeps track of the pages opened from it, so that they go away
 * together. The edit and vocabulary pages are built on demand through `opened()`, which records
 * each one in `opened_pages`. The two buttons that lead back both end in `leave_for()`, which
 * raises the target first and then schedules the recorded pages and this one for deletion; the way
 * back to learning has the practice page refresh its learner before that. The links to other pages
 * are QPointers, so when the target is already destroyed the press does nothing.
 */
#include "gui/views/profile_view.h"

#include "core/strings.h"
#include "core/user.h"
#include "gui/blocks/profile/statistics_block.h"
#include "gui/blocks/profile/user_block.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"

#include <QGridLayout>
#include <QLabel>

ProfilePage::ProfilePage(PageStack& parent, PageServices& controller, QPointer<BaseView> main_page,
                         QPointer<PracticePage> previous_page)
    : BaseView(parent, controller)
    , main_page(std::move(main_page))
    , previous_page(std::move(previous_page))
{
    setObjectName("profile_page");
    setAccessibleName("Profile page");
    auto* title_text = new QLabel(qt_text(strings::PROFILE_PAGE_TITLE), this);
    title_text->setObjectName("title_text");
    title_text->setFont(controller.title_font());
    QPalette colours = title_text->palette();
    colours.setColor(QPalette::WindowText, palette::WHITE);
    title_text->setPalette(colours);

    // The block gets a callback, not a page: the edit page is built when the block calls it, and
    // is recorded for deletion on the way.
    auto* user_block = new UserBlock(this, controller, [this] {
        return opened(build_edit_profile_page(this->controller, this));
    });
    auto* overall_statistics_block
        = new StatisticsBlock(this, controller, StatisticsBlock::Figures::Overall);
    auto* session_statistics_block
        = new StatisticsBlock(this, controller, StatisticsBlock::Figures::Session);

    // A new vocabulary page on every press, so each opening starts afresh.
    show_vocab_btn = new CTAButton(this, qt_text(strings::SHOW_VOCAB), 200, 35, [this] {
        opened(build_vocabulary_page(this->controller, this));
    });
    show_vocab_btn->setObjectName("show_vocab_btn");
    // `this->` picks the member: the constructor parameter of the same name has been moved from
    // and no longer exists when the button is pressed.
    back_to_main_btn = new Button(this, qt_text(strings::BACK_TO_MAIN_BTN_TEXT),
                                  [this] { leave_for(this->main_page); });
    back_to_main_btn->setObjectName("back_to_main_btn");
    back_to_learning = new CTAButton(this, qt_text(strings::BACK_TO_LEARNING), 160, 35,
                                     [this] { update_previous_and_raise(); });
    back_to_learning->setObjectName("back_to_learning");
    back_to_learning->setIcon(QIcon(learn_button_image()));
    back_to_learning->setIconSize(QSize(20, 20));

    auto* grid = tight_grid(this, {.rows = {0, 4, 7}, .columns = {0, 5}});
    place(*grid, title_text, {0, 0, 1, 6}, Qt::AlignCenter, {0, 10, 0, 10});
    // Spans rows 2 and 3, so it stands beside both statistics blocks.
    place(*grid, user_block, {2, 1, 2, 1}, Qt::AlignTop);
    place(*grid, overall_statistics_block, {2, 2, 1, 3}, {}, {10, 0, 10, 0});
    place(*grid, session_statistics_block, {3, 2, 1, 3}, {}, {10, 20, 10, 0});
    // Shares row 3 of column 1 with the lower half of the learner's block; that one is aligned to
    // the top and this one to the bottom.
    place(*grid, show_vocab_btn, {3, 1}, Qt::AlignRight | Qt::AlignBottom);
    place(*grid, horizontal_line(), {5, 0, 1, 6}, Qt::AlignCenter, {0, 30, 0, 30});
    place(*grid, back_to_main_btn, {6, 1}, Qt::AlignCenter);
    place(*grid, close_button(), {6, 2}, Qt::AlignLeft);
    place(*grid, back_to_learning, {6, 4}, Qt::AlignRight, {0, 0, 15, 0});
    place(*grid, report_bug_btn(), {8, 0, 1, 6}, Qt::AlignCenter, {0, 0, 0, 5});
}

void ProfilePage::update_previous_and_raise()
{
    if (!previous_page)
        return;
    // Refreshed while still covered, so the practice page comes up already serving the learner
    // afresh.
    previous_page->update_user();
    leave_for(previous_page);
}

QWidget* ProfilePage::opened(QWidget* page)
{
    // Held as QPointers: an entry whose page has been destroyed in the meantime turns null, and
    // `leave_for()` skips it.
    opened_pages << page;
    return page;
}

void ProfilePage::leave_for(QWidget* page)
{
    if (!page)
        return;
    controller.pages().raise(page);
    for (const QPointer<QWidget>& opened_page : opened_pages) {
        if (opened_page)
            opened_page->deleteLater();
    }
    // Deferred to the event loop because this runs inside the press handler of a button that is a
    // child of this page; an immediate delete would destroy the button and its callback while they
    // run.
    deleteLater();
}

BaseView* build_profile_page(PageServices& controller, BaseView* main_page,
                             PracticePage* previous_page)
{
    return new ProfilePage(controller.pages(), controller, main_page, previous_page);
}
