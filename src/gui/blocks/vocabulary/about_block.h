#pragma once

#include "gui/elements/base_frame.h"

class GreyLine;
class HintLabel;
class PictureLabel;
class Switch;

// What the vocabulary is, and the "Vocabulary only" switch that keeps practice to it. The switch
// shows the setting of the learner in use and saves every change at once.
// 450 x 150 whatever its content.
class AboutBlock : public BaseFrame
{
    Q_OBJECT

public:
    AboutBlock(QWidget* parent, PageServices& controller);

private:
    void configure_vocab_switch();
    void on_vocab_switch(bool state);
    GreyLine* create_vertical_line();
    PictureLabel* text;
    GreyLine* line;
    Switch* only_vocab_switch;
    HintLabel* only_vocab_hint;
};
