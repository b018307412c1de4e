#pragma once

#include "gui/views/base_view.h"

#include <QPointer>

class Button;
class ContentBlock;
class MainPage;
class PracticePage;

// Switches to another saved learner, or opens the registration of a new one. "Continue Learning"
// takes the chosen learner into use with a new session (every page follows), goes to this page's
// practice page and saves the learner, who becomes the last user.
class ChangeUserPage : public BaseView
{
    Q_OBJECT

public:
    ChangeUserPage(PageStack& parent, PageServices& controller, QPointer<MainPage> previous_page);

private:
    // Takes the learner chosen in the list into use, so the pages switch to it; false when the
    // list names nobody saved.
    bool update_pages();
    void continue_learning();
    void create_new();

    QPointer<MainPage> previous_page;
    // Built with this page; it follows the learner chosen before it is first shown.
    QPointer<PracticePage> practice_page;
    ContentBlock* content_block;
    Button* back_btn;
};
