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

PracticePage* build_practice_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                                  BaseView* previous_page, std::shared_ptr<Session> session)
{
    return new PracticePage(controller.pages(), controller, std::move(current_user), previous_page,
                            std::move(session));
}

BaseView* build_welcome_page(QuillbyApp& controller)
{
    return new WelcomePage(controller.pages(), controller);
}

BaseView* build_registration_page(QuillbyApp& controller, BaseView* previous_page,
                                  std::shared_ptr<const SaveData> saved_data)
{
    return new UserRegistrationPage(controller.pages(), controller, previous_page,
                                    std::move(saved_data));
}

MainPage* build_main_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                          std::shared_ptr<SaveData> saved_data, std::shared_ptr<Session> session)
{
    return new MainPage(controller.pages(), controller, std::move(current_user),
                        std::move(saved_data), std::move(session));
}

BaseView* build_change_user_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                                 std::shared_ptr<SaveData> saved_data, MainPage* previous_page)
{
    return new ChangeUserPage(controller.pages(), controller, std::move(current_user),
                              std::move(saved_data), previous_page);
}

BaseView* build_profile_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                             BaseView* main_page, PracticePage* previous_page,
                             std::shared_ptr<Session> session)
{
    return new ProfilePage(controller.pages(), controller, std::move(current_user), main_page,
                           previous_page, std::move(session));
}

BaseView* build_edit_profile_page(QuillbyApp& controller, ProfilePage* previous_page,
                                  std::shared_ptr<User> current_user)
{
    return new EditProfilePage(controller.pages(), controller, previous_page,
                               std::move(current_user));
}

BaseView* build_vocabulary_page(QuillbyApp& controller, ProfilePage* previous_page,
                                std::shared_ptr<User> current_user)
{
    return new VocabularyPage(controller.pages(), controller, std::move(current_user),
                              previous_page);
}
