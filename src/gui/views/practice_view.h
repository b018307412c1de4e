#pragma once

#include "gui/views/base_view.h"

#include <QPixmap>
#include <QPointer>
#include <memory>

class Button;
class CTAButton;
class DefinitionBlock;
class PictureLabel;
class QuillbyBlock;
class Session;
class SessionHistoryBlock;
class User;

// Where the learner practises: the title with the learner's avatar, the trainer block beside the
// definition block, the session history below them, and the page's buttons.
class PracticePage : public BaseView
{
    Q_OBJECT

public:
    PracticePage(PageStack& parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
                 QPointer<BaseView> previous_page, std::shared_ptr<Session> session);

    std::shared_ptr<User> current_user;
    // The main page that "Back to main" raises.
    QPointer<BaseView> previous_page;
    std::shared_ptr<Session> session;
    QPixmap avatar;
    PictureLabel* title_text;
    QuillbyBlock* quillby_block;
    SessionHistoryBlock* session_history_block;
    DefinitionBlock* definition_block;
    Button* back_to_main_btn;
    CTAButton* finish_button;

    // The learner's avatar at 60 x 60.
    QPixmap load_avatar();
    // Serves another learner: the trainer block's user and the avatar change; the history stays.
    void change_current_user(std::shared_ptr<User> new_user);
};
