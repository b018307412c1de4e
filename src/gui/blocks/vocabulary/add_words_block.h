#pragma once

#include "gui/elements/base_frame.h"

#include <QPointer>
#include <QString>

class CTAButton;
class DoubleSpellingDialog;
class EntryField;
class QGridLayout;

// Adds words to the vocabulary by hand. A word the spelling dictionaries do not know leads to a
// question offering their suggestion instead; "Add a word with double spelling" opens a dialog
// for a British and an American spelling together. After every stored word the learner is saved,
// counts one new word in its session, and the pages that show the vocabulary follow. 450 x 250
// whatever its content.
class AddWordsBlock : public BaseFrame
{
    Q_OBJECT

public:
    AddWordsBlock(QWidget* parent, PageServices& controller);

private:
    static constexpr int SUCCESS_MESSAGE_MS = 3000;
    // Add follows the entry: enabled while it holds more than blanks.
    void on_entry_change();
    // `word` trimmed and in title case. With `spellcheck`, a word the dictionaries do not know
    // and have a suggestion for is first put to the learner.
    void add_word(const QString& word, bool spellcheck = true);
    // "The word ... has been added to your vocabulary", not yet placed.
    QWidget* show_success_message(const QString& word);
    // Opens the double-spelling dialog, or brings the open one forward.
    void add_word_double_spelling();
    void center_dialog();
    void add_word_with_double_spelling(const QString& word, const QString& alternative);
    // One more new word of the session.
    void update_user_stats();
    void add_entered_word();
    // Asks about the dictionaries' suggestion; false when the learner cancels or the check
    // fails, else `word` becomes the word to add.
    bool settle_spelling(QString& word);
    void place_success_message(const QString& word);
    void after_word_stored();

    QGridLayout* grid;
    QPointer<DoubleSpellingDialog> dialog;

    EntryField* entry_field;
    CTAButton* add_btn;
    CTAButton* double_spelling;
};
