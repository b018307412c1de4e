#pragma once

#include "gui/views/base_view.h"

#include <memory>

class Button;
class PracticePage;
class Session;
class User;
class WelcomeBlock;
struct SaveData;

// The home of a returning learner: the welcome block with "Continue Learning", "Change user" and
// "Go to my profile". It owns the session of the practice run and hands it to every practice page
// it builds. Its saved data holds every learner as last saved, and under the current learner's
// name the very profile in use, so a later change of user never brings back a stale copy.
class MainPage : public BaseView
{
    Q_OBJECT

public:
    // Without a session the page starts one.
    MainPage(PageStack& parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
             std::shared_ptr<SaveData> saved_data, std::shared_ptr<Session> session = nullptr);

    std::shared_ptr<SaveData> saved_data;
    std::shared_ptr<User> current_user;
    std::shared_ptr<Session> session;
    WelcomeBlock* welcome_block;
    Button* change_user_btn;
    Button* user_profile_btn;

    // A new practice page, for the learner and the session of this moment.
    PracticePage* practice_page();

private:
    void configure_rows_and_columns();
    void display_widgets_on_page();
    void open_change_user_page();
    void open_profile_page();
};
