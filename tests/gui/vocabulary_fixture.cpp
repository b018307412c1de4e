/*
 * Builds the chain of pages a learner walks through, from practice over profile to vocabulary,
 * then reads and drives the table through widgets found by object name. open() sets practice,
 * profile and page, which the other members rely on, so it has to come first; numbered_words() and
 * expect_named_controls() stand apart. Typing goes through simulated keys, and time passes only
 * when the test clock is advanced.
 */
#include "vocabulary_fixture.h"

#include "core/session.h"
#include "core/user.h"
#include "core/word_entry.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/tick_box.h"
#include "gui/page_stack.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

// Adds to the learner already set, if there is one. A test that opens twice and wants a fresh
// vocabulary resets learner in between.
void VocabularyFixture::open(const Words& words)
{
    if (!learner)
        learner = make_learner();
    for (const auto& [word, times] : words) {
        auto entry = std::make_shared<WordEntry>();
        entry->set_times_to_spell(times);
        learner->dictionaries->vocabulary.set(word, entry);
    }
    // Saved before any page is built, so the file holds the starting vocabulary and tests can tell
    // a later save from none.
    learner->save_progress();
    practice = open_practice_page(learner);
    profile = qobject_cast<ProfilePage*>(build_profile_page(*window, nullptr, practice.data()));
    settle();
    click(find<QAbstractButton>(*profile, "show_vocab_btn"));
    // The cast gives null when the button raised some other kind of page, which the assertion then
    // reports.
    page = qobject_cast<VocabularyPage*>(window->pages().top());
    ASSERT_NE(page, nullptr);
    settle();
}

// Compares the page on top with the stored pointers, so a newly built page of the same type would
// fail.
void VocabularyFixture::back_to_practice()
{
    click(find<QAbstractButton>(*page, "back_btn"));
    settle();
    ASSERT_EQ(window->pages().top(), profile.data());
    click(find<QAbstractButton>(*profile, "back_to_learning"));
    settle();
    ASSERT_EQ(window->pages().top(), practice.data());
}

VocabularyFixture::Words VocabularyFixture::numbered_words(int count)
{
    Words words;
    // Pads to two digits, 7 giving "Word 07", so that up to 99 the alphabetical order is the
    // numerical one.
    for (int number = 1; number <= count; ++number)
        words.emplace_back(QString("Word %1").arg(number, 2, 10, QChar('0')).toStdString(), 10);
    return words;
}

VocabularyBlock& VocabularyFixture::table() const
{
    return *find<VocabularyBlock>(*page, "vocabulary_block");
}

QStringList VocabularyFixture::shown_words() const
{
    QStringList words;
    // The row widgets exist even when they hold no word, so the visible ones are picked out.
    // isVisibleTo asks about the row within the table, whether or not the window itself is on
    // screen.
    for (int row = 0; row < VocabularyBlock::page_size; ++row) {
        auto* tick = table().findChild<TickBox*>(QString("row_tick_%1").arg(row));
        if (tick->isVisibleTo(&table()))
            words << tick->label();
    }
    return words;
}

QStringList VocabularyFixture::shown_counters() const
{
    QStringList counters;
    for (int row = 0; row < VocabularyBlock::page_size; ++row) {
        auto* counter = table().findChild<QLabel*>(QString("row_counter_%1").arg(row));
        if (counter->isVisibleTo(&table()))
            counters << counter->text();
    }
    return counters;
}

QString VocabularyFixture::page_label() const
{
    return find<QLabel>(table(), "page_label")->text();
}

// Types at the end of what the field already holds: after " ", searching for "d" looks for " d".
// Advancing by 500 ms is just enough for the refreshes of these keys to fall due.
void VocabularyFixture::search(const QString& text)
{
    QTest::keyClicks(find<EntryField>(table(), "search_field"), text);
    clock->advance(500ms);
}

void VocabularyFixture::choose_order(int option)
{
    auto* sorting = find<QComboBox>(table(), "sorting");
    sorting->setFocus();
    // Home gives a known start whatever was chosen before. Option 2 is then two presses down, the
    // third entry, and the entries between are passed on the way.
    QTest::keyClick(sorting, Qt::Key_Home);
    for (int press = 0; press < option; ++press)
        QTest::keyClick(sorting, Qt::Key_Down);
}

QString VocabularyFixture::profile_figure(const char* block, const char* figure) const
{
    return find<QLabel>(*find<QWidget>(*profile, block), figure)->text();
}

void VocabularyFixture::expect_named_controls(const QWidget& root)
{
    for (QWidget* control : root.findChildren<QWidget*>()) {
        // The sort menu's list lies in a popup window of its own.
        if (control->focusPolicy() == Qt::NoFocus || control->window() != root.window())
            continue;
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << control->metaObject()->className() << " " << control->objectName().toStdString();
    }
}

// Counts rows from 0 on the page shown, not words in the vocabulary.
void VocabularyFixture::tick_row(int row)
{
    auto* tick = table().findChild<TickBox*>(QString("row_tick_%1").arg(row));
    // Aims near the left edge at mid-height, as mouseClick would otherwise hit the middle of the
    // widget.
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(9, tick->height() / 2));
}
