#pragma once

#include "gui/blocks/vocabulary/profile_links.h"
#include "gui/elements/base_frame.h"

#include <memory>

class GreyLine;
class HintLabel;
class PictureLabel;
class Switch;
class User;

// What the vocabulary is, and the "Vocabulary only" switch that keeps practice to it. The switch
// shows the learner's setting as it was when the block was built and saves every change at once.
// 450 x 150 whatever its content.
class AboutBlock : public BaseFrame
{
    Q_OBJECT

public:
    // A change of the switch drops the word of the linked practice page.
    AboutBlock(QWidget* parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
               ProfileLinks links);

    std::shared_ptr<User> current_user;
    ProfileLinks links;
    PictureLabel* text;
    GreyLine* line;
    Switch* only_vocab_switch;
    HintLabel* only_vocab_hint;

    void configure_vocab_switch();
    void on_vocab_switch(bool state);
    GreyLine* create_vertical_line();
};
