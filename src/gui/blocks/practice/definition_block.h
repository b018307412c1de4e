#pragma once

#include "core/word_record.h"
#include "gui/elements/base_frame.h"

#include <QTextCharFormat>

class CTAButton;
class GreyLine;
class HintLabel;
class QGridLayout;
class QLabel;
class QScrollBar;
class QTextEdit;

// The current word's definitions, numbered under bold part-of-speech headings, kept hidden behind
// "Show definition" and hidden again after every answer. 370 x 200, whatever its content.
class DefinitionBlock : public BaseFrame
{
    Q_OBJECT

public:
    enum class State {
        // No word: the button is disabled.
        Empty,
        // A word's text is loaded behind the enabled button.
        Hidden,
        // The text shows; the button is disabled until the next word.
        Shown,
    };

    DefinitionBlock(QWidget* parent, PageServices& controller);

    State state() const { return current; }

    void hide_definition();
    // Fills the field for a new word; whether it shows does not change.
    void update_definition(const WordRecord& word_dict);
    // Back to the empty state: the word was dropped.
    void clear_definition();

private:
    void show_definition();
    QTextEdit* create_definition_field();
    void make_scroll();
    void show_text(bool shown);

    CTAButton* show_definition_btn;
    HintLabel* definition_hint;
    QLabel* definition_header;
    GreyLine* horizontal_line;
    QTextEdit* definition_field = nullptr;
    // Made with the first word that has definitions.
    QScrollBar* scroll = nullptr;

    State current = State::Empty;
    QGridLayout* grid = nullptr;
    QTextCharFormat normal_style;
    QTextCharFormat bold_style;
};
