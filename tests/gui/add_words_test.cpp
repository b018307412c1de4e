/*
 * Drives the block that adds words to the vocabulary, through its entry field and through the
 * double-spelling dialog. A test calls open() first, because the lookups start from the page it
 * leaves behind; then add() types a word, queues the answer to a possible question and presses the
 * button. Outcomes are read back from several sides: the learner's dictionaries in memory, the
 * scripted dialogs, the visible success messages, the word table, the profile figures and the save
 * file loaded afresh. Time moves only by advancing the fixture's clock, so message lifetimes are
 * checked to the millisecond.
 */
#include "core/check_spelling.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/session.h"
#include "core/user.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/vocabulary/add_words_block.h"
#include "gui/blocks/vocabulary/double_spelling_dialog.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/switch.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"
#include "support/file_size_limit.h"
#include "support/temp_home.h"
#include "vocabulary_fixture.h"

#include <QClipboard>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Points the spelling check at the system's dictionary folder for the length of each test. The
// folder list is set through a free function and would outlive the fixture, so the destructor
// resets it; that also undoes the change made by the test with an empty folder.
class AddWordsTest : public VocabularyFixture
{
protected:
    AddWordsTest() { set_spelling_dictionary_folders({"/usr/share/hunspell"}); }
    ~AddWordsTest() override { set_spelling_dictionary_folders({}); }

    // Looked up anew on each call and dereferenced at once, so the page must already be open.
    AddWordsBlock& adding() const { return *find<AddWordsBlock>(*page, "add_words_block"); }

    // Types the word and presses Add, answering a question with `answer`.
    void add(const QString& typed, Dialogs::Answer answer = Dialogs::Answer::Cancel)
    {
        // A refused or cancelled word stays in the field, so without this the next word would be
        // typed onto its end.
        find<EntryField>(adding(), "add_entry_field")->clear();
        QTest::keyClicks(find<EntryField>(adding(), "add_entry_field"), typed);
        // The answer has to be queued before the click, since the question is asked while the
        // click is handled. When no question comes, the answer is left over, and the clear() below
        // keeps it from answering a later one.
        dialogs->answers.push_back(answer);
        click(find<QAbstractButton>(adding(), "add_btn"));
        dialogs->answers.clear();
    }

    // Gives 0 for a word that is not in the vocabulary and -1 for an entry without a count, so an
    // expected 10 rules out both. The word is looked up as stored: "Kiwi", not the typed "kiwi".
    int times_to_spell(const std::string& word) const
    {
        const auto entry = learner->dictionaries->vocabulary.find(word);
        return entry ? entry->times_to_spell().value_or(-1) : 0;
    }

    // The success messages shown, newest last.
    QStringList success_messages() const
    {
        QStringList texts;
        // Messages share one object name and may still exist while hidden, so visibility decides
        // which of them count.
        for (const QWidget* message : adding().findChildren<QWidget*>("success_message")) {
            if (message->isVisible())
                texts << message->findChild<QLabel*>()->text();
        }
        return texts;
    }

    // Gives null when the press opened nothing, which the caller checks.
    DoubleSpellingDialog* open_dialog()
    {
        click(find<QAbstractButton>(adding(), "double_spelling"));
        settle();
        return shown_dialog();
    }

    // The double-spelling dialog open over the adding block; none once it has closed.
    DoubleSpellingDialog* shown_dialog() const
    {
        return adding().findChild<DoubleSpellingDialog*>("double_spelling_dialog");
    }

    // Closes the save file and loads it again, so the checks see what reached the disk and not the
    // learner held in memory. It looks for Ann by name and therefore suits only tests whose
    // learner is called that.
    static std::shared_ptr<User> saved_learner()
    {
        home_save_file()->close();
        return load_save(*home_save_file())->find_user("Ann");
    }
};

} // namespace

// Add follows the trimmed text: two spaces leave it disabled, the "a" after them enables it, and
// Backspace takes it back to blank.
TEST_F(AddWordsTest, AddFollowsTheTrimmedEntryOfAtMost45Characters)
{
    open();
    EntryField* entry = find<EntryField>(adding(), "add_entry_field");
    QTest::keyClicks(entry, "  ");
    EXPECT_FALSE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());
    QTest::keyClicks(entry, "a");
    EXPECT_TRUE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_FALSE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());

    entry->clear();
    // 46 characters are typed one by one; the first 45 go in and the last is refused.
    const QString longest(45, 'q');
    QTest::keyClicks(entry, longest + "q");
    EXPECT_EQ(entry->text(), longest);
    QApplication::clipboard()->setText("qq");
    // The paste goes into the middle of a full field and would make 47 characters. Old and new
    // text are all "q", so the comparison below comes down to the length staying at 45.
    entry->setCursorPosition(10);
    entry->paste();
    EXPECT_EQ(entry->text(), longest) << "a paste past the limit is refused whole";
}

TEST_F(AddWordsTest, ASuggestionIsOfferedWithYesNoAndCancel)
{
    // One word is there from the start, so a size of 1 after Cancel means that nothing was added.
    open({{"Kiwi", 5}});
    const QString question = "The word might be misspelled, did you mean to add \"Receive\"? Press "
                             "[Yes] to add \"Receive\", press [No] to add \"Recieve\" anyways.";
    const Dialogs::QuestionLook warning {Dialogs::Icon::Warning, Dialogs::Answer::Yes};

    add("recieve", Dialogs::Answer::Cancel);
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0], (ScriptedDialogs::Shown {"yes_no_cancel", {}, question, warning}));
    EXPECT_EQ(learner->dictionaries->vocabulary.size(), 1U);
    EXPECT_EQ(find<EntryField>(adding(), "add_entry_field")->text(), "recieve")
        << "Cancel keeps the entry";
    EXPECT_TRUE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());

    // Yes stores the suggested spelling, not the typed one, with the starting count of 10.
    add("recieve", Dialogs::Answer::Yes);
    EXPECT_EQ(times_to_spell("Receive"), 10);
    // No keeps the typed spelling. The outer spaces are dropped and the first letter is raised, so
    // "  recieve " is stored as "Recieve".
    add("  recieve ", Dialogs::Answer::No);
    EXPECT_EQ(times_to_spell("Recieve"), 10);
    // Each of the three tries asked its own question; having "Receive" in the vocabulary by then
    // does not silence the third.
    EXPECT_EQ(dialogs->shown.size(), 3U);
    EXPECT_EQ(shown_words(), (QStringList {"Kiwi", "Receive", "Recieve"}));
    EXPECT_EQ(find<EntryField>(adding(), "add_entry_field")->text(), "");
    EXPECT_FALSE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());
    // Nothing but the adding itself ran before this, so the add must have saved the word.
    EXPECT_TRUE(saved_learner()->dictionaries->vocabulary.contains("Recieve"));
}

// Two kinds of known word are told apart: Kiwi exists only in the vocabulary and is refused, while
// Apple can still be found in a word list and has its count restarted.
TEST_F(AddWordsTest, AWordOnlyInTheVocabularyIsRefusedAndOneStillInAWordListStartsAgain)
{
    open({{"Kiwi", 5}});
    // Apple's entry is taken from the word-list lookup, which is what makes it a word still in a
    // list.
    learner->dictionaries->vocabulary.set(
        "Apple", learner->dictionaries->check_word_in_dicts("Apple").entry);
    // A count of 2 differs from the starting 10, so the restart can be seen.
    learner->dictionaries->vocabulary.find("Apple")->set_times_to_spell(2);
    // The lower-case entry is matched to the stored "Kiwi", and the error names the stored form.
    add("kiwi");
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(
        dialogs->shown[0],
        (ScriptedDialogs::Shown {"error", {}, "The word \"Kiwi\" is already in your vocabulary"}));
    // A refusal leaves the entry in the field and the stored count of 5 as it was.
    EXPECT_EQ(find<EntryField>(adding(), "add_entry_field")->text(), "kiwi");
    EXPECT_EQ(times_to_spell("Kiwi"), 5);
    EXPECT_TRUE(success_messages().isEmpty());

    add("apple");
    // Still only the box from Kiwi: Apple raised neither an error nor a spelling question.
    EXPECT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(times_to_spell("Apple"), 10);
    EXPECT_FALSE(learner->dictionaries->high_priority_words.data.contains("Apple"));
}

// Adding moves the word: it leaves the learned words, and its old count of 1 gives way to 10.
TEST_F(AddWordsTest, ALearnedWordAddedAgainComesBackWithTen)
{
    open({{"Kiwi", 5}});
    auto learned = std::make_shared<WordEntry>();
    learned->set_times_to_spell(1);
    learner->dictionaries->learned_words.set("Mango", learned);
    add("mango");
    EXPECT_EQ(times_to_spell("Mango"), 10);
    EXPECT_FALSE(learner->dictionaries->learned_words.contains("Mango"));
}

TEST_F(AddWordsTest, EveryStoredWordIsANewWordOfTheSessionAndTheProfileFiguresFollowEveryEdit)
{
    // The learner is prepared before open(), so Mango is already a learned word when the pages are
    // opened.
    learner = make_learner();
    auto learned = std::make_shared<WordEntry>();
    learned->set_times_to_spell(1);
    learner->dictionaries->learned_words.set("Mango", learned);
    open({{"Kiwi", 5}});
    add("pear");
    add("mango");
    EXPECT_EQ(session().new_words, 2) << "a word back from the learned words counts too";
    // Three to learn are Kiwi, Pear and Mango. The learned figure falls from 1 to 0 because Mango
    // came back, and the session counts only the two words added during it.
    EXPECT_EQ(profile_figure("overall_statistics_block", "to_learn"), "3");
    EXPECT_EQ(profile_figure("overall_statistics_block", "learned_words"), "0");
    EXPECT_EQ(profile_figure("session_statistics_block", "to_learn"), "2");

    tick_row(0);
    // Deleting asks for confirmation, so the Yes is queued before the click, as in add().
    dialogs->answers.push_back(Dialogs::Answer::Yes);
    click(find<CTAButton>(table(), "delete_btn"));
    // The deleted word moves from one overall figure to the other: 3 to 2 still to learn, 0 to 1
    // learned. The session's count of new words is not taken back.
    EXPECT_EQ(profile_figure("overall_statistics_block", "to_learn"), "2");
    EXPECT_EQ(profile_figure("overall_statistics_block", "learned_words"), "1");
    EXPECT_EQ(session().new_words, 2);
    EXPECT_EQ(profile_figure("session_statistics_block", "to_learn"), "2");
}

// Each message has a timer of its own. Kiwi is added at 0 ms and Mango at 1000 ms, so at 3000 ms
// only Mango's message is left and at 4000 ms none is.
TEST_F(AddWordsTest, EachSuccessMessageShowsForItsOwn3000Milliseconds)
{
    open();
    add("kiwi");
    EXPECT_EQ(success_messages(),
              QStringList {"The word \"Kiwi\" has been added to your vocabulary"});
    EXPECT_EQ(adding().findChild<QWidget*>("success_message")->size(), QSize(400, 50));
    EXPECT_EQ(shown_words(), QStringList {"Kiwi"}) << "the empty message gives way to the word";
    clock->advance(1000ms);
    add("mango");
    EXPECT_EQ(success_messages().size(), 2);
    clock->advance(2000ms);
    EXPECT_EQ(success_messages(),
              QStringList {"The word \"Mango\" has been added to your vocabulary"});
    clock->advance(1000ms);
    EXPECT_TRUE(success_messages().isEmpty());
}

TEST_F(AddWordsTest, AnAddedWordShowsUnderTheSearchItMatchesAndNotUnderAnother)
{
    open({{"Bread", 10}, {"Kiwi", 5}});
    choose_order(1); // Z→A
    // "ea" matches Bread and the coming Pear but neither Kiwi nor Plum. In the Z→A order Pear has
    // to appear above Bread, so the sort is checked together with the search.
    search("ea");
    add("pear");
    EXPECT_EQ(shown_words(), (QStringList {"Pear", "Bread"}));
    add("plum");
    EXPECT_EQ(shown_words(), (QStringList {"Pear", "Bread"}));
    click(find<CTAButton>(table(), "clear_btn"));
    // Nothing matches "zz", and adding Fig must not replace the not-found message, although the
    // table has a new word behind it.
    search("zz");
    add("fig");
    EXPECT_EQ(find<PictureLabel>(table(), "empty_msg")->text(), "The word \"zz\" was not found");
}

TEST_F(AddWordsTest, APastedWordKeepsItsInnerCharactersAndGoesThroughTheQuestion)
{
    open();
    QApplication::clipboard()->setText("  o'neil-2 <b>x</b>  ");
    find<EntryField>(adding(), "add_entry_field")->paste();
    EXPECT_TRUE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());
    // This test presses Enter in the field and does not go through add(), so it queues the answer
    // itself. The pasted text raises the spelling question, and No keeps it as typed.
    dialogs->answers.push_back(Dialogs::Answer::No);
    QTest::keyClick(find<EntryField>(adding(), "add_entry_field"),
                    Qt::Key_Return); // Enter adds, as Add does
    // Only the outer spaces go. Each letter that does not follow another letter is raised: the "n"
    // after the apostrophe, the "b" after "<" and after "/", and the "x" after ">".
    EXPECT_EQ(times_to_spell("O'Neil-2 <B>X</B>"), 10);
    EXPECT_EQ(shown_words(), QStringList {"O'Neil-2 <B>X</B>"});
    EXPECT_EQ(success_messages(),
              QStringList {"The word \"O'Neil-2 <B>X</B>\" has been added to your vocabulary"});
    // As plain text the label shows <B> as characters; read as rich text it would turn the word
    // into markup.
    EXPECT_EQ(adding().findChild<QWidget*>("success_message")->findChild<QLabel*>()->textFormat(),
              Qt::PlainText);
}

TEST_F(AddWordsTest, MissingSpellingDictionariesAreReportedAndNothingIsAdded)
{
    TempHome empty;
    // Replaces the folder set by the constructor with one that holds no dictionaries, before the
    // page opens.
    set_spelling_dictionary_folders({empty.path()});
    open({{"Kiwi", 5}});
    add("mango");
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0].kind, "error");
    // Only the start of the message is compared, so its remainder may vary.
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(
        "The word could not be checked for spelling, so it was not added."));
    EXPECT_FALSE(learner->dictionaries->vocabulary.contains("Mango"));
    // The word stays in the field and Add stays enabled, so the learner can try again without
    // retyping.
    EXPECT_EQ(find<EntryField>(adding(), "add_entry_field")->text(), "mango");
    EXPECT_TRUE(find<QAbstractButton>(adding(), "add_btn")->isEnabled());
    choose_order(0);
    EXPECT_EQ(shown_words(), QStringList {"Kiwi"}) << "the page stays usable";
}

TEST_F(AddWordsTest, AFailedSaveOfAnAddedWordIsReportedAndTheMessageStillGoes)
{
    open();
    {
        // The limit holds only while this object lives; the steps after the block run without it.
        FileSizeLimit full_disk(1024);
        add("kiwi");
    }
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith("Your latest progress could not be saved."));
    EXPECT_EQ(shown_words(), QStringList {"Kiwi"}) << "the table shows the word in memory";
    // The success message must run out after its usual 3000 ms even though the save failed.
    clock->advance(3000ms);
    EXPECT_TRUE(success_messages().isEmpty());
}

// This path takes a British and an American spelling and stores one entry, keyed by the British
// one, with the American one held inside it.
TEST_F(AddWordsTest, TheDoubleSpellingDialogAddsBothSpellingsWithoutAQuestion)
{
    open({{"Color", 4}});
    DoubleSpellingDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Add new word");
    EXPECT_EQ(dialog->size(), QSize(270, 200));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    const QPoint block = adding().mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(dialog->pos(), block + QPoint(90, 25));
    // The keyboard starts in the British field, so typing can begin at once.
    EXPECT_EQ(QApplication::focusWidget(), find<EntryField>(*dialog, "british_entry"));
    expect_named_controls(*dialog);

    // Pressing the button again while the dialog is open must leave that same dialog in place.
    click(find<QAbstractButton>(adding(), "double_spelling"));
    EXPECT_EQ(shown_dialog(), dialog);
    EXPECT_EQ(adding().findChildren<DoubleSpellingDialog*>().size(), 1) << "never a second one";

    // Add needs text in both fields. The British one alone is not enough, and neither is an
    // American one made of two spaces.
    QTest::keyClicks(find<EntryField>(*dialog, "british_entry"), " colour");
    EXPECT_FALSE(find<QAbstractButton>(*dialog, "dialog_add_btn")->isEnabled());
    QTest::keyClicks(find<EntryField>(*dialog, "american_entry"), "  ");
    EXPECT_FALSE(find<QAbstractButton>(*dialog, "dialog_add_btn")->isEnabled());
    // Typed after the two spaces already there, so the field holds "  colr" and the stored "Colr"
    // shows the trimming. It is also no correct spelling, which makes the absence of a question
    // below meaningful.
    QTest::keyClicks(find<EntryField>(*dialog, "american_entry"), "colr");
    EXPECT_TRUE(find<QAbstractButton>(*dialog, "dialog_add_btn")->isEnabled());
    click(find<QAbstractButton>(*dialog, "dialog_add_btn"));
    // Lets pending events run, so that the dialog's closing is complete before it is looked up
    // again.
    settle();

    EXPECT_TRUE(dialogs->shown.empty()) << "no spelling question on this path";
    const auto entry = learner->dictionaries->vocabulary.find("Colour");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ame(), "Colr");
    EXPECT_EQ(entry->times_to_spell(), 10);
    EXPECT_EQ(success_messages(),
              QStringList {"The word \"Colour\" has been added to your vocabulary"});
    EXPECT_EQ(shown_dialog(), nullptr) << "the dialog closes";
    // Color was there before and does not block Colour: the two stay separate words.
    EXPECT_EQ(shown_words(), (QStringList {"Color", "Colour"}));
    EXPECT_TRUE(saved_learner()->dictionaries->vocabulary.contains("Colour"));
}

TEST_F(AddWordsTest, AWordAddedToAnEmptyVocabularyLetsVocabularyOnlyPracticePlayAgain)
{
    learner = make_learner();
    // With this setting on and no words in the vocabulary, practice has nothing to draw from until
    // Kiwi is added.
    learner->toggle_only_from_vocabulary(true);
    open();
    add("kiwi");
    back_to_practice();
    // Forgets whatever was spoken earlier, so the single entry below comes from this press of the
    // play button.
    speaker->said.clear();
    click(find<QAbstractButton>(*practice, "play_word_btn"));
    ASSERT_EQ(speaker->said.size(), 1U);
    EXPECT_EQ(speaker->said[0].word, "Kiwi");
}

// The switch is used once by mouse with no word asked and once by keyboard with a word asked. Both
// times the setting is saved without any further step; the second time the current word is dropped
// as well.
TEST_F(AddWordsTest, TheVocabularyOnlySwitchSavesAtOnceAndDropsThePracticeWord)
{
    learner = make_learner();
    learner->toggle_only_from_vocabulary(true);
    open({{"Kiwi", 5}, {"Mango", 3}});
    auto* only = find<Switch>(*page, "only_vocab_switch");
    EXPECT_TRUE(only->isChecked()) << "the switch shows the setting";

    QuillbyBlock& trainer = *find<QuillbyBlock>(*practice, "quillby_block");
    QTest::mouseClick(only, Qt::LeftButton); // no word is being practised: only the setting
    EXPECT_FALSE(learner->only_from_vocabulary);
    EXPECT_FALSE(trainer.word_asked());
    EXPECT_FALSE(saved_learner()->only_from_vocabulary);

    trainer.new_word();
    // Without a word asked at this point, the check that the switch drops it would pass without
    // proving anything.
    ASSERT_TRUE(trainer.word_asked());
    QTest::keyClick(only, Qt::Key_Space);
    EXPECT_TRUE(learner->only_from_vocabulary);
    EXPECT_FALSE(trainer.word_asked()) << "the next play draws under the new setting";
    EXPECT_TRUE(saved_learner()->only_from_vocabulary);
}
