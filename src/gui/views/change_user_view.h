#pragma once

#include "gui/views/base_view.h"

#include <QPointer>
#include <memory>

class Button;
class ContentBlock;
class MainPage;
class PracticePage;
class User;
struct SaveData;

// Switches to another saved learner, or opens the registration of a new one. "Continue Learning"
// starts a new session for the chosen learner, renews the main page and this page's practice
// page for it, goes to practice and saves the learner, who becomes the last user.
class ChangeUserPage : public BaseView
{
    Q_OBJECT

public:
    ChangeUserPage(PageStack& parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
                   std::shared_ptr<SaveData> saved_data, QPointer<MainPage> previous_page);

    std::shared_ptr<User> current_user;
    // The main page's, shared with it.
    std::shared_ptr<SaveData> saved_data;
    QPointer<MainPage> previous_page;
    // Built with this page for the main page's learner and session; it gets the chosen learner
    // and a new session before it is first shown.
    QPointer<PracticePage> practice_page;
    ContentBlock* content_block;
    Button* back_btn;

    // Switches the main page and the practice page to the learner chosen in the list, and
    // returns that learner.
    std::shared_ptr<User> update_pages();

private:
    void continue_learning();
    void create_new();
};
