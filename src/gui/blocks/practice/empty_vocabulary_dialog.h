#pragma once

#include <QDialog>
#include <functional>

class CTAButton;
class Switch;

// "Vocabulary Empty": tells the learner that practice from the vocabulary alone has no word
// left, and offers its "Vocabulary only" switch. Not modal; 270 x 200, fixed, above the window.
class EmptyVocabularyDialog : public QDialog
{
    Q_OBJECT

public:
    // `switched` gets the switch's new value each time the learner turns it.
    EmptyVocabularyDialog(QWidget* parent, bool only_from_vocabulary,
                          std::function<void(bool)> switched);

private:
    Switch* only_vocab_switch;
    CTAButton* ok_button;
};
