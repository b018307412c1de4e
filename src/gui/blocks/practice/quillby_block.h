#pragma once

#include "core/example_sentences.h"
#include "core/spell_checker.h"
#include "core/word_generator.h"
#include "core/word_record.h"
#include "gui/elements/base_frame.h"
#include "speech/speech_rate.h"

#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CTAButton;
class EmptyVocabularyDialog;
class EntryField;
class HintLabel;
class PictureLabel;
class PlayButton;
class QAction;
class QGridLayout;
class QSlider;
class QWidget;

// The practice loop: draws a word and has it spoken, judges the typed answer, shows the verdict
// for 2 s, tells its listeners, then draws the next word and speaks it 1 s later. When practice
// from the vocabulary alone finds it empty, the play button is switched off and the
// "Vocabulary Empty" dialog opens. It serves the learner in use and counts in its session.
// 370 x 200, whatever its content. Keys of the answer field (and items of its context menu):
// Enter checks, Ctrl+R plays the word again, Ctrl+Shift+R plays it slowly, Ctrl+E says it in a
// sentence; Shift with a click or Space on the play button plays it slowly too.
class QuillbyBlock : public BaseFrame
{
    Q_OBJECT

public:
    // After each judged answer: the word asked, the answer as typed, and the answer status.
    using InputChangeListener = std::function<void(const WordRecord& word_dict,
                                                   const QString& typed, std::string_view status)>;
    // After each word drawn.
    using NewWordListener = std::function<void(const WordRecord& word_dict)>;
    // When the current word is dropped without a new one (another learner, a switch changed).
    using WordDroppedListener = std::function<void()>;

    // `parent` is the practice page; the block speaks only while that page is on top.
    QuillbyBlock(QWidget* parent, PageServices& controller);
    ~QuillbyBlock() override;

    // The word being asked, drawn but maybe not yet spoken; none at first.
    const std::optional<WordRecord>& word_asked() const { return word_dict; }
    // Whether the play button speaks (else it opens the dialog).
    bool is_play_btn_on = true;

    // Draws the next word and tells the new-word listeners; nothing when none can be drawn.
    void new_word();
    void add_input_change_listener(InputChangeListener listener);
    void add_new_word_listener(NewWordListener listener);
    void add_word_dropped_listener(WordDroppedListener listener);
    // Serves the learner in use afresh: new word picker and checker, its volume, and the current
    // word is dropped.
    void update_user();
    // No current word from now on; its hint and its definition go too.
    void drop_word();
    void turn_on_play_btn();

private:
    // Speaks the current word at the rate (a share of the normal rate), drawing one first when
    // there is none; a word just drawn is spoken at the normal rate.
    void say_word(double rate = speech::NORMAL_RATE);
    // Speaks one of the shipped sentences that use the current word, chosen at random; without
    // one the spelling hint says so for 2 s. Without a current word it plays one first, as
    // Ctrl+R does.
    void say_example();
    void display_spelling_hint();
    // The Check button follows the field: enabled while it holds more than blanks.
    void on_entry_change();
    // Enter or Check: judges a non-blank answer, empties the field, goes on to the next word.
    void handle_enter();
    void perform_spellcheck();
    void update_session_stats(std::string_view status);
    // Shows the verdict (an answer status, or constants::NO_WORD_DICT) for 2000 ms.
    void show_validation_label(std::string_view verdict);
    QWidget* show_green_message();
    QWidget* show_red_message();
    QWidget* show_empty_word_string_message();
    void on_input_change(const WordRecord& word_dict, const QString& typed,
                         std::string_view status);
    void on_new_word(const WordRecord& word_dict);
    // Saves the slider's position as the learner's volume.
    void change_volume();
    // The generator found the vocabulary empty.
    void handle_empty_vocabulary();
    void turn_off_play_btn();
    // Opens the dialog, or brings the open one to the front.
    void show_empty_vocab_message();
    void center_dialog();
    // The slider's present position as a volume from 0.0 to 1.0.
    double volume() const;

    PlayButton* create_play_sound_btn();
    QSlider* create_volume_slider();
    EntryField* create_word_entry_field();
    void make_engine_parts();
    // What a click on the play button does, at that rate.
    void play(double rate);
    // The shipped sentences, read on first use; none when they cannot be read.
    const ExampleSentences* examples();
    // Shows the text in the spelling hint for 2 s, then the hint of the word asked then.
    void show_in_spelling_hint(const QString& text);
    void restore_spelling_hint();
    QAction* answer_field_action(const QString& text, const QKeySequence& keys,
                                 std::function<void()> act);
    void show_answer_menu(const QPoint& position);
    // Saves a slider position that differs from the learner's volume.
    void save_volume(int position);
    void say_word_later(unsigned long long word_when_scheduled);
    void on_only_vocabulary_switched(bool on);
    bool vocabulary_is_empty_for_practice() const;
    bool page_on_top() const;
    void place_message(QWidget* message);
    User& learner() const;
    // The spelling hint shows or goes with the learner's strict spelling.
    void follow_strict_spelling();

    std::unique_ptr<WordGenerator> word_generator;
    std::unique_ptr<SpellChecker> spell_checker;
    std::optional<WordRecord> word_dict;
    std::vector<InputChangeListener> input_change_listeners;
    std::vector<NewWordListener> new_word_listeners;
    std::vector<WordDroppedListener> word_dropped_listeners;

    QGridLayout* grid;
    // Counts words drawn and dropped, so a delayed step can tell the word has changed.
    unsigned long long word_serial = 0;
    // Counts texts shown in the spelling hint for a while, so only the last one's end restores it.
    unsigned long long hint_serial = 0;
    std::optional<ExampleSentences> example_sentences;
    bool examples_unreadable = false;

    QPointer<EmptyVocabularyDialog> dialog;
    QPixmap attention_img;
    // The answer field's own keys, also items of its context menu.
    QAction* replay_action;
    QAction* slow_replay_action;
    QAction* example_action;

    PlayButton* play_word_btn;
    QSlider* volume_slider;
    PictureLabel* spelling_hint;
    HintLabel* spellcheck_hint;
    EntryField* word_entry;
    CTAButton* spellcheck_btn;
};
