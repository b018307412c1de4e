#pragma once

#include "gui/views/base_view.h"

#include <QPointer>
#include <memory>

class Button;
class CTAButton;
class MainPage;
class RegistrationEditBlock;
class Session;
class User;
struct SaveData;

// Creates a learner from the form, then replaces the page it was opened from (the welcome page or
// a change-user page) by a new main page for that learner and goes straight to its practice page.
class UserRegistrationPage : public BaseView
{
    Q_OBJECT

public:
    // saved_data: the learners a new name must not repeat; none from the welcome page.
    UserRegistrationPage(PageStack& parent, QuillbyApp& controller,
                         QPointer<BaseView> previous_page,
                         std::shared_ptr<const SaveData> saved_data);

    QPointer<BaseView> previous_page;
    std::shared_ptr<const SaveData> saved_data;
    // None until a learner is created.
    std::shared_ptr<User> current_user;
    std::shared_ptr<Session> session;
    CTAButton* save_btn;
    Button* back_btn;
    RegistrationEditBlock* registration_block;

    // "Create user".
    void create_user();
    // Builds the new learner's main page, then destroys the page this one was opened from.
    MainPage* main_page();

private:
    std::string avatar_for_new_user() const;
};
