/*
 * Tests the vocabulary table through the page a learner sees: paging, delayed search, sorting,
 * ticking, deleting and use without a mouse. Each test opens a vocabulary through the fixture,
 * acts on the widgets, and compares the rows, labels and buttons, and for deletions also the
 * learner in memory and the save file. Two things are scripted: the clock, which has to be
 * advanced before a typed search shows, and the dialogs, whose answers have to be queued before
 * the click that asks. Page counts follow from 14 rows to a page.
 */
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/user.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/tick_box.h"
#include "gui/page_stack.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"
#include "support/file_size_limit.h"
#include "vocabulary_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The finders go through table() on every call, so after a second open() they reach the widgets of
// the new page.
class VocabularyTableTest : public VocabularyFixture
{
protected:
    void clear_search() { click(find<CTAButton>(table(), "clear_btn")); }

    void press_delete(Dialogs::Answer answer)
    {
        // Queued first, because the confirmation is asked while the click is being handled.
        dialogs->answers.push_back(answer);
        click(find<CTAButton>(table(), "delete_btn"));
    }

    // The learner as the save file holds it.
    static std::shared_ptr<User> saved_learner()
    {
        home_save_file()->close();
        // Reads the learner back from the file, apart from the one in memory, so a change that was
        // not saved does not show here. The shared pointer keeps it alive after the loaded data is
        // gone.
        return load_save(*home_save_file())->find_user("Ann");
    }

    // The message in place of the rows, the empty-vocabulary text and the Select all box.
    PictureLabel* empty_msg() const { return find<PictureLabel>(table(), "empty_msg"); }
    PictureLabel* empty_text() const { return find<PictureLabel>(table(), "empty_text"); }
    TickBox* select_all() const { return find<TickBox>(table(), "select_all"); }

    // True when both arrows are in the state asked for, so (false, false) checks that both are
    // disabled and not that they differ.
    bool arrows_enabled(bool previous_page, bool next_page) const
    {
        return find<CTAButton>(table(), "prev_btn")->isEnabled() == previous_page
            && find<CTAButton>(table(), "next_btn")->isEnabled() == next_page;
    }
};

// The values are the positions in the sort menu, which choose_order() takes as its number of
// presses down: TIMES_DESC is 2.
enum Order { AZ, ZA, TIMES_DESC, TIMES_ASC };

} // namespace

TEST_F(VocabularyTableTest, FourteenWordsMakeOnePageAndAFifteenthASecondThatFillersKeepFull)
{
    // 14 words fill the rows exactly and must not start an empty second page.
    open(numbered_words(14));
    EXPECT_EQ(shown_words().size(), 14);
    EXPECT_EQ(page_label(), "Page: 1/1");
    EXPECT_TRUE(arrows_enabled(false, false));

    // Makes open() create a new learner instead of adding to the first one.
    learner.reset();
    open(numbered_words(15));
    EXPECT_EQ(page_label(), "Page: 1/2");
    EXPECT_TRUE(arrows_enabled(false, true));
    // Measured on the full first page, to compare with the second, where one row has a word and 13
    // do not.
    const QRect next_place = find<CTAButton>(table(), "next_btn")->geometry();
    const QRect delete_place = find<CTAButton>(table(), "delete_btn")->geometry();
    click(find<CTAButton>(table(), "next_btn"));
    EXPECT_EQ(shown_words(), QStringList {"Word 15"});
    EXPECT_EQ(page_label(), "Page: 2/2");
    EXPECT_TRUE(arrows_enabled(true, false));
    EXPECT_EQ(find<CTAButton>(table(), "next_btn")->geometry(), next_place)
        << "the rows without words keep their room";
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->geometry(), delete_place);
    EXPECT_EQ(table().size(), QSize(300, 450));
    click(find<CTAButton>(table(), "prev_btn"));
    EXPECT_EQ(shown_words().size(), 14);
}

TEST_F(VocabularyTableTest, AnEmptyVocabularyShowsItsMessageAndATypedSearchTheNotFoundOne)
{
    open();
    EXPECT_TRUE(empty_msg()->isVisible());
    EXPECT_EQ(empty_msg()->text(), "You don't have any words in your vocabulary yet");
    EXPECT_TRUE(empty_text()->isVisible());
    EXPECT_TRUE(arrows_enabled(false, false));
    // With no words there is no "Page: 1/1" either; the label is blank.
    EXPECT_EQ(page_label(), "");
    EXPECT_FALSE(select_all()->isVisible());
    EXPECT_FALSE(find<CTAButton>(table(), "delete_btn")->isEnabled());
    EXPECT_TRUE(shown_words().isEmpty());

    // The vocabulary is still empty here, yet the search's message replaces the one for an empty
    // vocabulary, and the text that went with it goes.
    search("Ab ");
    EXPECT_EQ(empty_msg()->text(), "The word \"ab \" was not found")
        << "the search runs before the vocabulary is found empty, lower case and untrimmed";
    EXPECT_FALSE(empty_text()->isVisible());
    EXPECT_EQ(page_label(), "");
}

TEST_F(VocabularyTableTest, ASearchMatchesAnywhereInAnyCaseAndPagesItsOwnMatches)
{
    Words words = numbered_words(40);
    // The two insertions bring the list to 42 words, exactly three pages. Bread lands at index 5
    // on the first page and Earth at index 30 on the third, so the search has to gather its
    // matches across pages.
    words.insert(words.begin() + 5, {"Bread", 10});
    words.insert(words.begin() + 30, {"Earth", 3});
    open(words);
    click(find<CTAButton>(table(), "next_btn"));
    click(find<CTAButton>(table(), "next_btn"));
    EXPECT_EQ(page_label(), "Page: 3/3");

    // Capitals that match inside Bread and at the start of Earth.
    QTest::keyClicks(find<EntryField>(table(), "search_field"), "EA");
    EXPECT_EQ(page_label(), "Page: 3/3") << "nothing before 500 ms";
    // One millisecond short of the delay, then the last one, to pin the refresh to 500 ms exactly.
    clock->advance(499ms);
    EXPECT_EQ(page_label(), "Page: 3/3");
    clock->advance(1ms);
    EXPECT_EQ(shown_words(), (QStringList {"Bread", "Earth"}));
    EXPECT_EQ(shown_counters(), (QStringList {"10", "3"}));
    EXPECT_EQ(page_label(), "Page: 1/1") << "pages count the matches";
    EXPECT_TRUE(arrows_enabled(false, false));

    find<EntryField>(table(), "search_field")->selectAll();
    QTest::keyClick(find<EntryField>(table(), "search_field"), Qt::Key_Backspace);
    clock->advance(500ms);
    // Emptying the field brings back the three pages but starts at the first, not at the third
    // where the search began.
    EXPECT_EQ(page_label(), "Page: 1/3");
    EXPECT_EQ(shown_words().first(), "Word 01");
}

TEST_F(VocabularyTableTest, EveryEditSchedulesItsOwnRefreshThatReadsTheFieldWhenItRuns)
{
    // Counted from the first key, the refreshes fall due at 500, 800 and 1000 ms: B is typed at 0,
    // T at 300, and Backspace is pressed at 500.
    open({{"Ant", 10}, {"Bee", 10}, {"Beetle", 10}});
    QTest::keyClick(find<EntryField>(table(), "search_field"), Qt::Key_B);
    EXPECT_TRUE(find<CTAButton>(table(), "clear_btn")->isEnabled())
        << "Clear follows each edit at once";
    clock->advance(300ms);
    QTest::keyClick(find<EntryField>(table(), "search_field"), Qt::Key_T);
    EXPECT_EQ(clock->pending(), 2U);
    // Reaches 500 ms. The refresh that B scheduled runs now and finds "bt" in the field.
    clock->advance(200ms);
    EXPECT_EQ(empty_msg()->text(), "The word \"bt\" was not found");
    QTest::keyClick(find<EntryField>(table(), "search_field"), Qt::Key_Backspace);
    // Reaches 800 ms, where the refresh scheduled by T runs. The one left over belongs to
    // Backspace.
    clock->advance(300ms);
    EXPECT_EQ(shown_words(), (QStringList {"Bee", "Beetle"}))
        << "the refresh scheduled for \"bt\" read \"b\"";
    EXPECT_EQ(clock->pending(), 1U) << "none is cancelled";
}

TEST_F(VocabularyTableTest, ABlankSearchFindsWordsWithABlankWhileClearStaysDisabled)
{
    open({{"Ice Cream", 10}, {"Bread", 10}, {"Hot Dog", 3}});
    search(" ");
    EXPECT_EQ(shown_words(), (QStringList {"Ice Cream", "Hot Dog"}));
    // A blank does filter the rows, but Clear does not count it as something to clear.
    EXPECT_FALSE(find<CTAButton>(table(), "clear_btn")->isEnabled());

    // The field now holds a blank and "d". Bread has a d too, but no blank before it, so it drops
    // out.
    search("d");
    EXPECT_EQ(shown_words(), QStringList {"Hot Dog"});
    EXPECT_TRUE(find<CTAButton>(table(), "clear_btn")->isEnabled());
    clear_search();
    EXPECT_EQ(find<EntryField>(table(), "search_field")->text(), "");
    EXPECT_FALSE(find<CTAButton>(table(), "clear_btn")->isEnabled());
    // The clock has not moved since the click: Clear brings the rows back at once instead of after
    // the delay.
    EXPECT_EQ(shown_words().size(), 3);
    EXPECT_EQ(clock->pending(), 0U) << "Clear schedules no refresh of its own";
}

TEST_F(VocabularyTableTest, TheFourOrdersWithCounterOrdersStableBothWays)
{
    open({{"Zebra", 10}, {"Apple", 3}, {"Éclair", 10}, {"Mango", 3}, {"Kiwi", 7}});
    // Until an order is chosen, the rows keep the order in which the words were added.
    EXPECT_EQ(shown_words(), (QStringList {"Zebra", "Apple", "Éclair", "Mango", "Kiwi"}));
    EXPECT_EQ(find<QComboBox>(table(), "sorting")->currentText(), "")
        << "no order until one is chosen";
    // Éclair comes after Zebra, as the accented letter is not sorted as an E. The last list is not
    // the third one backwards: words with equal counters keep their places, so Zebra stays before
    // Éclair in both.
    const std::vector<std::pair<Order, QStringList>> orders {
        {AZ, {"Apple", "Kiwi", "Mango", "Zebra", "Éclair"}},
        {ZA, {"Éclair", "Zebra", "Mango", "Kiwi", "Apple"}},
        {TIMES_DESC, {"Zebra", "Éclair", "Kiwi", "Apple", "Mango"}},
        {TIMES_ASC, {"Apple", "Mango", "Kiwi", "Zebra", "Éclair"}},
    };
    // The orders run one after another on the same table. Z→A has just put Éclair before Zebra,
    // yet by counter Zebra leads again, so a counter order starts from the vocabulary's order and
    // not from the rows last shown.
    for (const auto& [order, expected] : orders) {
        choose_order(order);
        EXPECT_EQ(shown_words(), expected) << order;
    }
    EXPECT_EQ(find<QComboBox>(table(), "sorting")->currentText(), "Times to spell ▲");

    search("a");
    // Kiwi is the one word without an a. The rest keep the ascending counters: 3, 3, 10, 10.
    EXPECT_EQ(shown_words(), (QStringList {"Apple", "Mango", "Zebra", "Éclair"}))
        << "a search's matches in the chosen order";
}

TEST_F(VocabularyTableTest, CounterOrdersOfAPageOfTiesKeepVocabularyOrder)
{
    // Enough words that an unstable sort would mix the ties.
    Words words = numbered_words(28);
    // Odd-numbered words get counter 1 and even-numbered ones 2: index 0 is "Word 01" with 1,
    // index 1 is "Word 02" with 2. That makes two groups of 14, so the first page in either
    // direction holds one whole group of ties.
    for (std::size_t index = 0; index < words.size(); ++index)
        words[index].second = static_cast<int>(index % 2) + 1;
    open(words);
    choose_order(TIMES_DESC);
    EXPECT_EQ(shown_words(),
              (QStringList {"Word 02", "Word 04", "Word 06", "Word 08", "Word 10", "Word 12",
                            "Word 14", "Word 16", "Word 18", "Word 20", "Word 22", "Word 24",
                            "Word 26", "Word 28"}));
    choose_order(TIMES_ASC);
    EXPECT_EQ(shown_words(),
              (QStringList {"Word 01", "Word 03", "Word 05", "Word 07", "Word 09", "Word 11",
                            "Word 13", "Word 15", "Word 17", "Word 19", "Word 21", "Word 23",
                            "Word 25", "Word 27"}));
}

TEST_F(VocabularyTableTest, AnOrderChosenOnPage2KeepsPage2AndOneUnderTheNotFoundMessageWaits)
{
    Words words = numbered_words(30);
    // Starts in reverse, so that A→Z really has to move the rows. Sorted, page 2 of the 30 words
    // runs from 15 to 28.
    std::reverse(words.begin(), words.end());
    open(words);
    click(find<CTAButton>(table(), "next_btn"));
    choose_order(AZ);
    EXPECT_EQ(page_label(), "Page: 2/3");
    EXPECT_EQ(shown_words().first(), "Word 15");
    EXPECT_EQ(shown_words().last(), "Word 28");

    // No word contains an x, so the not-found message is up when the order is chosen.
    search("x");
    choose_order(ZA);
    EXPECT_TRUE(empty_msg()->isVisible()) << "the message stays";
    find<EntryField>(table(), "search_field")->selectAll();
    // Empties the field because search() adds to what is there and would otherwise look for "xword
    // 0".
    QTest::keyClick(find<EntryField>(table(), "search_field"), Qt::Key_Backspace);
    search("word 0");
    // The matches are Word 01 to Word 09; Z→A puts the last of them first.
    EXPECT_EQ(shown_words().first(), "Word 09") << "the order applies once the search finds words";
}

TEST_F(VocabularyTableTest, SelectAllFollowsTheRowsAndEveryRedrawClearsTheTicks)
{
    open(numbered_words(20));
    // Ticks the rows one at a time, so Select all has to become checked by itself with the last of
    // them.
    for (int row = 0; row < 14; ++row)
        tick_row(row);
    EXPECT_TRUE(select_all()->isChecked());
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 14 word(s)");
    // A second click on the same row takes its tick away.
    tick_row(3);
    EXPECT_FALSE(select_all()->isChecked());
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 13 word(s)");
    EXPECT_TRUE(find<CTAButton>(table(), "delete_btn")->isEnabled());

    click(find<CTAButton>(table(), "next_btn"));
    EXPECT_TRUE(table().ticked_words().empty());
    EXPECT_FALSE(select_all()->isChecked());
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete");
    EXPECT_FALSE(find<CTAButton>(table(), "delete_btn")->isEnabled());

    // Select all covers the rows of the page shown: 6 of the 20 words, the ones left over from the
    // first 14.
    QTest::mouseClick(select_all(), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(table().ticked_words().size(), 6U);
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 6 word(s)");
    QTest::mouseClick(select_all(), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_TRUE(table().ticked_words().empty());
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete");

    tick_row(0);
    choose_order(ZA);
    EXPECT_TRUE(table().ticked_words().empty()) << "a sort redraws";
}

TEST_F(VocabularyTableTest, DeletingMovesTheTickedWordsToTheLearnedWordsAndSavesThem)
{
    open(numbered_words(15));
    click(find<CTAButton>(table(), "next_btn"));
    // Row 0 of page 2 is "Word 15", alone on its page, so deleting it leaves a page without words.
    tick_row(0);
    press_delete(Dialogs::Answer::Yes);
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0],
              (ScriptedDialogs::Shown {"yes_no", "Are you sure?",
                                       "Are you sure you want to delete 1 "
                                       "word(s)?\nThis action cannot be "
                                       "undone"}));
    EXPECT_EQ(page_label(), "Page: 1/1") << "the emptied last page gives way to the one before";
    EXPECT_EQ(shown_words().size(), 14);
    // A deleted word is not dropped but joins the learned words.
    EXPECT_TRUE(learner->dictionaries->learned_words.contains("Word 15"));
    EXPECT_EQ(saved_learner()->dictionaries->vocabulary.size(), 14U);

    // Takes the remaining 14 in one go, so the vocabulary ends empty and the learned words come to
    // 15.
    QTest::mouseClick(select_all(), Qt::LeftButton, {}, QPoint(9, 9));
    press_delete(Dialogs::Answer::Yes);
    EXPECT_TRUE(empty_msg()->isVisible());
    EXPECT_EQ(empty_msg()->text(), "You don't have any words in your vocabulary yet");
    EXPECT_EQ(learner->dictionaries->learned_words.size(), 15U);
    const std::shared_ptr<User> saved = saved_learner();
    EXPECT_TRUE(saved->dictionaries->vocabulary.empty());
    EXPECT_EQ(saved->dictionaries->learned_words.size(), 15U);
}

TEST_F(VocabularyTableTest, NoInTheConfirmationChangesNothing)
{
    open(numbered_words(3));
    tick_row(1);
    press_delete(Dialogs::Answer::No);
    EXPECT_EQ(learner->dictionaries->vocabulary.size(), 3U);
    EXPECT_EQ(table().ticked_words(), std::vector<std::string> {"Word 02"}) << "the ticks stay";
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 1 word(s)");
    // These are the 3 words that open() saved.
    EXPECT_EQ(saved_learner()->dictionaries->vocabulary.size(), 3U);
}

TEST_F(VocabularyTableTest, DeletingEveryMatchOfASearchShowsNotFoundAndCuttingTheFieldShowsAll)
{
    open({{"Bread", 10}, {"Earth", 3}, {"Kiwi", 5}, {"Mango", 5}});
    choose_order(AZ);
    // Matches Bread and Earth, so deleting both leaves a search without matches in a vocabulary
    // that still has words.
    search("ea");
    QTest::mouseClick(select_all(), Qt::LeftButton, {}, QPoint(9, 9));
    press_delete(Dialogs::Answer::Yes);
    EXPECT_EQ(empty_msg()->text(), "The word \"ea\" was not found");
    EXPECT_FALSE(table().search_matches().has_value()) << "no deleted word stays in the subset";

    // Emptied with the mouse: no key is pressed.
    find<EntryField>(table(), "search_field")->selectAll();
    // Cutting changes the text without a key event. Clear and the delayed refresh have to follow
    // the text itself, not the keyboard.
    find<EntryField>(table(), "search_field")->cut();
    EXPECT_FALSE(find<CTAButton>(table(), "clear_btn")->isEnabled());
    clock->advance(500ms);
    EXPECT_EQ(shown_words(), (QStringList {"Kiwi", "Mango"}));
    EXPECT_EQ(page_label(), "Page: 1/1");
}

TEST_F(VocabularyTableTest, DeleteTakesTheWordsTheRowsShowEvenBeforeAnEditedSearchRefreshes)
{
    open({{"Bread", 10}, {"Earth", 3}, {"Kiwi", 5}});
    // Kiwi is the one match, so it sits in row 0, where Bread stands in the unfiltered list.
    search("i");
    EXPECT_EQ(shown_words(), QStringList {"Kiwi"});
    tick_row(0);
    find<EntryField>(table(), "search_field")->clear();
    QTest::keyClick(find<EntryField>(table(), "search_field"),
                    Qt::Key_Backspace); // an edit; its refresh is pending
    // The clock has not moved, so the rows still show the search for "i" although the field is
    // empty. A deletion that looked up row 0 in the whole vocabulary would take Bread instead of
    // Kiwi.
    press_delete(Dialogs::Answer::Yes);
    EXPECT_FALSE(learner->dictionaries->vocabulary.contains("Kiwi"));
    EXPECT_TRUE(learner->dictionaries->vocabulary.contains("Bread"));
    EXPECT_TRUE(learner->dictionaries->vocabulary.contains("Earth"));
}

TEST_F(VocabularyTableTest, AFailedSaveOfADeletionIsReportedAndTheTableShowsTheWordsInMemory)
{
    open(numbered_words(3));
    tick_row(0);
    {
        // Lives for this block alone, so it covers the save made by the deletion and is gone
        // before the file is read below.
        FileSizeLimit full_disk(1024);
        press_delete(Dialogs::Answer::Yes);
    }
    // The confirmation comes first and the error second.
    ASSERT_EQ(dialogs->shown.size(), 2U);
    EXPECT_EQ(dialogs->shown[1].kind, "error");
    EXPECT_TRUE(dialogs->shown[1].text.startsWith("Your latest progress could not be saved."));
    // The deletion is not undone in memory when saving fails, so table and file differ here: two
    // words against three.
    EXPECT_EQ(shown_words(), (QStringList {"Word 02", "Word 03"}));
    EXPECT_EQ(saved_learner()->dictionaries->vocabulary.size(), 3U) << "what was saved stays";
}

TEST_F(VocabularyTableTest, WordsShowAsPlainTextAndLongOnesAreCutWithTheWholeWordKept)
{
    const std::string long_word(45, 'w');
    // One word looks like markup and contains an ampersand, which button texts otherwise turn into
    // a shortcut; the other is too wide for its row.
    open({{"<b>R&D</b>", 10}, {long_word, 10}});
    const auto* markup = table().findChild<TickBox*>("row_tick_0");
    EXPECT_EQ(markup->label(), "<b>R&D</b>");
    EXPECT_EQ(markup->accessibleName(), "<b>R&D</b>");
    EXPECT_TRUE(markup->shortcut().isEmpty()) << "an ampersand makes no shortcut";
    EXPECT_FALSE(markup->is_elided());
    const auto* cut = table().findChild<TickBox*>("row_tick_1");
    EXPECT_TRUE(cut->is_elided());
    // The cut concerns the drawing alone; a screen reader still gets the 45 letters.
    EXPECT_EQ(cut->accessibleName(), QString::fromStdString(long_word));
    // The shortened word has to end before its counter begins.
    EXPECT_LE(cut->geometry().right(), table().findChild<QLabel*>("row_counter_1")->x());

    search("<b>r&");
    EXPECT_EQ(shown_words(), QStringList {"<b>R&D</b>"});
    // Added to the search before it, this gives "<b>r&<i>". As rich text the message would swallow
    // the tags instead of showing them.
    search("<i>");
    EXPECT_EQ(empty_msg()->textFormat(), Qt::PlainText);
    EXPECT_EQ(empty_msg()->text(), "The word \"<b>r&<i>\" was not found");
}

// A screen reader ticks with the toggle action, which changes a box without a click: the ticks,
// Select all and Delete follow it as they follow a click.
TEST_F(VocabularyTableTest, TheAccessibleToggleActionTicksAsAClickDoes)
{
    open(numbered_words(20));
    // Goes through the accessibility interface, with no mouse or key event, so code that listens
    // for clicks alone would miss the change. It returns void because ASSERT_NE can leave a
    // function only that way.
    const auto toggle = [](QWidget* box) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(table().findChild<TickBox*>("row_tick_0"));
    EXPECT_EQ(table().ticked_words(), std::vector<std::string> {"Word 01"});
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 1 word(s)");
    EXPECT_TRUE(find<CTAButton>(table(), "delete_btn")->isEnabled());

    // Row 0 is ticked already and has to stay so: Select all sets the rows and does not flip them,
    // which would give 13.
    toggle(select_all());
    EXPECT_EQ(table().ticked_words().size(), 14U);
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 14 word(s)");
    toggle(table().findChild<TickBox*>("row_tick_3"));
    EXPECT_FALSE(select_all()->isChecked()) << "one row unticked clears Select all";
    EXPECT_EQ(table().ticked_words().size(), 13U) << "and leaves the other rows ticked";
    // Completing the rows one by one checks Select all again, here through the same action.
    toggle(table().findChild<TickBox*>("row_tick_3"));
    EXPECT_TRUE(select_all()->isChecked());
    toggle(select_all());
    EXPECT_TRUE(table().ticked_words().empty());
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete");
    EXPECT_FALSE(find<CTAButton>(table(), "delete_btn")->isEnabled());
}

TEST_F(VocabularyTableTest, TheTableIsUsedFromTheKeyboardAndEveryControlHasAName)
{
    open(numbered_words(20));
    EXPECT_EQ(QApplication::focusWidget(), find<QComboBox>(table(), "sorting"))
        << "the sort menu has the focus";
    // With no order chosen yet, the first press down lands on the first entry.
    QTest::keyClick(find<QComboBox>(table(), "sorting"), Qt::Key_Down);
    EXPECT_EQ(find<QComboBox>(table(), "sorting")->currentText(), "A→Z");

    // Tab goes from the menu through the ticks to the arrows and Delete.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), select_all());
    // Moves on from Select all to the tick of row 0, which Space then sets.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(table().ticked_words(), std::vector<std::string> {"Word 01"});
    EXPECT_EQ(find<CTAButton>(table(), "delete_btn")->text(), "Delete 1 word(s)");
    // From row 0, 13 presses pass through the other rows and the 14th leaves them. It skips the
    // disabled previous arrow and lands on the next one.
    for (int press = 0; press < 14; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<CTAButton>(table(), "next_btn"))
        << "previous is disabled on page 1";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<CTAButton>(table(), "delete_btn"));
    // Return below opens the confirmation, which needs its answer waiting.
    dialogs->answers.push_back(Dialogs::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(learner->dictionaries->vocabulary.contains("Word 01"));

    find<QComboBox>(table(), "sorting")->setFocus();
    QTest::keyClick(find<QComboBox>(table(), "sorting"), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), find<EntryField>(table(), "search_field"));
    bool tab_reaches_search = false;
    // The limit of 40 presses ends the loop if Tab goes round without reaching the field, so the
    // test fails instead of hanging.
    for (int press = 0; press < 40 && !tab_reaches_search; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tab_reaches_search
            = QApplication::focusWidget() == find<EntryField>(table(), "search_field");
    }
    EXPECT_TRUE(tab_reaches_search) << "Tab comes round to the search field too";
    expect_named_controls(*page);
}

TEST_F(VocabularyTableTest, EachPressOnTheProfileBuildsAFreshPageAndBackRaisesTheProfile)
{
    open(numbered_words(20));
    EXPECT_TRUE(window->pages().is_top(page));
    EXPECT_EQ(page->findChild<QWidget*>("close_button"), nullptr);
    EXPECT_EQ(find<PictureLabel>(*page, "title")->text(), "Vocabulary");
    // Leaves a search and an order behind on the old page, so that carrying them over to the next
    // one would show.
    search("word 1");
    choose_order(ZA);
    click(find<QAbstractButton>(*page, "back_btn"));
    EXPECT_TRUE(window->pages().is_top(profile.data()));

    click(find<QAbstractButton>(*profile, "show_vocab_btn"));
    auto* again = qobject_cast<VocabularyPage*>(window->pages().top());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, page.data()) << "a new page on every press";
    // Searches under the new page directly, as table() still goes by the page that open() stored.
    EXPECT_EQ(find<EntryField>(*again, "search_field")->text(), "");
    EXPECT_EQ(find<QComboBox>(*again, "sorting")->currentText(), "");
    EXPECT_EQ(find<QLabel>(*again, "page_label")->text(), "Page: 1/2");
}
