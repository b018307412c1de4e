/*
 * Adds the learner's words to the vocabulary by two routes. The entry field leads through
 * add_entered_word to add_word, which has the spelling settled, with a question if needed, before
 * it stores anything. The double-spelling dialog calls back into add_word_with_double_spelling,
 * which stores a word with its alternative and does no such check here. Both routes end with a
 * passing success message over the top of the block and with after_word_stored, which saves,
 * counts the word and reports the changed stores.
 */
#include "gui/blocks/vocabulary/add_words_block.h"

#include "core/check_spelling.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/session.h"
#include "core/spelling_dictionary_error.h"
#include "core/strings.h"
#include "core/title_case.h"
#include "core/user.h"
#include "gui/announce.h"
#include "gui/blocks/vocabulary/double_spelling_dialog.h"
#include "gui/dark_theme.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/picture_label.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <chrono>
#include <optional>
#include <string>

namespace {

// The trip through std::string is in UTF-8 both ways, so the conversion itself loses no accented
// letters.
QString title_cased(const QString& text)
{
    return QString::fromStdString(to_title_case(text.toStdString()));
}

PictureLabel* wrapped_label(QWidget* parent, std::string_view text, const QFont& font)
{
    auto* label = new PictureLabel(parent, qt_text(text));
    label->setFont(font);
    label->set_wrap_length(350);
    return label;
}

} // namespace

AddWordsBlock::AddWordsBlock(QWidget* parent, PageServices& controller)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 350, config::WINDOW_HEIGHT - 350)
{
    setObjectName("add_words_block");
    keep_size();
    grid = tight_grid(this, {.columns = {0, 1}});

    auto* title = new PictureLabel(this, qt_text(strings::ADD_WORDS_HEADER));
    title->setFont(arial_font(config::HEADER_FONT_SIZE, {.bold = true}));
    place(*grid, title, {0, 0, 1, 2}, Qt::AlignCenter, {0, 10, 0, 10});
    place(*grid, wrapped_label(this, strings::ADD_WORDS_HINT, arial_font(12)), {1, 0, 1, 2},
          Qt::AlignCenter, {0, 0, 0, 10});

    entry_field = new EntryField(this, {}, qt_text(strings::ADD_WORD), 200, true, 45);
    entry_field->setObjectName("add_entry_field");
    entry_field->setAccessibleName(qt_text(strings::ADD_WORD));
    connect(entry_field, &QLineEdit::textChanged, this, guarded([this] { on_entry_change(); }));
    // Enter adds, as Add does: the field is used from the keyboard alone.
    connect(entry_field, &QLineEdit::returnPressed, this, guarded([this] {
                // Enter does not go through the button, so its state is tested here; a blank field
                // is ignored just as it is with the mouse.
                if (add_btn->isEnabled())
                    add_entered_word();
            }));
    // Starts disabled because the field is empty and no textChanged has come yet to set the state.
    add_btn = new CTAButton(
        this, qt_text(strings::ADD), 50, 28, [this] { add_entered_word(); },
        CTAButton::State::Disabled);
    add_btn->setObjectName("add_btn");
    place(*grid, entry_field, {2, 0}, Qt::AlignLeft, {25, 0, 0, 0});
    place(*grid, add_btn, {2, 1}, Qt::AlignLeft, {10, 0, 10, 0});

    place(*grid, new GreyLine(this, 400), {3, 0, 1, 2}, Qt::AlignCenter, {0, 10, 0, 10});
    place(*grid, wrapped_label(this, strings::DOUBLE_SPELLING_HINT, arial_font(12)), {4, 0, 1, 2},
          Qt::AlignCenter);
    double_spelling = new CTAButton(this, qt_text(strings::DOUBLE_SPELLING_BTN), 160, 30,
                                    [this] { add_word_double_spelling(); });
    double_spelling->setObjectName("double_spelling");
    place(*grid, double_spelling, {5, 0, 1, 2}, Qt::AlignCenter, {0, 15, 0, 0});
    // Row 6 holds nothing and takes the spare height, which keeps the rows above together at the
    // top.
    grid->setRowStretch(6, 1);
}

void AddWordsBlock::on_entry_change()
{
    add_btn->set_state(entry_field->text().trimmed().isEmpty() ? CTAButton::State::Disabled
                                                               : CTAButton::State::Normal);
}

void AddWordsBlock::add_entered_word()
{
    add_word(title_cased(entry_field->text().trimmed()));
}

// Stores the word as typed or as corrected by an accepted suggestion. A blank word, a failed
// check, a cancelled question or a word already present ends the call early with the field
// untouched, so the learner can amend the entry; the field is cleared only after the word is
// stored. Passing false for spellcheck skips the check and its question.
void AddWordsBlock::add_word(const QString& typed, bool spellcheck)
{
    QString word = typed;
    if (word.trimmed().isEmpty() || (spellcheck && !settle_spelling(word)))
        return;
    const std::string_view status
        = controller.learner_state().user()->dictionaries->add_word_to_vocab_manually(
            word.toStdString(), std::nullopt);
    if (status == constants::ALREADY_EXISTS) {
        controller.dialogs().show_error(
            QString("The word \"%1\" is already in your vocabulary").arg(word));
        return;
    }
    place_success_message(word);
    entry_field->clear();
    // Clearing the field already disables the button through textChanged, but only if there was
    // text to clear; this covers a word that did not come from the field.
    add_btn->set_state(CTAButton::State::Disabled);
    after_word_stored();
}

// Tells whether the word may be stored, and replaces it in place when the learner accepts the
// suggestion. If "Recieve" brings up "Receive", Yes stores "Receive", No stores "Recieve" and
// Cancel stores nothing.
bool AddWordsBlock::settle_spelling(QString& word)
{
    std::optional<std::string> suggestion;
    // A failing dictionary refuses the word instead of letting it in unchecked. Only this error
    // type is handled here; others travel on to the caller.
    try {
        suggestion = check_spelling(word.toStdString());
    } catch (const SpellingDictionaryError& error) {
        controller.dialogs().show_error(
            "The word could not be checked for spelling, so it was not added.\n\n"
            + QString::fromStdString(error.what()));
        return false;
    }
    if (!suggestion)
        return true;
    // The suggestion gets the same casing as the typed word, so that the comparison below sees
    // only real differences in spelling.
    const QString suggested = title_cased(QString::fromStdString(*suggestion));
    // A suggestion that only differs in letter case offers nothing new.
    if (suggested == word)
        return true;
    // Both texts go into one arg call, which fills the markers in a single pass; with chained
    // calls, a "%2" inside the suggestion would be taken for a marker.
    const Dialogs::Answer answer = controller.dialogs().ask_yes_no_cancel(
        {},
        QString("The word might be misspelled, did you mean to add \"%1\"? Press [Yes] to add "
                "\"%1\", press [No] to add \"%2\" anyways.")
            .arg(suggested, word),
        {.icon = Dialogs::Icon::Warning, .default_answer = Dialogs::Answer::Yes});
    if (answer == Dialogs::Answer::Cancel)
        return false;
    if (answer == Dialogs::Answer::Yes)
        word = suggested;
    return true;
}

// Builds and announces the message but does not position it. The caller adds it to the cover's
// layout, which makes the cover its parent, so it is deleted together with the cover.
QWidget* AddWordsBlock::show_success_message(const QString& word)
{
    const QString text = QString("The word \"%1\" has been added to your vocabulary").arg(word);
    auto* message = new QFrame(this);
    message->setObjectName("success_message");
    message->setFixedSize(400, 50);
    message->setStyleSheet(theme::success_message_sheet());
    auto* label = new PictureLabel(message, text);
    label->set_colours(palette::GREEN, {});
    label->set_wrap_length(350);
    auto* layout = new QHBoxLayout(message);
    layout->setContentsMargins(10, 2, 10, 2);
    layout->addWidget(label, 0, Qt::AlignVCenter | Qt::AlignLeft);
    announce(*message, text);
    return message;
}

// Each call makes a cover with its own timer. A second word added while the first message still
// stands is shown on top, and each cover goes after its own SUCCESS_MESSAGE_MS.
void AddWordsBlock::place_success_message(const QString& word)
{
    // The message stands on a cover of the block's colour over the title and the hint, which
    // are taller together than the message.
    auto* cover = new QWidget(this);
    cover->setAutoFillBackground(true);
    QPalette colours = cover->palette();
    colours.setColor(QPalette::Window, palette::BLOCK_BACKGROUND);
    cover->setPalette(colours);
    auto* layout = new QHBoxLayout(cover);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(show_success_message(word), 0, Qt::AlignCenter);
    // Inside the block's border.
    place(*grid, cover, {0, 0, 2, 2}, {}, {2, 2, 2, 0});
    // The cover shares its cells with the title and hint, so it has to be lifted above them, and a
    // child made after its parent was shown starts hidden.
    cover->raise();
    cover->show();
    // Scheduled as it is placed, so nothing that follows (a failed save) can keep it for good.
    controller.scheduler().after(std::chrono::milliseconds(SUCCESS_MESSAGE_MS), cover, [cover] {
        // Hiding takes effect at once, while the deletion waits until control returns to the event
        // loop.
        cover->hide();
        cover->deleteLater();
    });
}

// The session's count is raised before stores_changed, so a view that rereads new_words in
// response shows the new figure. If saving throws, neither of the later steps runs.
void AddWordsBlock::after_word_stored()
{
    controller.learner_state().user()->save_progress();
    update_user_stats();
    // A word may come back from the learned words.
    controller.learner_state().stores_changed(true, true);
}

void AddWordsBlock::update_user_stats()
{
    // Every stored word counts, also one that came back from another store; the counter is
    // raised directly, without the session's log line.
    ++controller.learner_state().session()->new_words;
}

// While a dialog is visible, another press brings it to the front and keeps what was typed in it;
// otherwise a new one is made, sized and placed before it is shown.
void AddWordsBlock::add_word_double_spelling()
{
    if (dialog && dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    dialog
        = new DoubleSpellingDialog(this, [this](const QString& word, const QString& alternative) {
              add_word_with_double_spelling(word, alternative);
          });
    center_dialog();
    dialog->show();
}

// The dialog is placed in screen coordinates, so the block's corner is mapped to them first. For a
// block of 450 x 250, the dialog lands (450 - 270) / 2 = 90 pixels to the right of that corner and
// (250 - 200) / 2 = 25 below it.
void AddWordsBlock::center_dialog()
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    dialog->setFixedSize(270, 200);
    dialog->move(corner.x() + (width() - 270) / 2, corner.y() + (height() - 200) / 2);
}

// Runs as the dialog's callback. The dialog is closed last, so it stays open if storing or saving
// throws.
void AddWordsBlock::add_word_with_double_spelling(const QString& word, const QString& alternative)
{
    controller.learner_state().user()->dictionaries->add_word_to_vocab_manually(
        word.toStdString(), alternative.toStdString());
    after_word_stored();
    place_success_message(word);
    if (dialog)
        dialog->close();
}
