/*
 * Creates each kind of page with the controller's page stack as its parent. A page adds itself to
 * that stack while it is constructed, so the caller gets one that is already in place. Nothing is
 * cached: two calls give two pages.
 */
#include "gui/views/page_builder.h"

#include "gui/quillby.h"
#include "gui/views/change_user_view.h"
#include "gui/views/edit_profile_view.h"
#include "gui/views/main_view.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/user_registration_view.h"
#include "gui/views/vocabulary_view.h"
#include "gui/views/welcome_view.h"

// The practice page keeps previous_page in a QPointer, which turns null if that page is deleted
// first.
PracticePage* build_practice_page(QuillbyApp& controller, BaseView* previous_page)
{
    return new PracticePage(controller.pages(), controller, previous_page);
}

BaseView* build_welcome_page(QuillbyApp& controller)
{
    return new WelcomePage(controller.pages(), controller);
}

BaseView* build_registration_page(QuillbyApp& controller, BaseView* previous_page)
{
    return new UserRegistrationPage(controller.pages(), controller, previous_page);
}

MainPage* build_main_page(QuillbyApp& controller)
{
    return new MainPage(controller.pages(), controller);
}

// This page also builds a practice page on top of itself, so the caller has to raise it to show
// it.
BaseView* build_change_user_page(QuillbyApp& controller, MainPage* previous_page)
{
    return new ChangeUserPage(controller.pages(), controller, previous_page);
}

// Takes two pages to return to, where the other builders take one or none.
BaseView* build_profile_page(QuillbyApp& controller, BaseView* main_page,
                             PracticePage* previous_page)
{
    return new ProfilePage(controller.pages(), controller, main_page, previous_page);
}

BaseView* build_edit_profile_page(QuillbyApp& controller, ProfilePage* previous_page)
{
    return new EditProfilePage(controller.pages(), controller, previous_page);
}

BaseView* build_vocabulary_page(QuillbyApp& controller, ProfilePage* previous_page)
{
    return new VocabularyPage(controller.pages(), controller, previous_page);
}
