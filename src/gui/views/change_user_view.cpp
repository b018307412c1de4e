/*
 * Offers the saved learners in a list and leads on to practice or to registration. The page builds
 * its practice page together with itself, so continuing has only to switch the learner state,
 * raise that page and save. A save file that cannot be read stops this before anything is raised
 * or saved, and the page stays on top.
 */
#include "gui/views/change_user_view.h"

#include "core/save_file_error.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/blocks/content_block.h"
#include "gui/elements/button.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/views/main_view.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"

#include <QGridLayout>
#include <spdlog/spdlog.h>

ChangeUserPage::ChangeUserPage(PageStack& parent, PageServices& controller,
                               QPointer<MainPage> previous_page)
    : BaseView(parent, controller)
    , previous_page(std::move(previous_page))
{
    setObjectName("change_user_page");
    setAccessibleName("Change user page");
    // The member is read because the parameter of the same name has been moved from. The practice
    // page therefore leads back to the main page, not to this one.
    practice_page = build_practice_page(controller, this->previous_page.data());
    content_block = new ContentBlock(
        this, controller, [this] { continue_learning(); }, [this] { create_new(); });
    // The list takes the focus when the page comes up; the practice page built first covers this
    // page until then, so the list cannot take it while it is built.
    setFocusProxy(content_block);
    // The main page is held by a QPointer and read at the press, so it reads as null if that page
    // has been deleted by then.
    back_btn = new Button(this, qt_text(strings::BACK_TO_MAIN_BTN_TEXT),
                          [this] { this->controller.pages().raise(this->previous_page); });
    back_btn->setObjectName("back_btn");

    auto* grid = tight_grid(this, {.rows = {0, 2, 5}, .columns = {0, 3}});
    place(*grid, content_block, {1, 1, 1, 2}, {}, {0, 0, 0, 55});
    place(*grid, horizontal_line(), {3, 1, 1, 2}, Qt::AlignCenter, {0, 30, 0, 30});
    place(*grid, back_btn, {4, 1}, Qt::AlignLeft);
    place(*grid, close_button(), {4, 2}, Qt::AlignRight);
    place(*grid, report_bug_btn(), {6, 0, 1, 4}, Qt::AlignHCenter | Qt::AlignBottom, {0, 0, 0, 5});
}

// The name goes to the learner state exactly as the list gives it; an exception from reading the
// save file passes through to continue_learning().
bool ChangeUserPage::update_pages()
{
    return controller.learner_state().switch_to(content_block->chosen_name().toStdString());
}

void ChangeUserPage::continue_learning()
{
    // Checked before the switch, so the learner does not change when there is no practice page
    // left to show.
    if (!practice_page)
        return;
    try {
        if (!update_pages())
            return;
    } catch (const SaveFileError& error) {
        const QString text = "Quillby cannot switch to " + content_block->chosen_name()
            + ", because that learner's progress cannot be read from the save file.\n\n"
            + QString::fromStdString(error.what()) + "\n\nYou go on as "
            + qt_text(controller.learner_state().user()->name)
            + "; nothing was changed. Close Quillby and start it again: it tells you what to do "
              "if the file can no longer be read.";
        // simplified() turns the line breaks of the message into single spaces, so the log gets
        // the same text on one line.
        spdlog::error("{}", text.simplified().toStdString());
        controller.dialogs().show_error(text);
        return;
    }
    // Covered until now, the practice page brings itself up to date with the new learner when it
    // becomes the top page.
    controller.pages().raise(practice_page);
    // Saving makes the chosen learner the last user, so the next start opens with it.
    controller.learner_state().user()->save_progress();
}

// The registration page gets this page as its previous page.
void ChangeUserPage::create_new()
{
    controller.pages().raise(build_registration_page(controller, this));
}

BaseView* build_change_user_page(PageServices& controller, MainPage* previous_page)
{
    return new ChangeUserPage(controller.pages(), controller, previous_page);
}
