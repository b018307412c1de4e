#pragma once

#include "gui/elements/base_frame.h"

#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>

class Button;
class CustomToolTip;
class ElidedLabel;
class GreyLine;
class HintLabel;
class QLabel;
class QuillbyBlock;
class StrictSpellingSwitch;
class User;

// Who is practising: avatar, name (cut with "…" when long, whole in its tooltip), "Edit profile"
// and the strict-spelling switch, which acts at once on the trainer block of the profile page's
// practice page. 300 pixels wide.
class UserBlock : public BaseFrame
{
    Q_OBJECT

public:
    // trainer: the block the switch acts on; edit_page builds the page "Edit profile" raises.
    UserBlock(QWidget* parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
              QPointer<QuillbyBlock> trainer, std::function<QWidget*()> edit_page);

    std::shared_ptr<User> current_user;
    QPointer<QuillbyBlock> trainer;
    std::function<QWidget*()> edit_page;
    QPixmap avatar_image;
    QLabel* avatar;
    ElidedLabel* username;
    Button* edit_btn;
    GreyLine* horizontal_line;
    StrictSpellingSwitch* strict_spelling_switch;
    HintLabel* strict_spelling_hint;
    CustomToolTip* name_tip = nullptr;

    // Stores the switch's value for the learner and has the trainer block follow it.
    void on_toggle_switch();
    void configure_strict_spelling_switch();
    // Shows the learner's avatar and name as they are now.
    void update_profile();
};
