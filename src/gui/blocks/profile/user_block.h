#pragma once

#include "gui/elements/base_frame.h"

#include <QPixmap>
#include <functional>

class Button;
class CustomToolTip;
class ElidedLabel;
class GreyLine;
class HintLabel;
class QLabel;
class StrictSpellingSwitch;

// Who is practising: avatar, name (cut with "…" when long, whole in its tooltip), "Edit profile"
// and the strict-spelling switch, which changes the learner at once. Follows the learner in use.
// 300 pixels wide.
class UserBlock : public BaseFrame
{
    Q_OBJECT

public:
    // edit_page builds the page "Edit profile" raises.
    UserBlock(QWidget* parent, PageServices& controller, std::function<QWidget*()> edit_page);

private:
    // Stores the switch's value for the learner.
    void on_toggle_switch();
    void configure_strict_spelling_switch();
    // Shows the learner's avatar, name and strict spelling as they are now.
    void update_profile();
    std::function<QWidget*()> edit_page;
    QPixmap avatar_image;
    QLabel* avatar;
    ElidedLabel* username;
    CustomToolTip* name_tip = nullptr;
    Button* edit_btn;
    GreyLine* horizontal_line;
    StrictSpellingSwitch* strict_spelling_switch;
    HintLabel* strict_spelling_hint;
};
