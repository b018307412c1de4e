/*
 * Runs a loop in which a word is drawn, spoken and judged against a typed answer, with word_dict
 * as the state that the play, hint and answer paths share. Playing goes through play to say_word,
 * which draws a word if none is held; answering goes through handle_enter to perform_spellcheck,
 * then new_word, then a delayed say_word_later. new_word and drop_word both raise word_serial and
 * hint_serial, which is how a timer started for an earlier word learns that it is out of date.
 * is_play_btn_on blocks playing while vocabulary-only practice has no words. Listeners hear of a
 * judged answer before they hear of the word that follows it.
 */
#include "gui/blocks/practice/quillby_block.h"

#include "core/config.h"
#include "core/constants.h"
#include "core/session.h"
#include "core/strings.h"
#include "gui/blocks/practice/empty_vocabulary_dialog.h"
#include "gui/blocks/practice/verdict_message.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/custom_tool_tip.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/hint_label.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/pictures.h"
#include "gui/elements/play_button.h"
#include "gui/elements/switch.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "gui/speaker.h"
#include "platform/locations.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// The slider holds whole steps, so a volume from 0.0 to 1.0 is saved in hundredths: step 50 is
// 0.5.
constexpr int SLIDER_STEPS = 100;
// Longer than NEXT_WORD_DELAY, so the verdict on one answer is still in view when the next word is
// spoken.
constexpr auto VERDICT_TIME = 2000ms;
constexpr auto NEXT_WORD_DELAY = 1000ms;
constexpr auto HINT_TIME = 2000ms;

const QKeySequence REPLAY_KEYS(Qt::CTRL | Qt::Key_R);
const QKeySequence SLOW_REPLAY_KEYS(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
const QKeySequence EXAMPLE_KEYS(Qt::CTRL | Qt::Key_E);

QString key_text(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

// Rounds instead of truncating, so that a saved step comes back as the same step: 0.29 * 100 is
// slightly below 29 in a double, and truncating it would give 28. The clamp keeps a stored volume
// outside 0.0 to 1.0 on the slider.
int slider_position(double volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * SLIDER_STEPS));
}

} // namespace

QuillbyBlock::QuillbyBlock(QWidget* parent, PageServices& controller)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 430)
    , grid(tight_grid(this))
{
    setObjectName("quillby_block");
    setAccessibleName("Practice");
    keep_size();
    make_engine_parts();

    play_word_btn = create_play_sound_btn();
    volume_slider = create_volume_slider();
    spelling_hint = new PictureLabel(this, {}, 5);
    spelling_hint->setObjectName("spelling_hint");
    spelling_hint->setFont(arial_font(13, {.underline = true}));
    spelling_hint->set_colours(palette::SPELLING_HINT, {});
    attention_img = load_picture("assets/attention.png", QSize(15, 15));
    spellcheck_hint = new HintLabel(this, qt_text(strings::SPELLCHECK_HINT), 250);
    spellcheck_hint->setObjectName("spellcheck_hint");
    // Must come before the three actions below, which are created as children of word_entry and
    // added to it.
    word_entry = create_word_entry_field();
    // Ctrl+R is the play button's own click, so it follows the button's rules.
    replay_action
        = answer_field_action("Play it again", REPLAY_KEYS, [this] { play_word_btn->click(); });
    // Goes through play, not say_word, so that a blocked play button leads to the dialog for this
    // key as well.
    slow_replay_action = answer_field_action("Play it slowly", SLOW_REPLAY_KEYS,
                                             [this] { play(speech::SLOW_RATE); });
    example_action
        = answer_field_action("Say it in a sentence", EXAMPLE_KEYS, [this] { say_example(); });
    // The signal connected below is sent under this policy alone; with the default one the field
    // would open its own menu without the three practice items.
    word_entry->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(word_entry, &QWidget::customContextMenuRequested, this,
            guarded([this](const QPoint& position) { show_answer_menu(position); }));
    // Starts disabled to match the empty field, because on_entry_change runs on a change of text
    // and sets no state at the start.
    spellcheck_btn = new CTAButton(
        this, qt_text(strings::CHECK), 125, 35, [this] { handle_enter(); },
        CTAButton::State::Disabled);
    spellcheck_btn->setObjectName("spellcheck_btn");

    // Rows 4 and 6 hold no widget and take equal shares of the spare height, so the Check button
    // and the verdict in row 5 sit between two even gaps.
    grid->setRowStretch(4, 1);
    grid->setRowStretch(6, 1);
    // Wide enough for every verdict, so one appearing moves nothing else.
    grid->setColumnMinimumWidth(0, 84);
    grid->setColumnMinimumWidth(1, 81);
    grid->setColumnMinimumWidth(2, 180);
    place(*grid, play_word_btn, {0, 0}, Qt::AlignLeft, {20, 10, 20, 0});
    place(*grid, volume_slider, {0, 1, 1, 3}, Qt::AlignLeft | Qt::AlignVCenter, {0, 10, 40, 0});
    place(*grid, spelling_hint, {1, 0, 1, 2}, Qt::AlignLeft, {15, 0, 0, 0});
    place(*grid, word_entry, {2, 0, 1, 3}, Qt::AlignLeft, {20, 0, 20, 0});
    place(*grid, spellcheck_hint, {3, 0, 1, 3}, Qt::AlignLeft, {15, 5, 15, 5});
    place(*grid, spellcheck_btn, {5, 0, 1, 2}, Qt::AlignLeft, {20, 0, 20, 0});

    // The dialog belongs to this page's turn: it closes once another page covers it.
    connect(&controller.pages(), &PageStack::top_changed, this, guarded([this] {
        if (dialog && !page_on_top())
            dialog->close();
    }));

    LearnerState& learners = controller.learner_state();
    // This handler keeps the current word and changes just its hint, unlike the play mode handler
    // below, which drops the word.
    connect(&learners, &LearnerState::profile_changed, this,
            guarded([this] { follow_strict_spelling(); }));
    // The next word played is drawn under the new setting.
    connect(&learners, &LearnerState::play_mode_changed, this, guarded([this] {
        if (word_dict)
            drop_word();
    }));
    // Words stored while practice was blocked for an empty vocabulary let it play again.
    connect(&learners, &LearnerState::vocabulary_changed, this, guarded([this] {
        if (!vocabulary_is_empty_for_practice())
            turn_on_play_btn();
    }));
}

// Looked up on each call instead of being kept, so a change of learner is seen at once. A user
// must be in place whenever the block runs, its constructor included.
User& QuillbyBlock::learner() const
{
    return *controller.learner_state().user();
}

QuillbyBlock::~QuillbyBlock() = default;

// The generator and the checker are handed the learner when they are built, so another learner
// means building both again, as update_user does. The assignments destroy the previous pair, so
// this must not be called from inside a callback of the generator.
void QuillbyBlock::make_engine_parts()
{
    const std::shared_ptr<User>& learner = controller.learner_state().user();
    word_generator = std::make_unique<WordGenerator>(
        learner, [this] { handle_empty_vocabulary(); }, controller.random());
    word_generator->noun_list_failed = [this](const std::string& reason) {
        controller.dialogs().show_error(
            "Random nouns are left out of practice, because the noun list cannot be read.\n\n"
            + QString::fromStdString(reason)
            + "\n\nPractice goes on with the other words. Reinstall Quillby to bring the noun "
              "list back.");
    };
    spell_checker = std::make_unique<SpellChecker>(learner);
}

PlayButton* QuillbyBlock::create_play_sound_btn()
{
    auto* button = new PlayButton(this);
    button->setObjectName("play_word_btn");
    button->setAccessibleName("Play the word");
    auto* tooltip
        = new CustomToolTip(button,
                            "Play the word. Shift with a click or Space plays it slowly, as "
                                + key_text(SLOW_REPLAY_KEYS) + " does in the answer field.",
                            controller.scheduler());
    tooltip->setObjectName("play_word_tooltip");
    // Replaces the field's default of true, so a learner with vocabulary-only practice and no
    // words starts out blocked. The widget itself is not disabled: play has to receive the click
    // to open the dialog.
    is_play_btn_on = !vocabulary_is_empty_for_practice();
    connect(button, &PlayButton::clicked, this, guarded([this] {
                const bool slowly = play_word_btn->click_modifiers() & Qt::ShiftModifier;
                play(slowly ? speech::SLOW_RATE : speech::NORMAL_RATE);
            }));
    return button;
}

QSlider* QuillbyBlock::create_volume_slider()
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName("volume_slider");
    slider->setAccessibleName("Volume");
    slider->setRange(0, SLIDER_STEPS);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    slider->setFixedWidth(200);
    // Set before the signals are connected, so showing the stored volume does not count as a
    // change to save.
    slider->setValue(slider_position(learner().volume));
    connect(slider, &QSlider::sliderReleased, this, guarded([this] { change_volume(); }));
    // A keyboard, wheel or page step is saved at once; a drag only once released. The action
    // comes before the value moves, so the position is what counts.
    connect(slider, &QSlider::actionTriggered, this, guarded([this](int action) {
                // Qt reports a wheel turn as SliderMove too, so the action alone does not mark a
                // drag; the handle must also be held down.
                const bool dragging
                    = action == QAbstractSlider::SliderMove && volume_slider->isSliderDown();
                if (action != QAbstractSlider::SliderNoAction && !dragging)
                    save_volume(volume_slider->sliderPosition());
            }));
    return slider;
}

EntryField* QuillbyBlock::create_word_entry_field()
{
    auto* field
        = new EntryField(this, {}, qt_text(strings::ENTRY_FIELD_PLACEHOLDER_TEXT), 250, true, 50);
    field->setObjectName("word_entry");
    field->setAccessibleName("Answer:");
    field->setAccessibleDescription("Type the word you heard; Enter checks it, "
                                    + key_text(REPLAY_KEYS) + " plays it again, "
                                    + key_text(SLOW_REPLAY_KEYS)
                                    + " plays it slowly (so does Shift with a click or Space on "
                                      "the play button), "
                                    + key_text(EXAMPLE_KEYS) + " says it in a sentence");
    field->setFont(arial_font(18));
    // Enter reaches handle_enter without passing through the Check button, so the button's
    // disabled state does not hold it back. That is why handle_enter tests for blanks itself.
    connect(field, &QLineEdit::returnPressed, this, guarded([this] { handle_enter(); }));
    connect(field, &QLineEdit::textChanged, this, guarded([this] { on_entry_change(); }));
    return field;
}

QAction* QuillbyBlock::answer_field_action(const QString& text, const QKeySequence& keys,
                                           std::function<void()> act)
{
    // The field's own keys: they act only while it has the focus, so a covered page, which
    // cannot have it, hears none of them.
    auto* action = new QAction(text, word_entry);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    // A parent alone does not make the shortcut work: Qt::WidgetShortcut listens on the widgets an
    // action has been added to.
    word_entry->addAction(action);
    connect(action, &QAction::triggered, this, guarded(std::move(act)));
    return action;
}

void QuillbyBlock::show_answer_menu(const QPoint& position)
{
    QMenu* menu = word_entry->createStandardContextMenu();
    menu->setObjectName("answer_menu");
    // The caller owns a menu from createStandardContextMenu, and popup returns while it is still
    // open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // The menu borrows these actions. They belong to word_entry and outlive each menu, so their
    // shortcuts go on working after it closes.
    menu->addActions({replay_action, slow_replay_action, example_action});
    menu->popup(word_entry->mapToGlobal(position));
}

// Read from the slider and not from the learner, so a word played during a drag has the new
// loudness before it is saved. The double divisor matters: step 35 gives 0.35, where integer
// division would give 0.
double QuillbyBlock::volume() const
{
    return volume_slider->value() / double(SLIDER_STEPS);
}

// An empty vocabulary is no obstacle by itself; it blocks practice when the learner has also
// limited practice to the vocabulary.
bool QuillbyBlock::vocabulary_is_empty_for_practice() const
{
    User& user = learner();
    return user.only_from_vocabulary && user.dictionaries->vocabulary.empty();
}

// Compares the direct parent with the top of the stack, so the block must stay an immediate child
// of its page. Inside another container it would count as covered, say no delayed word and open no
// dialog.
bool QuillbyBlock::page_on_top() const
{
    return controller.pages().is_top(parentWidget());
}

// Tests the vocabulary again when the flag says blocked, so an outdated flag clears itself at the
// next click. While the flag is on there is no test here: an empty vocabulary is then reported
// through handle_empty_vocabulary.
void QuillbyBlock::play(double rate)
{
    if (!is_play_btn_on) {
        // The learner may have added words or left vocabulary-only mode since it was blocked.
        if (vocabulary_is_empty_for_practice()) {
            show_empty_vocab_message();
            return;
        }
        turn_on_play_btn();
    }
    say_word(rate);
}

void QuillbyBlock::say_word(double rate)
{
    if (!word_dict) {
        new_word();
        rate = speech::NORMAL_RATE;
    }
    // Tested a second time because new_word may have drawn nothing, in which case the block stays
    // silent.
    if (word_dict)
        controller.speaker().say(word_dict->word, volume(), rate);
}

void QuillbyBlock::say_example()
{
    if (!word_dict) {
        play(speech::NORMAL_RATE);
        return;
    }
    const ExampleSentences* shipped = examples();
    if (!shipped) {
        show_in_spelling_hint("Example sentences are not installed");
        return;
    }
    const std::vector<std::string>& sentences = shipped->sentences_for(word_dict->word);
    if (sentences.empty()) {
        show_in_spelling_hint("No example sentence for this word");
        return;
    }
    // Both ends of the distribution are included, so three sentences give an index from 0 to 2.
    // The empty list must have returned before this point, since size() - 1 would wrap round to a
    // huge number.
    const std::size_t chosen
        = std::uniform_int_distribution<std::size_t>(0, sentences.size() - 1)(controller.random());
    controller.speaker().say(sentences[chosen], volume(), speech::NORMAL_RATE);
}

// A std::runtime_error is remembered in examples_unreadable, so a failed read is tried and logged
// once, not at every Ctrl+E. Once filled, example_sentences is not reset, so the pointer stays
// valid as long as the block.
const ExampleSentences* QuillbyBlock::examples()
{
    if (!example_sentences && !examples_unreadable) {
        try {
            example_sentences = ExampleSentences::read(get_path("assets", "example_sentences"));
        } catch (const std::runtime_error& error) {
            // Practice goes on without them; the hint tells the learner.
            spdlog::error("{}", error.what());
            examples_unreadable = true;
        }
    }
    return example_sentences ? &*example_sentences : nullptr;
}

void QuillbyBlock::show_in_spelling_hint(const QString& text)
{
    spelling_hint->clear_all();
    spelling_hint->setText(text);
    // The count is raised while the callback is being made, so each text carries its own number.
    // If text 1 appears at 0 s and text 2 at 1 s, the callback at 2 s finds 1 against 2 and does
    // nothing, and the one at 3 s restores the hint.
    controller.scheduler().after(HINT_TIME, this, [this, shown = ++hint_serial] {
        if (shown == hint_serial)
            restore_spelling_hint();
    });
}

void QuillbyBlock::restore_spelling_hint()
{
    // Needed even when a hint follows, because display_spelling_hint returns without touching the
    // label for a word that has no American or British variant.
    spelling_hint->clear_all();
    if (word_dict && learner().strict_spelling)
        display_spelling_hint();
}

void QuillbyBlock::say_word_later(unsigned long long word_when_scheduled)
{
    // A page that is covered by now says nothing, and a word that changed meanwhile (a second
    // answer, another learner) is not said for the first answer.
    if (page_on_top() && word_when_scheduled == word_serial)
        say_word();
}

// Hint timers are outdated first, so none of them can write over the new word's hint. word_serial
// goes up even when the draw yields nothing, so speech still pending for the previous word is not
// said.
void QuillbyBlock::new_word()
{
    ++hint_serial;
    spelling_hint->clear_all();
    const bool had_word = word_dict.has_value();
    word_dict = word_generator->generate_word();
    ++word_serial;
    if (!word_dict) {
        // Without a word before the draw there is nothing to drop, so repeated failed draws do not
        // notify the listeners again.
        if (had_word) {
            for (const auto& listener : word_dropped_listeners)
                listener();
        }
        return;
    }
    // The hint is read from word_dict, so it has to follow the assignment. The listeners come last
    // and find word_asked and the hint already on the new word.
    restore_spelling_hint();
    on_new_word(*word_dict);
}

void QuillbyBlock::follow_strict_spelling()
{
    if (learner().strict_spelling)
        display_spelling_hint();
    else
        spelling_hint->clear_all();
}

// Does not look at the strict spelling setting: both callers test it first. A word without a known
// variant leaves the label as it is.
void QuillbyBlock::display_spelling_hint()
{
    if (!word_dict || !word_dict->entry->spelling())
        return;
    const std::string& variant = *word_dict->entry->spelling();
    if (variant == constants::AmE)
        spelling_hint->setText(qt_text(strings::AMERICAN_SPELLING));
    else if (variant == constants::BrE)
        spelling_hint->setText(qt_text(strings::BRITISH_SPELLING));
    else
        return;
    spelling_hint->set_picture(attention_img);
}

// Applies the same trimmed test as handle_enter, so button and key agree: a field of three spaces
// leaves Check disabled, and Enter does nothing.
void QuillbyBlock::on_entry_change()
{
    spellcheck_btn->set_state(word_entry->text().trimmed().isEmpty() ? CTAButton::State::Disabled
                                                                     : CTAButton::State::Normal);
}

// The answer must be judged before the field is cleared and before new_word replaces the word it
// belongs to. Without a current word nothing is judged, but the field is still emptied and a word
// is drawn, so the learner can go on from there.
void QuillbyBlock::handle_enter()
{
    if (word_entry->text().trimmed().isEmpty())
        return;
    perform_spellcheck();
    // Also disables the Check button, through textChanged and on_entry_change.
    word_entry->clear();
    if (vocabulary_is_empty_for_practice()) {
        // The word just learned is not asked again: it is no longer in the vocabulary.
        drop_word();
        show_empty_vocab_message();
        return;
    }
    new_word();
    // word_serial is copied after new_word has raised it, so the timer belongs to the word just
    // drawn. If that word is number 5 and is answered within the second, word 6 is drawn; the
    // timer holding 5 stays silent and the one holding 6 speaks.
    controller.scheduler().after(NEXT_WORD_DELAY, this,
                                 [this, serial = word_serial] { say_word_later(serial); });
}

void QuillbyBlock::perform_spellcheck()
{
    if (!word_dict) {
        show_validation_label(constants::NO_WORD_DICT);
        return;
    }
    // Held here: a nested event loop (a message box) must not change what is judged or where it
    // counts. No page that is shown meanwhile lists the stores, so nobody is told of the change.
    const std::shared_ptr<Session> session = controller.learner_state().session();
    const WordRecord asked = *word_dict;
    const QString typed = word_entry->text();
    // Blanks around the answer do not count in the judgement, but the listeners below get the text
    // exactly as typed.
    const std::string_view status
        = spell_checker->spell_check(asked, typed.trimmed().toStdString(), *session);
    update_session_stats(status);
    show_validation_label(status);
    on_input_change(asked, typed, status);
}

void QuillbyBlock::update_session_stats(std::string_view status)
{
    Session* session = controller.learner_state().session().get();
    if (status == constants::CORRECT)
        session->increment_attempts_correct();
    else if (status == constants::INCORRECT)
        session->increment_attempts_incorrect();
}

// Any verdict other than correct or incorrect, constants::NO_WORD_DICT among them, ends in the
// neutral message.
void QuillbyBlock::show_validation_label(std::string_view verdict)
{
    if (verdict == constants::CORRECT)
        place_message(show_green_message());
    else if (verdict == constants::INCORRECT)
        place_message(show_red_message());
    else
        place_message(show_empty_word_string_message());
}

// Verdicts share one grid cell and each has its own timer, so two quick answers overlap: with
// answers at 0 s and 1.5 s, the first message goes at 2 s and the second at 3.5 s. Raising the
// newer one keeps it in front meanwhile.
void QuillbyBlock::place_message(QWidget* message)
{
    place(*grid, message, {5, 2}, Qt::AlignLeft | Qt::AlignVCenter, {0, 0, 5, 0});
    message->show();
    message->raise();
    controller.scheduler().after(VERDICT_TIME, message, [message] { message->deleteLater(); });
}

// Despite the name this just builds the message, as do the two methods after it; place_message
// lays it out, shows it and times its end.
QWidget* QuillbyBlock::show_green_message()
{
    return new VerdictMessage(this,
                              {qt_text(strings::CORRECT), palette::GREEN, true,
                               load_picture("assets/correct.png", QSize(15, 15))});
}

QWidget* QuillbyBlock::show_red_message()
{
    return new VerdictMessage(this,
                              {qt_text(strings::INCORRECT), palette::RED, true,
                               load_picture("assets/incorrect.png", QSize(15, 15))});
}

QWidget* QuillbyBlock::show_empty_word_string_message()
{
    return new VerdictMessage(this, {qt_text(strings::EMPTY), palette::TEXT, false, {}});
}

// Listeners are called in the order they were added and cannot be taken out again, so whatever one
// captures must remain valid for as long as the block can call it.
void QuillbyBlock::add_input_change_listener(InputChangeListener listener)
{
    input_change_listeners.push_back(std::move(listener));
}

void QuillbyBlock::add_new_word_listener(NewWordListener listener)
{
    new_word_listeners.push_back(std::move(listener));
}

void QuillbyBlock::add_word_dropped_listener(WordDroppedListener listener)
{
    word_dropped_listeners.push_back(std::move(listener));
}

// The loop walks the vector itself, so a listener must not add another of its kind while it is
// being called; the same holds for the other two lists.
void QuillbyBlock::on_input_change(const WordRecord& asked, const QString& typed,
                                   std::string_view status)
{
    for (const auto& listener : input_change_listeners)
        listener(asked, typed, status);
}

void QuillbyBlock::on_new_word(const WordRecord& drawn)
{
    for (const auto& listener : new_word_listeners)
        listener(drawn);
}

void QuillbyBlock::change_volume()
{
    save_volume(volume_slider->value());
}

void QuillbyBlock::save_volume(int position)
{
    if (position != slider_position(learner().volume))
        learner().set_volume(position / double(SLIDER_STEPS));
}

// Blocks the button itself, because show_empty_vocab_message returns before doing so when the
// dialog is already open or the page is covered.
void QuillbyBlock::handle_empty_vocabulary()
{
    show_empty_vocab_message();
    turn_off_play_btn();
}

void QuillbyBlock::turn_off_play_btn()
{
    is_play_btn_on = false;
}

void QuillbyBlock::turn_on_play_btn()
{
    is_play_btn_on = true;
}

void QuillbyBlock::show_empty_vocab_message()
{
    // The QPointer turns null once the dialog object is destroyed. The visibility test covers one
    // that is closed but still exists, for which a new dialog is made.
    if (dialog && dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    // A page the learner does not see never opens a dialog.
    if (!page_on_top())
        return;
    dialog = new EmptyVocabularyDialog(this, learner().only_from_vocabulary,
                                       [this](bool on) { on_only_vocabulary_switched(on); });
    center_dialog();
    // handle_enter comes here directly after the last word is learned, without having blocked the
    // play button.
    turn_off_play_btn();
    dialog->show();
    dialog->activateWindow();
}

// The dialog is placed in screen coordinates, so the page's origin is mapped first. A page 800 x
// 600 at (100, 50) puts it at x = 100 + 265 = 365 and y = 50 + 200 = 250. dialog must already be
// set.
void QuillbyBlock::center_dialog()
{
    const QWidget* page = parentWidget();
    const QPoint origin = page->mapToGlobal(QPoint(0, 0));
    dialog->setFixedSize(270, 200);
    dialog->move(origin.x() + (page->width() - 270) / 2, origin.y() + (page->height() - 200) / 2);
}

// The setting is stored before the draw, so that the new word is picked under it. That word is
// drawn but not spoken; the next play says it.
void QuillbyBlock::on_only_vocabulary_switched(bool on)
{
    controller.learner_state().set_only_from_vocabulary(on);
    if (!on) {
        turn_on_play_btn();
        new_word();
    }
}

void QuillbyBlock::update_user()
{
    make_engine_parts();
    {
        // Holds back the slider's signals while code moves it to the new learner's volume. The
        // braces end this before drop_word runs.
        const QSignalBlocker quiet(volume_slider);
        volume_slider->setValue(slider_position(learner().volume));
    }
    drop_word();
    // Worked out anew, so that a block left by the previous learner does not carry over to this
    // one, nor the reverse.
    is_play_btn_on = !vocabulary_is_empty_for_practice();
}

// The serials go up even when there is no word, which cancels pending speech and hint timers, but
// the listeners are told just when a word was really held. They run last and find word_asked
// empty.
void QuillbyBlock::drop_word()
{
    const bool had_word = word_dict.has_value();
    word_dict.reset();
    ++word_serial;
    ++hint_serial;
    spelling_hint->clear_all();
    if (had_word) {
        for (const auto& listener : word_dropped_listeners)
            listener();
    }
}
