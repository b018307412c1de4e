#pragma once

#include "gui/views/base_view.h"

class Button;
class PracticePage;
class WelcomeBlock;

// The home of a returning learner: the welcome block with "Continue Learning", "Change user" and
// "Go to my profile", for the learner in use.
class MainPage : public BaseView
{
    Q_OBJECT

public:
    MainPage(PageStack& parent, PageServices& controller);

    // "Continue Learning": raises the practice page, built at the first press.
    void continue_learning();

private:
    // A new practice page that leads back here.
    PracticePage* practice_page();
    void configure_rows_and_columns();
    void display_widgets_on_page();
    void open_change_user_page();
    void open_profile_page();

    WelcomeBlock* welcome_block;
    Button* change_user_btn;
    Button* user_profile_btn;
};
