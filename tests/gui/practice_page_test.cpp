/*
 * Drives the practice page through key presses and clicks and reads the outcome from the widgets,
 * the counters, the learner and the save file. The usual path is to make a learner, open a page,
 * play a word, answer it and then move the clock so that delayed speech, verdicts and hints take
 * their turn. Spoken words gather in the fixture's one speaker, so their number runs on when a
 * test opens a second page. To know the next word beforehand, a test uses a learner limited to a
 * vocabulary of one word.
 */
#include "core/constants.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/session.h"
#include "core/title_case.h"
#include "core/user.h"
#include "gui/blocks/practice/definition_block.h"
#include "gui/blocks/practice/empty_vocabulary_dialog.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/practice/session_history_block.h"
#include "gui/blocks/practice/verdict_message.h"
#include "gui/elements/elements.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/views/practice_view.h"
#include "gui_fixture.h"
#include "platform/locations.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using namespace std::chrono_literals;

namespace {

// Runs `seen` each time the watched object gets an event of that type, before the object does.
class EventProbe : public QObject
{
public:
    EventProbe(QObject& watched, QEvent::Type type, std::function<void()> seen)
        : type(type)
        , seen(std::move(seen))
    {
        // The watched object does not own the probe; the filter works as long as the probe lives,
        // and Qt removes it when the probe is destroyed.
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type)
            seen();
        // False passes the event on to the watched object, so watching does not change how it
        // behaves.
        return false;
    }

private:
    QEvent::Type type;
    std::function<void()> seen;
};

// Helpers that look into a page take it as an argument, so a test with two pages open can address
// either of them; spoken() and advance() use the fixture's one speaker and clock.
class PracticePageTest : public GuiFixture
{
protected:
    // A word in the learner's vocabulary.
    static void put_in_vocabulary(User& learner, const std::string& word, int times_to_spell,
                                  std::optional<std::string> american = std::nullopt,
                                  std::optional<WordEntry::Definitions> definitions = std::nullopt)
    {
        auto entry = std::make_shared<WordEntry>();
        entry->set_times_to_spell(times_to_spell);
        // Without an American spelling or definitions the entry goes in without them, which gives
        // a word with a single spelling, or one whose definition is reported as not found.
        if (american)
            entry->set_ame(*american);
        if (definitions)
            entry->set_definitions(*definitions);
        learner.dictionaries->vocabulary.set(word, std::move(entry));
    }

    // A learner who practises only the given vocabulary words, so each word asked is known.
    std::shared_ptr<User> vocabulary_learner(bool strict_spelling = false)
    {
        // The name is fixed to Ann, and tests look the learner up in the save under it; a test
        // that needs a second learner renames the result.
        std::shared_ptr<User> learner = make_learner("Ann", strict_spelling);
        learner->only_from_vocabulary = true;
        return learner;
    }

    static QuillbyBlock& trainer(PracticePage& page)
    {
        return *find<QuillbyBlock>(page, "quillby_block");
    }

    // The answer field found in `root` (the page or its trainer block).
    static EntryField* entry(const QWidget& root) { return find<EntryField>(root, "word_entry"); }

    // Clicks the play button found in `root` (the page or its trainer block).
    static void play(const QWidget& root) { click(find<QAbstractButton>(root, "play_word_btn")); }

    // The word the trainer has drawn, spoken or not yet.
    static std::string current_word(PracticePage& page)
    {
        // There may be no word, for example after a change of learner. The check then fails and an
        // empty string is returned, so an empty optional is never read.
        const std::optional<WordRecord>& asked = trainer(page).word_asked();
        EXPECT_TRUE(asked.has_value());
        return asked ? asked->word : std::string();
    }

    // The verdicts on show, oldest first.
    static QStringList verdicts(PracticePage& page)
    {
        // The texts come from the block's child widgets, hidden ones included, so an empty list
        // means that the messages are gone and not just out of sight.
        QStringList texts;
        for (const VerdictMessage* message : trainer(page).findChildren<VerdictMessage*>())
            texts << find<PictureLabel>(*message, "verdict_label")->text();
        return texts;
    }

    // The "Vocabulary Empty" dialog the trainer block has open; none when it is closed.
    static EmptyVocabularyDialog* empty_vocabulary_dialog(QuillbyBlock& block)
    {
        return block.findChild<EmptyVocabularyDialog*>("empty_vocabulary_dialog");
    }

    // The typed text is added to what the field already holds, so the field should be empty before
    // the call. A judged answer empties it, while one of blanks stays in it.
    static void answer(PracticePage& page, const QString& text)
    {
        QTest::keyClicks(entry(page), text);
        QTest::keyClick(entry(page), Qt::Key_Return);
    }

    // The history's label of that column ("status", "correction", "times_to_spell") in that row,
    // the newest row 0.
    static QLabel* history_label(const QWidget& page, const char* column, std::size_t row)
    {
        // The labels are numbered from 1 and the rows here from 0, so row 0 of "status" is the
        // widget status_label_1.
        return find<QLabel>(page, QString("%1_label_%2").arg(column).arg(row + 1));
    }
    // Returned as a MarkedLabel, since the tests of the marks need marks(), which a plain QLabel
    // does not have.
    static MarkedLabel* history_correction(const QWidget& page, std::size_t row)
    {
        return find<MarkedLabel>(page, QString("correction_label_%1").arg(row + 1));
    }

    // The history's rows as "status | correction | count", newest first, filled rows only.
    static QStringList history(PracticePage& page)
    {
        QStringList rows;
        for (std::size_t row = 0; row < SessionHistoryBlock::ROWS; ++row) {
            // An unused row has an empty status. Leaving it out makes the length of the result the
            // number of answers on show, at most SessionHistoryBlock::ROWS.
            if (history_label(page, "status", row)->text().isEmpty())
                continue;
            rows << history_label(page, "status", row)->text() + " | "
                    + history_correction(page, row)->text() + " | "
                    + history_label(page, "times_to_spell", row)->text();
        }
        return rows;
    }

    // Gives the words alone; a test that also cares about volume, time or rate compares whole Said
    // records instead.
    std::vector<std::string> spoken() const
    {
        std::vector<std::string> words;
        for (const auto& said : speaker->said)
            words.push_back(said.word);
        return words;
    }

    // Runs settle() after the clock's actions, so a check that follows comes after both.
    void advance(std::chrono::milliseconds by)
    {
        clock->advance(by);
        settle();
    }
};

} // namespace

TEST_F(PracticePageTest,
       ARoundByEnterOrByCheckJudgesShowsTheVerdictAndSpeaksTheNextWordASecondLater)
{
    // Each row changes the way of submitting and the correctness together, so two rounds cover
    // both ways and both verdicts.
    const struct
    {
        const char* how;
        bool by_check_button;
        bool correct;
    } table[] = {
        {"Enter, right answer", false, true},
        {"Check, wrong answer", true, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.how);
        const std::shared_ptr<User> ann = make_learner();
        PracticePage* page = open_practice_page(ann);
        QuillbyBlock& block = trainer(*page);
        // The speaker keeps its list from one round of the loop to the next, so it is emptied for
        // the counts below to start at zero.
        speaker->said.clear();
        const auto start = clock->now();

        play(block);
        ASSERT_EQ(speaker->said.size(), 1U);
        const std::string asked = speaker->said[0].word;
        // The volume is the new learner's 0.5, and the time equals `start`, which shows that a
        // word asked for by the button is said without delay.
        EXPECT_EQ(speaker->said[0], (RecordingSpeaker::Said {asked, 0.5, start}));

        // The word drawn is not known beforehand, so the wrong answer is made from the word itself
        // by adding a q.
        QTest::keyClicks(entry(block), QString::fromStdString(row.correct ? asked : asked + "q"));
        EXPECT_TRUE(find<CTAButton>(block, "spellcheck_btn")->isEnabled());
        if (row.by_check_button)
            click(find<CTAButton>(block, "spellcheck_btn"));
        else
            QTest::keyClick(entry(block), Qt::Key_Return);

        EXPECT_EQ(verdicts(*page), QStringList {row.correct ? "Correct" : "Incorrect!"});
        EXPECT_EQ(session().attempts_correct, row.correct ? 1 : 0);
        EXPECT_EQ(session().attempts_incorrect, row.correct ? 0 : 1);
        EXPECT_EQ(ann->total_attempts(), 1);
        EXPECT_TRUE(entry(block)->text().isEmpty());
        EXPECT_FALSE(find<CTAButton>(block, "spellcheck_btn")->isEnabled());
        EXPECT_EQ(history(*page).size(), 1);
        ASSERT_TRUE(block.word_asked().has_value()) << "the next word is drawn at once";
        // Noted before the clock moves, because the word is drawn while the answer is judged and
        // only its speech waits.
        const std::string next = block.word_asked()->word;

        // The speech is due 1000 ms after the answer: at 999 ms the count is still one, and the
        // last millisecond brings it to two.
        advance(999ms);
        EXPECT_EQ(speaker->said.size(), 1U) << "not yet spoken";
        advance(1ms);
        ASSERT_EQ(speaker->said.size(), 2U);
        EXPECT_EQ(speaker->said[1], (RecordingSpeaker::Said {next, 0.5, start + 1000ms}));
        EXPECT_EQ(verdicts(*page).size(), 1) << "the verdict shows for 2000 ms";
        // The clock already stands 1000 ms after the answer, so this step reaches 2000 ms, when
        // the verdict goes.
        advance(1000ms);
        EXPECT_TRUE(verdicts(*page).isEmpty());
        // Removed so that the next round does not lay its page over this one.
        delete page;
    }
}

TEST_F(PracticePageTest, WithoutAWordOrWithABlankAnswerNothingIsJudged)
{
    const std::shared_ptr<User> ann = make_learner();
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);

    QTest::keyClicks(entry(block), "   ");
    EXPECT_FALSE(find<CTAButton>(block, "spellcheck_btn")->isEnabled()) << "blanks only";
    QTest::keyClick(entry(block), Qt::Key_Return);
    EXPECT_TRUE(verdicts(*page).isEmpty());
    EXPECT_EQ(entry(block)->text(), "   ") << "a blank answer is ignored";
    entry(block)->clear();

    // Nothing has been played yet, so this answer draws a word instead of being judged, and that
    // word is spoken after the same 1000 ms as any next word.
    answer(*page, "apple");
    EXPECT_EQ(verdicts(*page), QStringList {"First, listen to the word"});
    EXPECT_EQ(session().total_attempts(), 0);
    EXPECT_EQ(ann->total_attempts(), 0);
    EXPECT_TRUE(history(*page).isEmpty());
    EXPECT_TRUE(speaker->said.empty());
    advance(1000ms);
    EXPECT_EQ(spoken(), std::vector {current_word(*page)})
        << "the word drawn is spoken a second later";

    const QString fifty(50, 'a');
    QTest::keyClicks(entry(block), fifty + "b");
    EXPECT_EQ(entry(block)->text(), fifty) << "the 51st character is refused";
    entry(block)->setText(QString(45, 'a'));
    // The 45 letters and these 6 make 51, one over the limit, and the field takes none of them
    // rather than the first 5.
    entry(block)->insert("bcdefg");
    EXPECT_EQ(entry(block)->text(), QString(45, 'a')) << "a paste past 50 is refused whole";
    // This route inserts text without a key press, so a limit kept only in the handling of keys
    // would not stop it.
    QAccessible::queryAccessibleInterface(entry(block))
        ->editableTextInterface()
        ->insertText(45, QString(10240, 'b'));
    EXPECT_EQ(entry(block)->text(), QString(45, 'a'))
        << "and so is text inserted through the accessibility interface";
    // The field still holds its 45 letters and the answer "apple" has drawn a word by now, so this
    // Enter is judged and adds the first history row.
    QTest::keyClick(entry(block), Qt::Key_Return);
    EXPECT_EQ(history(*page).size(), 1) << "Enter judges what Check would";
}

TEST_F(PracticePageTest, EachAnswerReachesTheHistoryFirstAndThenHidesTheDefinition)
{
    PracticePage* page = open_practice_page(make_learner());
    QuillbyBlock& block = trainer(*page);
    play(block);
    click(find<CTAButton>(*page, "show_definition_btn"));
    // A probe at the moment the definition hides.
    QTextEdit& field = *find<QTextEdit>(*page, "definition_field");
    ASSERT_TRUE(field.isVisible());
    QStringList history_when_hidden;
    // The history is read during the hide itself, since a read after answer() returns could not
    // tell which of the two came first.
    EventProbe on_hide(field, QEvent::Hide, [&] { history_when_hidden = history(*page); });
    answer(*page, " Nothing Like It ");
    ASSERT_EQ(history_when_hidden.size(), 1) << "the history has the answer already";
    EXPECT_TRUE(history_when_hidden[0].startsWith("incorrect | "));
    // Two spaces follow "wrote": one belongs to the sentence and one was typed, as the row keeps
    // the blanks around an answer.
    EXPECT_TRUE(history_when_hidden[0].contains("You wrote  Nothing Like It"))
        << "the text as typed";
    EXPECT_EQ(find<DefinitionBlock>(*page, "definition_block")->state(),
              DefinitionBlock::State::Hidden);
}

TEST_F(PracticePageTest, TheHistoryShowsTheLastSixAnswersNewestFirstWithTheirCorrections)
{
    const std::shared_ptr<User> ann = vocabulary_learner();
    put_in_vocabulary(*ann, "Colour", 9, "Color");
    PracticePage* page = open_practice_page(ann);
    play(*page);
    // A right answer takes one off the count of 9 and a wrong one adds one, which gives 8, 7, 6,
    // 7, 6, 5, 6. Both spellings are right outside strict mode, and capitals make no difference.
    for (const char* typed : {"colour", "color", "COLOUR", "coler", "colour", "Colour", "  coler "})
        answer(*page, typed);
    EXPECT_EQ(history(*page),
              (QStringList {"incorrect | Colour/Color. You wrote   Coler  | 6",
                            "correct | Colour/Color | 5", "correct | Colour/Color | 6",
                            "incorrect | Colour/Color. You wrote Coler | 7",
                            "correct | Colour/Color | 6", "correct | Colour/Color | 7"}))
        << "seven answers: the first is gone";
    EXPECT_EQ(history_label(*page, "status", 0)->palette().color(QPalette::WindowText),
              palette::RED);
    EXPECT_EQ(history_label(*page, "status", 1)->palette().color(QPalette::WindowText),
              palette::GREEN);

    // A correction line is cut after 45 characters; a word learned shows "Learned".
    put_in_vocabulary(*ann, "Extraordinarily-Longwinded-Word", 1);
    ann->dictionaries->vocabulary.erase("Colour");
    // Playing again would repeat the word already asked. Dropping it makes the next play draw
    // anew, and the entry just added is the only one left to draw.
    trainer(*page).drop_word();
    play(*page);
    answer(*page, "extraordinarily-longwinded-wort");
    // The word takes 31 places and ". You wrote " another 12, which leaves two letters of the
    // answer before the cut at 45. The wrong answer raises the count from 1 to 2.
    EXPECT_EQ(history(*page).value(0),
              "incorrect | Extraordinarily-Longwinded-Word. You wrote Ex | 2");
    answer(*page, "extraordinarily-longwinded-word");
    // A second right answer is needed because the wrong one raised the count to 2: the first
    // brings it to 1, this one to 0, shown as "Learned".
    answer(*page, "extraordinarily-longwinded-word");
    EXPECT_EQ(history(*page).value(0), "correct | Extraordinarily-Longwinded-Word | Learned");

    // What was typed shows as text, never as markup.
    put_in_vocabulary(*ann, "Kettle", 3);
    trainer(*page).drop_word();
    play(*page);
    answer(*page, "<b>kettle</b>");
    // The capital B comes from title case, which treats the tags like the rest of the typed text.
    // The count goes from 3 to 4.
    EXPECT_EQ(history(*page).value(0), "incorrect | Kettle. You wrote <B>Kettle</B> | 4");
}

TEST_F(PracticePageTest, InStrictModeOnlyTheVariantAskedCountsAndIsShown)
{
    const std::shared_ptr<User> ann = vocabulary_learner(true);
    put_in_vocabulary(*ann, "Colour", 9, "Color");
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);
    std::set<std::string> variants_seen;
    play(block);
    for (int round = 0; round < 8; ++round) {
        const QString hint = find<PictureLabel>(block, "spelling_hint")->text();
        ASSERT_TRUE(hint == "American spelling" || hint == "British spelling")
            << hint.toStdString();
        variants_seen.insert(hint.toStdString());
        const bool american = hint == "American spelling";
        EXPECT_FALSE(find<PictureLabel>(block, "spelling_hint")->picture().isNull());
        // The other variant is typed on purpose, which strict mode judges wrong. As wrong answers
        // raise the count, the only word stays in the vocabulary through all eight rounds.
        answer(*page, american ? "colour" : "color");
        // Sections 0 and 1 are the status and the correction; the count is cut off because it
        // changes from round to round.
        EXPECT_EQ(history(*page).value(0).section(" | ", 0, 1),
                  american ? "incorrect | Color. You wrote Colour"
                           : "incorrect | Colour. You wrote Color");
    }
    // The set gathers the hints of eight rounds, so a choice stuck on one variant would leave it
    // with a single member.
    EXPECT_EQ(variants_seen.size(), 2U) << "both variants were asked";
}

TEST_F(PracticePageTest, TheDefinitionBlockIsEmptyHiddenOrShown)
{
    const std::shared_ptr<User> ann = vocabulary_learner();
    put_in_vocabulary(*ann, "Colour", 9, "Color",
                      WordEntry::Definitions {{"noun", {"a visual <b>attribute</b>", "interest"}},
                                              {"verb", {"add colour to"}}});
    PracticePage* page = open_practice_page(ann);
    DefinitionBlock& block = *find<DefinitionBlock>(*page, "definition_block");
    QTextEdit& field = *find<QTextEdit>(block, "definition_field");
    QWidget& hint = *find<QWidget>(block, "definition_hint");
    EXPECT_EQ(block.state(), DefinitionBlock::State::Empty);
    EXPECT_FALSE(find<CTAButton>(block, "show_definition_btn")->isEnabled());
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(block.findChild<QScrollBar*>("definition_scroll"), nullptr)
        << "made with the first word that has definitions";

    play(*page);
    settle();
    EXPECT_EQ(block.state(), DefinitionBlock::State::Hidden);
    EXPECT_TRUE(find<CTAButton>(block, "show_definition_btn")->isEnabled());
    EXPECT_EQ(find<CTAButton>(block, "show_definition_btn")->fill(), palette::ACCENT);
    EXPECT_FALSE(field.isVisible());
    // The numbering starts again at 1 under each heading, and a blank line ends each group, the
    // last one included. The tags are expected as plain characters.
    EXPECT_EQ(field.toPlainText(),
              "noun:\n1. a visual <b>attribute</b>\n2. interest\n\nverb:\n1. add colour to\n\n");
    QTextCursor heading(field.document());
    // charFormat() describes the character before the cursor, so one step to the right makes it
    // speak of the first letter of "noun".
    heading.movePosition(QTextCursor::Right);
    EXPECT_TRUE(heading.charFormat().font().bold());
    EXPECT_EQ(heading.charFormat().font().pixelSize(), 16);

    click(find<CTAButton>(block, "show_definition_btn"));
    settle();
    EXPECT_EQ(block.state(), DefinitionBlock::State::Shown);
    EXPECT_TRUE(field.isVisible());
    EXPECT_TRUE(find<QLabel>(block, "definition_header")->isVisible());
    EXPECT_FALSE(hint.isVisible());
    // The same lookup gave null before the first play. ASSERT ends the test if it still does,
    // since the lines below use the pointer.
    QScrollBar* scroll = find<QScrollBar>(block, "definition_scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_FALSE(find<CTAButton>(block, "show_definition_btn")->isEnabled());
    EXPECT_TRUE(field.isReadOnly());
    // In an ordinary QTextEdit, even a read-only one, a double click selects the word under the
    // mouse, so this tries the easiest way to get a selection.
    QTest::mouseDClick(field.viewport(), Qt::LeftButton);
    EXPECT_FALSE(field.textCursor().hasSelection()) << "nothing can be selected";

    answer(*page, "colour");
    settle();
    EXPECT_EQ(block.state(), DefinitionBlock::State::Hidden);
    EXPECT_TRUE(find<CTAButton>(block, "show_definition_btn")->isEnabled())
        << "usable at once for the next word";
    EXPECT_FALSE(field.isVisible());

    // A word without definitions, and one with more than the field holds.
    WordEntry::Definitions many {{"noun", {}}};
    // Twelve numbered meanings are more lines than the field shows, which gives the scroll bar a
    // range above zero.
    for (int number = 0; number < 12; ++number)
        many[0].second.push_back("meaning number " + std::to_string(number));
    const struct
    {
        std::optional<WordEntry::Definitions> definitions;
        // Left empty for the entry with many meanings, where the scroll range is checked in place
        // of the text.
        QString text;
    } words[]
        = {{std::nullopt, QString::fromUtf8("Sorry, no definition found ☹️")}, {many, {}}};
    for (const auto& row : words) {
        // Just one word is in the vocabulary at a time, so the draw after drop_word() can only
        // give the word under test.
        ann->dictionaries->vocabulary.erase("Colour");
        put_in_vocabulary(*ann, "Zebra", 5, std::nullopt, row.definitions);
        trainer(*page).drop_word();
        EXPECT_EQ(block.state(), DefinitionBlock::State::Empty)
            << "a dropped word takes its definition";
        play(*page);
        click(find<CTAButton>(block, "show_definition_btn"));
        settle();
        if (!row.text.isEmpty())
            EXPECT_EQ(field.toPlainText(), row.text);
        else
            EXPECT_GT(scroll->maximum(), 0) << "long definitions scroll";
        EXPECT_EQ(scroll->value(), 0) << "from their first line";
        // Puts the vocabulary back to Colour alone, the state that the erase at the top of the
        // next round expects.
        ann->dictionaries->vocabulary.erase("Zebra");
        put_in_vocabulary(*ann, "Colour", 9, "Color");
    }
}

TEST_F(PracticePageTest, AnEmptyVocabularyOpensOneDialogWhoseSwitchLeavesVocabularyOnly)
{
    const std::shared_ptr<User> ann = vocabulary_learner();
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);

    play(block);
    settle();
    // A QPointer becomes null when the dialog is destroyed, so the later checks can ask whether it
    // is gone without touching a deleted object.
    QPointer<EmptyVocabularyDialog> dialog = empty_vocabulary_dialog(block);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Vocabulary Empty");
    EXPECT_EQ(dialog->size(), QSize(270, 200));
    const QPoint page_origin = page->mapToGlobal(QPoint(0, 0));
    // The dialog is centred on the page in screen coordinates. On a page 870 wide, for example,
    // its left edge would lie (870 - 270) / 2 = 300 from the page's left edge.
    EXPECT_EQ(dialog->pos(),
              page_origin + QPoint((page->width() - 270) / 2, (page->height() - 200) / 2));
    EXPECT_TRUE(find<QAbstractButton>(*dialog, "only_vocab_switch")->isChecked());
    EXPECT_TRUE(speaker->said.empty());

    play(block);
    settle();
    EXPECT_EQ(empty_vocabulary_dialog(block), dialog) << "a second request brings the same dialog";
    EXPECT_EQ(window->findChildren<EmptyVocabularyDialog*>().size(), 1);

    // With the switch off, words no longer have to come from the empty vocabulary, so one can be
    // drawn without another press of play.
    click(find<QAbstractButton>(*dialog, "only_vocab_switch"));
    EXPECT_FALSE(ann->only_from_vocabulary);
    EXPECT_TRUE(block.word_asked().has_value()) << "a word is drawn at once";
    EXPECT_EQ(find<DefinitionBlock>(*page, "definition_block")->state(),
              DefinitionBlock::State::Hidden);
    EXPECT_TRUE(speaker->said.empty()) << "and not spoken";
    play(block);
    EXPECT_EQ(spoken(), std::vector {current_word(*page)}) << "play speaks it";
    // The learner object in memory has already changed, so loading the file anew is what proves
    // that the switch also saved it.
    home_save_file()->close();
    EXPECT_FALSE(load_save(*home_save_file())->find_user("Ann")->only_from_vocabulary) << "saved";

    click(find<QAbstractButton>(*dialog, "only_vocab_switch"));
    EXPECT_TRUE(ann->only_from_vocabulary);
    home_save_file()->close();
    EXPECT_TRUE(load_save(*home_save_file())->find_user("Ann")->only_from_vocabulary);
    click(find<QAbstractButton>(*dialog, "ok_button"));
    settle();
    EXPECT_EQ(dialog, nullptr) << "Ok closes it";

    // The dialog never outlives its page's turn on top.
    block.drop_word();
    // The learner is back to vocabulary only and the vocabulary is still empty, so this play opens
    // a new dialog in place of the one closed by Ok.
    play(block);
    dialog = empty_vocabulary_dialog(block);
    ASSERT_NE(dialog, nullptr);
    open_practice_page(ann);
    settle();
    EXPECT_EQ(dialog, nullptr) << "closed once another page covers the practice page";
}

TEST_F(PracticePageTest, LearningTheLastVocabularyWordOpensTheDialogAndDropsTheWord)
{
    const std::shared_ptr<User> ann = vocabulary_learner();
    // With a count of 1 a single right answer learns the word and takes it out, which leaves the
    // vocabulary empty.
    put_in_vocabulary(*ann, "Kettle", 1);
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);
    play(block);
    answer(*page, "kettle");
    settle();
    EXPECT_EQ(verdicts(*page), QStringList {"Correct"});
    ASSERT_NE(empty_vocabulary_dialog(block), nullptr);
    EXPECT_FALSE(block.word_asked().has_value()) << "the learned word is not asked again";
    EXPECT_EQ(find<DefinitionBlock>(*page, "definition_block")->state(),
              DefinitionBlock::State::Empty);
    EXPECT_TRUE(find<PictureLabel>(block, "spelling_hint")->text().isEmpty());
    // This is when a next word would be spoken. None could be drawn, so the one entry in the list
    // is still that of the first play.
    advance(1000ms);
    EXPECT_EQ(speaker->said.size(), 1U) << "nothing more is spoken";
    answer(*page, "kettle");
    // "Correct" is only 1000 ms old and still on show, so the new message is read from the end of
    // the list.
    EXPECT_EQ(verdicts(*page).last(), "First, listen to the word");
    EXPECT_TRUE(ann->dictionaries->vocabulary.empty());

    // Words come back (another page added one): the blocked button checks again.
    click(find<QAbstractButton>(*empty_vocabulary_dialog(block), "ok_button"));
    settle();
    // The word goes straight into the learner's vocabulary without the page being told, so play
    // has to look there again to find it.
    put_in_vocabulary(*ann, "Kettle", 2);
    play(block);
    EXPECT_EQ(spoken().back(), "Kettle");
}

TEST_F(PracticePageTest, OnlyThePageOnTopHearsKeysAndSpeaks)
{
    const std::shared_ptr<User> ann = make_learner();
    PracticePage* below = open_practice_page(ann);
    play(*below);
    PracticePage* above = open_practice_page(ann);
    play(*above);
    EXPECT_FALSE(below->isEnabled());

    // Enter in a covered page's field does nothing; the learner's Enter goes to the top page.
    QTest::keyClicks(entry(*below), "anything");
    QTest::keyClick(entry(*below), Qt::Key_Return);
    EXPECT_TRUE(history(*below).isEmpty());
    entry(*above)->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "anything");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(history(*above).size(), 1);
    EXPECT_TRUE(history(*below).isEmpty());

    // The focus is checked after each press and not just at the end, so a single stop inside the
    // covered page is enough to fail.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(below->isAncestorOf(QApplication::focusWidget()));
    }

    // Right after an answer, another page comes on top: nothing is said behind it.
    const std::size_t said_before = speaker->said.size();
    // The answer on the upper page left a word due in 1000 ms. Raising the other page before then
    // has to keep it from being said.
    window->pages().raise(below);
    advance(1000ms);
    EXPECT_EQ(speaker->said.size(), said_before);

    // Two quick answers: only the word asked last is said, once.
    answer(*below, "first");
    // Given at the same clock time as the first answer, this one draws a further word, so the
    // speech still waiting from the first must be given up.
    answer(*below, "second");
    const std::string last = current_word(*below);
    advance(1000ms);
    EXPECT_EQ(spoken().size(), said_before + 1);
    EXPECT_EQ(spoken().back(), last);
}

TEST_F(PracticePageTest, ThePracticeLoopWorksFromTheKeyboardWithNamedControls)
{
    PracticePage* page = open_practice_page(make_learner());
    QuillbyBlock& block = trainer(*page);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<PlayButton>(block, "play_word_btn"))
        << "Tab reaches the play button";
    QTest::keyClick(find<PlayButton>(block, "play_word_btn"), Qt::Key_Space);
    // Space and Return both press the button and each says the word, hence two entries in the
    // list.
    QTest::keyClick(find<PlayButton>(block, "play_word_btn"), Qt::Key_Return);
    EXPECT_EQ(speaker->said.size(), 2U);

    entry(block)->setFocus();
    QTest::keyClick(entry(block), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(speaker->said.size(), 3U) << "Ctrl+R in the field plays the word again";
    // Entries 0 and 2 hold the same word, because playing again repeats the word asked and does
    // not draw another.
    EXPECT_EQ(speaker->said[2].word, speaker->said[0].word);

    QTest::keyClicks(entry(block), QString::fromStdString(current_word(*page)));
    QTest::keyClick(entry(block), Qt::Key_Return);
    const auto* verdict = block.findChild<VerdictMessage*>();
    ASSERT_NE(verdict, nullptr);
    // queryAccessibleInterface() takes a pointer to a non-const object, which is the reason for
    // the cast; the message is only read through it.
    QAccessibleInterface* announced
        = QAccessible::queryAccessibleInterface(const_cast<VerdictMessage*>(verdict));
    EXPECT_EQ(announced->role(), QAccessible::Notification) << "announced when it shows";
    EXPECT_EQ(announced->text(QAccessible::Name), "Correct");

    // Looks at the children that can take the focus and would show with the page. isVisibleTo()
    // leaves aside whether the page itself is on the screen at the moment.
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(page))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

TEST_F(PracticePageTest, AnAnswerWhoseSaveFailsIsReportedOnceAndTheRoundGoesOn)
{
    const std::shared_ptr<User> ann = make_learner();
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);
    play(block);
    {
        // The limit lasts as long as this object, so the two answers in the block meet it, while
        // the third, given after the block, can be written.
        FileSizeLimit full_disk(1024);
        answer(*page, "first answer");
        advance(1000ms);
        answer(*page, "second answer");
    }
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0].kind, "error");
    // The first verdict is 1000 ms old at this point, half of its time on show, so both are still
    // listed.
    EXPECT_EQ(verdicts(*page), (QStringList {"Incorrect!", "Incorrect!"}));
    EXPECT_EQ(history(*page).size(), 2);
    EXPECT_TRUE(block.word_asked().has_value());
    EXPECT_EQ(ann->attempts_incorrect, 2);

    answer(*page, "third answer");
    home_save_file()->close();
    EXPECT_EQ(load_save(*home_save_file())->find_user("Ann")->attempts_incorrect, 3)
        << "the next save writes all";
}

TEST_F(PracticePageTest, ChangingTheLearnerKeepsTheHistoryAndDrawsTheNextWordForTheNewOne)
{
    const std::shared_ptr<User> ann = make_learner();
    PracticePage* page = open_practice_page(ann);
    play(*page);
    answer(*page, "anything");
    const std::shared_ptr<User> bob = vocabulary_learner();
    // vocabulary_learner() has named this learner Ann as well, so the name is changed before the
    // window gets to know of him.
    bob->name = "Bob";
    bob->avatar = "panda.png";
    bob->volume = 0.8;
    put_in_vocabulary(*bob, "Kettle", 4);
    // Holds the number of Ann's attempts; the check further down shows that changing the learner
    // does not count as an answer of hers.
    const int saves_before = ann->total_attempts();

    // Adding a learner also makes him the current one, as the avatar, the volume and the next word
    // show below.
    window->learner_state().add(bob);
    EXPECT_EQ(find<PictureLabel>(*page, "title_text")->picture().toImage(),
              load_avatar("panda.png", 60).toImage());
    EXPECT_FALSE(trainer(*page).word_asked().has_value());
    // The slider counts in hundredths, so a volume of 0.8 stands at 80.
    EXPECT_EQ(find<QSlider>(*page, "volume_slider")->value(), 80);
    EXPECT_EQ(history(*page).size(), 1) << "the history stays";
    EXPECT_EQ(ann->total_attempts(), saves_before);

    play(*page);
    // Bob practises from a vocabulary of one word, so any other word here would mean that the draw
    // still followed Ann.
    EXPECT_EQ(current_word(*page), "Kettle");
    EXPECT_EQ(speaker->said.back().volume, 0.8);
}

TEST_F(PracticePageTest, TheVolumeIsSavedOnAKeyboardStepOrARelease)
{
    const std::shared_ptr<User> ann = make_learner();
    PracticePage* page = open_practice_page(ann);
    QSlider& slider = *find<QSlider>(*page, "volume_slider");
    slider.setFocus();
    // One arrow step is 5 on the slider, or 0.05 in volume, which takes 0.5 to 0.55 without any
    // release to wait for.
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(ann->volume, 0.55);
    home_save_file()->close();
    EXPECT_EQ(load_save(*home_save_file())->find_user("Ann")->volume, 0.55);

    // Stands for a mouse button held on the handle: while the slider is down, a new position
    // counts as a drag and not as a finished change.
    slider.setSliderDown(true);
    slider.setSliderPosition(90);
    EXPECT_EQ(ann->volume, 0.55) << "a drag saves nothing until released";
    play(*page);
    EXPECT_EQ(speaker->said.back().volume, 0.9) << "the next word uses the new position";
    // Letting go is what writes 0.9 to the learner; up to here the new position was used for
    // speech alone.
    slider.setSliderDown(false);
    EXPECT_EQ(ann->volume, 0.9);
}

namespace {

// The sentences the practice page can say, written where the program reads them.
void write_examples(const std::filesystem::path& resources, const std::string& content)
{
    // The stream is a temporary, so the file is closed and complete when the statement ends, and
    // earlier content is replaced. The assets folder must already exist, since a stream creates
    // files but no folders.
    std::ofstream(resources / "assets" / "example_sentences") << content;
}

} // namespace

TEST_F(PracticePageTest, SlowReplayByEachOfItsKeysSaysTheWordAgainSlowlyWithoutAnAnswer)
{
    const std::shared_ptr<User> ann = make_learner();
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);
    EXPECT_TRUE(entry(block)->accessibleDescription().contains("Ctrl+Shift+R"));
    EXPECT_TRUE(entry(block)->accessibleDescription().contains("Shift with a click or Space"));
    const QString tip = find<CustomToolTip>(block, "play_word_tooltip")->text();
    EXPECT_TRUE(tip.contains("Ctrl+Shift+R"));
    EXPECT_TRUE(tip.contains("Shift with a click or Space"));

    // With no word yet, slow replay does what Ctrl+R does: a word is drawn and said as usual.
    entry(block)->setFocus();
    QTest::keyClick(entry(block), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string asked = current_word(*page);
    ASSERT_EQ(speaker->said.size(), 1U);
    EXPECT_EQ(speaker->said[0], (RecordingSpeaker::Said {asked, 0.5, clock->now()}));

    // Keys of the field act while it has the focus.
    const auto in_field = [&](Qt::KeyboardModifiers modifiers) {
        // The inner function runs later, from the table, so it copies `modifiers`, a parameter
        // that is gone by then, and refers to `block`, which lives through the whole test.
        return [&block, modifiers] {
            entry(block)->setFocus();
            QTest::keyClick(entry(block), Qt::Key_R, modifiers);
        };
    };
    const struct
    {
        const char* how;
        std::function<void()> press;
        double rate;
    } presses[] = {
        {"Ctrl+Shift+R in the field", in_field(Qt::ControlModifier | Qt::ShiftModifier),
         speech::SLOW_RATE},
        {"Shift+Space on the play button",
         [&] {
             QTest::keyClick(find<PlayButton>(block, "play_word_btn"), Qt::Key_Space,
                             Qt::ShiftModifier);
         },
         speech::SLOW_RATE},
        {"Shift+click on the play button",
         [&] { click(find<PlayButton>(block, "play_word_btn"), Qt::ShiftModifier); },
         speech::SLOW_RATE},
        {"a plain click", [&] { click(find<PlayButton>(block, "play_word_btn")); },
         speech::NORMAL_RATE},
        {"Space", [&] { QTest::keyClick(find<PlayButton>(block, "play_word_btn"), Qt::Key_Space); },
         speech::NORMAL_RATE},
        {"Ctrl+R", in_field(Qt::ControlModifier), speech::NORMAL_RATE},
    };
    // The three slow presses come before the three normal ones, so a slow rate that stuck after a
    // replay would show in the later rows.
    for (const auto& press : presses) {
        SCOPED_TRACE(press.how);
        const std::size_t before = speaker->said.size();
        press.press();
        ASSERT_EQ(speaker->said.size(), before + 1);
        // The clock does not move in this loop, so comparing the time also shows that a replay is
        // said without delay.
        EXPECT_EQ(speaker->said.back(),
                  (RecordingSpeaker::Said {asked, 0.5, clock->now(), press.rate}));
    }
    // Replays, not answers: the same word, nothing judged, counted or listed.
    EXPECT_EQ(current_word(*page), asked);
    EXPECT_TRUE(history(*page).isEmpty());
    EXPECT_EQ(session().total_attempts(), 0);
    EXPECT_EQ(ann->total_attempts(), 0);
}

TEST_F(PracticePageTest, TheAnswerFieldsKeysOnACoveredPageDoNothing)
{
    // Ctrl+E speaks only if the word asked has a sentence; without this one the key would be
    // silent on the top page too, and its silence below would prove nothing.
    write_examples(resources, R"({"Colour": ["a bright colour"]})");
    const std::shared_ptr<User> ann = vocabulary_learner();
    put_in_vocabulary(*ann, "Colour", 5);
    PracticePage* below = open_practice_page(ann);
    play(*below);
    PracticePage* above = open_practice_page(ann);
    EntryField& field = *entry(*below);
    // Each key is tried on the same field on top and then covered, so silence in the second case
    // cannot come from a key that does not work at all.
    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_R, Qt::CTRL | Qt::SHIFT | Qt::Key_R, Qt::CTRL | Qt::Key_E}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        // On top, the key speaks.
        window->pages().raise(below);
        settle();
        field.setFocus();
        std::size_t said = speaker->said.size();
        QTest::keyClick(&field, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(speaker->said.size(), said + 1);
        // Covered, the same key sent to the same field does nothing.
        window->pages().raise(above);
        settle();
        find<PlayButton>(*above, "play_word_btn")->setFocus();
        said = speaker->said.size();
        QTest::keyClick(&field, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(speaker->said.size(), said);
        // Ctrl+E can also answer with a message in the hint instead of speech, so silence alone
        // would not prove that the key did nothing.
        EXPECT_TRUE(find<PictureLabel>(*below, "spelling_hint")->text().isEmpty());
    }
}

TEST_F(PracticePageTest, CtrlEOrTheAnswerMenuSaysOneOfTheWordsSentencesChosenAtRandom)
{
    write_examples(resources, R"({"Colour": ["the colour of the sea", "a bright colour"],
                                  "Kettle": ["put the kettle on"]})");
    const std::shared_ptr<User> ann = vocabulary_learner();
    put_in_vocabulary(*ann, "Colour", 5);
    PracticePage* page = open_practice_page(ann);
    QuillbyBlock& block = trainer(*page);
    play(block);
    entry(block)->setFocus();
    std::set<std::string> heard;
    // With two sentences and an even choice, twelve presses miss one of them in 2 of 4096 runs, so
    // hearing both is all but certain.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(entry(block), Qt::Key_E, Qt::ControlModifier);
        // The play before the loop is the first entry, so the press numbered 0 makes two and the
        // press numbered 11 makes thirteen.
        ASSERT_EQ(speaker->said.size(), 2U + press);
        EXPECT_EQ(speaker->said.back().volume, 0.5);
        EXPECT_EQ(speaker->said.back().rate, speech::NORMAL_RATE);
        heard.insert(speaker->said.back().word);
    }
    EXPECT_EQ(heard, (std::set<std::string> {"the colour of the sea", "a bright colour"}));
    EXPECT_EQ(current_word(*page), "Colour");
    EXPECT_TRUE(history(*page).isEmpty());
    EXPECT_TRUE(find<PictureLabel>(block, "spelling_hint")->text().isEmpty())
        << "the sentence is never shown";

    // The same, as a named item of the field's context menu.
    emit entry(block)->customContextMenuRequested(QPoint(5, 5));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Say it in a sentence")
            item = action;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    item->trigger();
    menu->close();
    // One play, twelve key presses and one menu item make 14.
    EXPECT_EQ(speaker->said.size(), 14U);
    EXPECT_TRUE(heard.contains(speaker->said.back().word));
}

TEST_F(PracticePageTest, AWordWithoutSentencesOrWithoutTheFileSaysSoInTheHintForTwoSeconds)
{
    const std::shared_ptr<User> ann = vocabulary_learner(true);
    put_in_vocabulary(*ann, "Colour", 5, "Color");
    const struct
    {
        // Null means that the file is removed before the page opens, so that case has nothing to
        // read.
        const char* file;
        const char* hint;
    } cases[] = {
        {R"({"Kettle": ["put the kettle on"]})", "No example sentence for this word"},
        {nullptr, "Example sentences are not installed"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.hint);
        if (item.file)
            write_examples(resources, item.file);
        else
            std::filesystem::remove(resources / "assets" / "example_sentences");
        // Set up before the page opens, so a message is caught whether the file is read at opening
        // or at the key press.
        LogCapture log;
        PracticePage* page = open_practice_page(ann);
        QuillbyBlock& block = trainer(*page);
        play(block);
        // The message shares its place with the strict mode hint, so that text is kept here to
        // check that it returns afterwards.
        const QString variant_hint = find<PictureLabel>(block, "spelling_hint")->text();
        EXPECT_FALSE(variant_hint.isEmpty()) << "strict mode names the variant asked";
        const std::size_t said = speaker->said.size();
        entry(block)->setFocus();
        QTest::keyClick(entry(block), Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(speaker->said.size(), said);
        EXPECT_EQ(find<PictureLabel>(block, "spelling_hint")->text(), item.hint);
        const std::string unreadable
            = "Cannot read the example sentences " + get_path("assets", "example_sentences");
        const auto messages = log.messages();
        // The log line must appear exactly when the file is missing. A file that merely lacks the
        // word gives false on both sides of the comparison.
        EXPECT_EQ(
            std::ranges::any_of(
                messages, [&](const std::string& line) { return line.starts_with(unreadable); }),
            item.file == nullptr);
        // One millisecond short of the two seconds, the message must still be there; the next step
        // of 1 ms ends it.
        advance(1999ms);
        EXPECT_EQ(find<PictureLabel>(block, "spelling_hint")->text(), item.hint);
        advance(1ms);
        EXPECT_EQ(find<PictureLabel>(block, "spelling_hint")->text(), variant_hint)
            << "the variant hint is back";
        EXPECT_EQ(current_word(*page), "Colour");
    }
}

TEST_F(PracticePageTest, AWrongAnswerMarksWhereItDiffersAndSaysSoInItsDescription)
{
    using Mark = MarkedLabel::Mark;
    // Ten letters and thirty y's make 40, which the answer field still takes, as its limit is 50.
    const std::string long_typed = "neccessary" + std::string(30, 'y');
    // The places count from the start of the whole row. "Receive. You wrote " takes 19, so the r
    // typed is at 19 and the swapped "ie" covers 22 and 23, written {22, 2}.
    const struct
    {
        const char* word;
        const char* american;
        std::string typed;
        // A mark is a place in the row's text and a length; length 0 stands between two letters,
        // where something is missing.
        std::vector<Mark> marks;
        std::string description;
    } cases[] = {
        // "Colour. You wrote " takes 18 places; both missing letters are one mark.
        {"Colour", nullptr, "colr", {{21, 0}}, "Colr: o missing after l; u missing after o"},
        {"Receive", nullptr, "recieve", {{22, 2}}, "Recieve: ie instead of ei after c"},
        // Against the closer of two spellings.
        {"Colour", "Color", "colr", {{27, 0}}, "Colr: o missing after l"},
        // Blanks around the answer are shown, not counted.
        {"Until", nullptr, "  untill ", {{24, 1}}, "Untill: extra l after l"},
        {"Colour", nullptr, "colour", {}, ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed);
        const std::shared_ptr<User> ann = vocabulary_learner();
        put_in_vocabulary(*ann, item.word, 5,
                          item.american ? std::optional<std::string>(item.american) : std::nullopt);
        PracticePage* page = open_practice_page(ann);
        play(*page);
        answer(*page, QString::fromStdString(item.typed));
        const MarkedLabel& row = *history_correction(*page, 0);
        // For "  untill " the text before the answer takes 17 places and the two blanks 17 and 18,
        // so u is at 19 and the extra l at 24. The blanks move the mark but are not marked
        // themselves.
        EXPECT_EQ(row.marks(), item.marks);
        EXPECT_EQ(row.accessibleDescription().toStdString(), item.description);
        delete page;
    }

    // Longer than the cut: the description has every change, the row only those it shows.
    const std::shared_ptr<User> ann = vocabulary_learner();
    put_in_vocabulary(*ann, "Necessary", 5);
    PracticePage* page = open_practice_page(ann);
    play(*page);
    answer(*page, QString::fromStdString(long_typed));
    const MarkedLabel& row = *history_correction(*page, 0);
    // Uncut, the row would have 21 + 40 = 61 characters; the cut at 45 leaves 24 of those typed.
    EXPECT_EQ(row.text().size(), 45);
    // "Necessary. You wrote " takes 21: the extra c, then the y's from the 11th typed letter on.
    std::vector<Mark> shown {{24, 1}};
    // The extra y's would fill places 31 to 60. The cut leaves 31 to 44, so 14 of them are marked,
    // each with a mark of its own.
    for (int place = 31; place < 45; ++place)
        shown.push_back({place, 1});
    EXPECT_EQ(row.marks(), shown);
    EXPECT_TRUE(row.accessibleDescription().startsWith(
        QString::fromStdString(to_title_case(long_typed)) + ": extra c after c; extra y after y"));
    // All thirty y's are described, although the row has room for only 14.
    EXPECT_EQ(row.accessibleDescription().count("extra y"), 30);
}

TEST_F(PracticePageTest, TheMarksArePaintedInRedUnderTheLettersAndBetweenThem)
{
    const std::shared_ptr<User> ann = vocabulary_learner();
    put_in_vocabulary(*ann, "Receive", 5);
    PracticePage* page = open_practice_page(ann);
    play(*page);
    answer(*page, "recieve");
    // A second word on the same page puts both kinds of mark in view at once: Colour becomes row 0
    // and Receive moves down to row 1.
    put_in_vocabulary(*ann, "Colour", 5);
    ann->dictionaries->vocabulary.erase("Receive");
    trainer(*page).drop_word();
    play(*page);
    answer(*page, "colr");
    settle();

    // The columns of a row where some pixel is the history's red, and where a letter starts.
    const auto red_columns = [](MarkedLabel& row) {
        // Only the correction label is painted into the picture, so the red status text of the
        // same row is not counted.
        const QImage picture = row.grab().toImage();
        std::set<int> columns;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                const QColor pixel = picture.pixelColor(x, y);
                // Limits and not one exact colour, since smoothing blends the edges of red letters
                // with the background.
                if (pixel.red() > 170 && pixel.green() < 110 && pixel.blue() < 110)
                    columns.insert(x);
            }
        }
        return columns;
    };
    const auto left_of = [](const MarkedLabel& row, int place) {
        // Adds the width of the text before that place to the label's left edge, which gives the x
        // where the letter at that place begins.
        return row.contentsRect().left()
            + row.fontMetrics().horizontalAdvance(row.text().left(place));
    };
    // Receive: "ie" at places 22 and 23 in red, underlined, and nothing else.
    MarkedLabel& swapped = *history_correction(*page, 1);
    const std::set<int> letters = red_columns(swapped);
    ASSERT_FALSE(letters.empty());
    // Place 22 is where "ie" begins and 24 is the letter after it, so red must lie between the
    // two, with one pixel to spare on each side.
    EXPECT_GE(*letters.begin(), left_of(swapped, 22) - 1);
    EXPECT_LE(*letters.rbegin(), left_of(swapped, 24) + 1);
    EXPECT_GT(*letters.rbegin() - *letters.begin(), 4) << "the whole run, underline included";
    // Colr: one thin mark between l and r.
    MarkedLabel& missing = *history_correction(*page, 0);
    const std::set<int> gap = red_columns(missing);
    ASSERT_FALSE(gap.empty());
    // The missing letters have no width of their own, so the mark must lie within two pixels of
    // where the r, at place 21, begins.
    EXPECT_GE(*gap.begin(), left_of(missing, 21) - 2);
    EXPECT_LE(*gap.rbegin(), left_of(missing, 21) + 2);
}
