/*
 * Edits the name and avatar of the learner in use in a RegistrationEditBlock. Nothing reaches the
 * learner state until Save is pressed; save_changes() then checks the name, stores both values in
 * one call and raises the profile page. Cancel raises the same page and stores nothing.
 */
#include "gui/views/edit_profile_view.h"

#include "core/strings.h"
#include "core/user.h"
#include "gui/blocks/registration_edit_block.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/grid_placement.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/views/page_builder.h"
#include "gui/views/profile_view.h"

#include <QGridLayout>
#include <fmt/format.h>

EditProfilePage::EditProfilePage(PageStack& parent, PageServices& controller,
                                 QPointer<ProfilePage> previous_page)
    : BaseView(parent, controller)
    , previous_page(std::move(previous_page))
{
    setObjectName("edit_profile_page");
    setAccessibleName("Edit profile page");
    save_btn = new CTAButton(this, qt_text(strings::SAVE), 160, 35, [this] { save_changes(); });
    save_btn->setObjectName("save_btn");
    // The block takes the save button by reference, so the button has to exist by now. The learner
    // is the one in use when the page is built.
    profile_edit_block
        = new RegistrationEditBlock(this, controller, *save_btn, controller.learner_state().user());
    cancel_btn = new Button(this, qt_text(strings::CANCEL),
                            [this] { this->controller.pages().raise(this->previous_page); });
    cancel_btn->setObjectName("cancel_btn");

    auto* grid = tight_grid(this, {.columns = {0, 2}});
    place(*grid, profile_edit_block, {0, 0, 1, 3}, Qt::AlignHCenter | Qt::AlignTop, {0, 40, 0, 30});
    place(*grid, cancel_btn, {1, 0}, Qt::AlignCenter, {0, 20, 0, 0});
    place(*grid, save_btn, {1, 2}, Qt::AlignCenter, {0, 20, 0, 0});
    // Rows 2 and 3 hold nothing; the spare height goes to the empty row 5 below this button.
    place(*grid, report_bug_btn(), {4, 0, 1, 3}, Qt::AlignCenter, {0, 42, 0, 0});
    // No row stretches: the content sits at the top of the page.
    grid->setRowStretch(5, 1);
    // Made first for the block to follow, the button comes last when tabbing.
    setTabOrder(cancel_btn, save_btn);
}

void EditProfilePage::save_changes()
{
    LearnerState& learners = controller.learner_state();
    const std::string new_name = profile_edit_block->get_username();
    // A refused name leaves this page on top and the learner state unchanged, so another name can
    // be tried.
    if (learners.name_taken_by_another(new_name)) {
        controller.dialogs().show_error(qt_text(fmt::format("User {} already exists", new_name)));
        return;
    }
    // selected_avatar is empty when no avatar was picked; the present one is then passed on, so
    // changing only the name keeps the picture.
    learners.edit_profile(new_name,
                          profile_edit_block->selected_avatar.value_or(learners.user()->avatar));
    // Reached only after edit_profile() has returned, so an exception from it leaves this page on
    // top.
    controller.pages().raise(previous_page);
}

BaseView* build_edit_profile_page(PageServices& controller, ProfilePage* previous_page)
{
    return new EditProfilePage(controller.pages(), controller, previous_page);
}
