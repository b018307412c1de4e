#pragma once

#include "gui/views/base_view.h"

#include <QPixmap>
#include <QPointer>

class Button;
class CTAButton;
class DefinitionBlock;
class PictureLabel;
class QuillbyBlock;
class SessionHistoryBlock;

// Where the learner in use practises: the title with the learner's avatar, the trainer block
// beside the definition block, the session history below them, and the page's buttons.
class PracticePage : public BaseView
{
    Q_OBJECT

public:
    PracticePage(PageStack& parent, PageServices& controller, QPointer<BaseView> previous_page);
    // The stack tells of a new top while a page is destroyed; this one no longer listens by then.
    ~PracticePage() override;

    // Back from the profile: the trainer serves the learner afresh, with no current word; the
    // next play draws under what the profile changed.
    void update_user();

private:
    // The learner's avatar at 60 x 60.
    QPixmap load_avatar();
    // After a change of learner: the trainer block serves the learner in use and the avatar
    // changes; the history stays.
    void change_current_user();
    void show_avatar();
    // Catches up with changes of the learner made while the page was covered, once on top.
    void follow_learner_when_shown();

    // The main page that "Back to main" raises.
    QPointer<BaseView> previous_page;
    QuillbyBlock* quillby_block;

    bool behind_learner = false;
    bool behind_profile = false;

    QPixmap avatar;
    PictureLabel* title_text;
    Button* back_to_main_btn;
    CTAButton* finish_button;

    SessionHistoryBlock* session_history_block;
    DefinitionBlock* definition_block;
};
