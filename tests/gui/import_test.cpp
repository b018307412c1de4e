/*
 * Drives the word list import dialog and the vocabulary export through a shown window, with key
 * presses, clicks, the clipboard and files in the temporary home. A test usually opens the
 * vocabulary page, opens the dialog with Ctrl+I, feeds it text, waits until no row lacks its
 * suggestion, and then reads the table, the summary and the Add button. File paths and answers
 * must be queued in the scripted dialogs before the click or key that asks for them, and what was
 * shown collects there until a test clears it. Results are checked twice where it matters: in the
 * learner in memory, and in a learner loaded again from the save file.
 */
#include "core/check_spelling.h"
#include "core/load_save.h"
#include "core/save_data.h"
#include "core/save_file.h"
#include "core/session.h"
#include "core/strings.h"
#include "core/user.h"
#include "core/visible_text.h"
#include "core/word_list_file.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/vocabulary/import_dialog.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/switch.h"
#include "gui/page_stack.h"
#include "gui/shortcuts_dialog.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "vocabulary_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Holds the steps the import tests share. The helpers look widgets up by object name at each call
// and keep no pointers, so they stay right after the window or the dialog has been replaced.
class ImportTest : public VocabularyFixture
{
protected:
    // The folder list lives outside the fixture object, so the destructor sets it back to an empty
    // list; otherwise the folder chosen here would carry over into later tests of the same
    // program.
    ImportTest() { set_spelling_dictionary_folders({"/usr/share/hunspell"}); }
    ~ImportTest() override { set_spelling_dictionary_folders({}); }

    QAction* menu_item(const char* name) const { return find<QAction>(*window, name); }
    // The open import dialog; none once it has closed.
    ImportDialog* open_import_dialog() const
    {
        // Uses findChild directly because find fails the test when nothing is there, while a
        // closed dialog is an expected result here. Closing deletes the dialog through queued
        // events, so call settle before asking whether it is gone.
        return window->findChild<ImportDialog*>("import_dialog");
    }

    // Ctrl+I, as the learner opens it.
    ImportDialog* open_dialog()
    {
        // The key goes to the window, where the menu action's shortcut picks it up. With the
        // action disabled nothing opens and the result is null, so a test that goes on to use the
        // dialog must have a learner in use.
        QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
        settle();
        return open_import_dialog();
    }

    // Ctrl+Shift+E, as the learner exports.
    void export_vocabulary()
    {
        // The file chooser takes its path from dialogs->files, so queue one first. With none
        // queued the chooser acts as cancelled and nothing is written.
        QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
    }

    static QPlainTextEdit* text_area(const ImportDialog& dialog)
    {
        return find<QPlainTextEdit>(dialog, "import_text");
    }
    static QComboBox* choice(const ImportDialog& dialog)
    {
        return find<QComboBox>(dialog, "import_choice");
    }

    // Pastes the text into the dialog with Ctrl+V, which has it reviewed at once, and lets the
    // suggestions come.
    static void paste(ImportDialog& dialog, const QString& text)
    {
        // Ctrl+V inserts at the cursor and leaves other text in the field, so a test that wants
        // only the new text empties the field first. The clock need not be advanced, unlike after
        // typing.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(text_area(dialog), Qt::Key_V, Qt::ControlModifier);
        wait_for_suggestions(dialog);
    }

    // Rows still waiting for a suggestion, as the progress bar shows them: it shows while any
    // wait.
    static int suggestions_waiting(const ImportDialog& dialog)
    {
        // For example, a maximum of 26 with a value of 0 means 26 rows wait; a hidden bar counts
        // as 0 whatever its numbers are. isVisibleTo asks about the bar within the dialog, so the
        // answer does not depend on whether the dialog itself is on screen.
        const auto* progress = find<QProgressBar>(dialog, "import_progress");
        return progress->isVisibleTo(&dialog) ? progress->maximum() - progress->value() : 0;
    }

    static void wait_for_suggestions(ImportDialog& dialog)
    {
        // Runs the event loop in real time, for at most ten seconds, and returns as soon as no row
        // waits. Suggestions arrive through that loop and not through the ManualClock, so
        // advancing the clock would not replace this wait. Running out of time fails the test but
        // lets it continue.
        EXPECT_TRUE(QTest::qWaitFor([&] { return suggestions_waiting(dialog) == 0; }, 10000));
        settle();
    }

    static QStringList column(const ImportDialog& dialog, int column)
    {
        // Reads the texts from the top row down, so the lists compared with it also check the row
        // order. Each cell of the column must have an item, since its text is read without a null
        // check.
        QStringList texts;
        for (int row = 0; row < find<QTableWidget>(dialog, "import_table")->rowCount(); ++row)
            texts << find<QTableWidget>(dialog, "import_table")->item(row, column)->text();
        return texts;
    }

    // Clicks the row, then picks the choice with the keyboard from its first one, as a learner
    // would.
    static void choose_with_keys(ImportDialog& dialog, int row, int presses_down)
    {
        // The click makes the row current, which is what the choice box then acts on. The point is
        // in viewport coordinates, so the row has to be scrolled into view.
        QTableWidget& table = *find<QTableWidget>(dialog, "import_table");
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.visualItemRect(table.item(row, 0)).center());
        // Home gives a known start whatever was chosen before. The choices are as typed (0), the
        // suggestion (1) and not added (2). Down skips a disabled choice, so one press reaches 1
        // on a row with a suggestion but 2 on a row without one.
        choice(dialog)->setFocus();
        QTest::keyClick(choice(dialog), Qt::Key_Home);
        for (int press = 0; press < presses_down; ++press)
            QTest::keyClick(choice(dialog), Qt::Key_Down);
    }

    fs::path write_file(const std::string& name, std::string_view bytes) const
    {
        // Binary mode and the explicit size keep null bytes and line ends exactly as given. The
        // stream is a temporary that closes at the end of its statement, so the file is complete
        // when the path is returned. A file of the same name is overwritten.
        const fs::path path = home.path() / name;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Opens the file in the dialog through its "Open file…" button.
    void open_file(ImportDialog& dialog, const fs::path& path)
    {
        // The path must be queued before the click, because the click itself runs the chooser that
        // takes it.
        dialogs->files.push_back(QString::fromStdString(path.string()));
        click(find<QAbstractButton>(dialog, "import_open_file"));
        wait_for_suggestions(dialog);
    }

    std::vector<std::string> errors() const
    {
        // Keeps the order in which the boxes were shown and leaves out questions, notices and file
        // choosers. Clear dialogs->shown first to count only what a later step causes.
        std::vector<std::string> texts;
        for (const ScriptedDialogs::Shown& shown : dialogs->shown) {
            if (shown.kind == "error")
                texts.push_back(shown.text.toStdString());
        }
        return texts;
    }

    static std::shared_ptr<User> saved_learner(const std::string& name = "Ann")
    {
        // Closes the save file and loads it again, so the result is a separate User holding what
        // was written. Comparing it with the learner in memory shows whether a change was really
        // saved.
        home_save_file()->close();
        return load_save(*home_save_file())->find_user(name);
    }
};

} // namespace

// Walks through the welcome, registration and main pages and checks at each whether the menu items
// can be used.
TEST_F(ImportTest, TheMenuServesTheLearnerInUseAndNotTheWelcomeOrRegistrationPages)
{
    // No learner has been saved yet, so the window starts on the welcome page.
    start_window();
    QMenu* vocabulary = find<QMenu>(*window, "vocabulary_menu");
    EXPECT_EQ(vocabulary->title(), "&Vocabulary");
    EXPECT_EQ(window->menuBar()->actions().value(0), vocabulary->menuAction()) << "before Help";
    EXPECT_EQ(menu_item("import_word_list")->text(), "&Import a word list…");
    EXPECT_EQ(menu_item("import_word_list")->shortcut(), QKeySequence("Ctrl+I"));
    EXPECT_EQ(menu_item("export_vocabulary")->text(), "&Export my vocabulary…");
    EXPECT_EQ(menu_item("export_vocabulary")->shortcut(), QKeySequence("Ctrl+Shift+E"));
    EXPECT_FALSE(menu_item("import_word_list")->isEnabled()) << "the welcome page";
    EXPECT_FALSE(menu_item("export_vocabulary")->isEnabled());
    QTest::mouseClick(find<QPushButton>(*window->pages().top(), "cta_button"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(menu_item("import_word_list")->isEnabled()) << "the registration page";
    EXPECT_EQ(open_dialog(), nullptr) << "Ctrl+I does nothing there";

    make_learner();
    // Builds a new window from the save file, which now holds Ann, so it starts on the main page.
    // The menu pointer found above belonged to the window that was replaced and must not be used
    // from here on.
    start_window();
    EXPECT_TRUE(menu_item("import_word_list")->isEnabled()) << "the main page";
    EXPECT_TRUE(menu_item("export_vocabulary")->isEnabled());
    ImportDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr) << "Ctrl+I opens the dialog";
    paste(*dialog, "kiwi");
    click(find<QAbstractButton>(*dialog, "import_add"));
    settle();
    EXPECT_EQ(in_use()->name, "Ann");
    EXPECT_TRUE(in_use()->dictionaries->vocabulary.contains("Kiwi")) << "for the learner in use";
}

// Takes one paste with every kind of row through review, choice, adding and saving.
TEST_F(ImportTest, APasteShowsEveryStateAndAddsReadyAndKeptWordsInOneSave)
{
    open({{"Bread", 4}});
    ImportDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(QApplication::focusWidget(), text_area(*dialog));
    // Commas, semicolons, tabs and line ends all separate words, a slash joins the two spellings
    // of one word, and the empty lines at the end give no rows. That makes seven rows; accepted
    // words get a capital, while the refused xq1 stays as typed.
    paste(*dialog, "kiwi, bread; kiwi\nrecieve\nxq1\ngrey / gray\tqzxjvqzxjvqzxjv\n\n");
    EXPECT_EQ(column(*dialog, ImportDialog::WordColumn),
              (QStringList {"Kiwi", "Bread", "Kiwi", "Recieve", "xq1", "Grey / Gray",
                            "Qzxjvqzxjvqzxjv"}));
    EXPECT_EQ(
        column(*dialog, ImportDialog::StateColumn),
        (QStringList {"Ready", "Already in your vocabulary", "Twice in this list",
                      "Not in the dictionary; suggestion: Receive", "Refused: digits or symbols",
                      "Ready", "Not in the dictionary; no suggestion"}));
    EXPECT_EQ(column(*dialog, ImportDialog::AddedAsColumn),
              (QStringList {"Kiwi", "Not added", "Not added", "Recieve (as typed)", "Not added",
                            "Grey / Gray", "Qzxjvqzxjvqzxjv (as typed)"}));
    EXPECT_EQ(find<QLabel>(*dialog, "import_summary")->text(),
              "7 words: 2 ready, 1 already in your vocabulary, 1 twice in "
              "this list, 2 not in the dictionary, 1 refused.");
    // Unknown words count as added unless the learner decides otherwise: 2 ready and 2 as typed
    // make 4. Dropping row 6 below leaves 3, while taking the suggestion in row 3 changes the word
    // but not the number.
    EXPECT_EQ(find<QAbstractButton>(*dialog, "import_add")->text(), "&Add 4 words");

    choose_with_keys(*dialog, 3, 1);
    EXPECT_EQ(
        find<QTableWidget>(*dialog, "import_table")->item(3, ImportDialog::AddedAsColumn)->text(),
        "Receive (suggestion)");
    choose_with_keys(*dialog, 6, 1);
    EXPECT_EQ(choice(*dialog)->currentIndex(), 2) << "no suggestion to take: Down skips it";
    EXPECT_EQ(
        find<QTableWidget>(*dialog, "import_table")->item(6, ImportDialog::AddedAsColumn)->text(),
        "Not added");
    EXPECT_EQ(find<QAbstractButton>(*dialog, "import_add")->text(), "&Add 3 words");
    choose_with_keys(*dialog, 1, 1);
    EXPECT_FALSE(choice(*dialog)->isEnabled()) << "only unknown words have a choice";

    // Taken before adding, so that the checks below measure the increase and not a fixed total.
    const int new_words = session().new_words;
    // Queued before the click, because the question about practising only these words is asked
    // while the click is handled.
    dialogs->answers.push_back(Dialogs::Answer::Yes);
    LogCapture log;
    click(find<QAbstractButton>(*dialog, "import_add"));
    settle();
    EXPECT_EQ(std::ranges::count(log.messages(), "Saved progress"), 2)
        << "the words in one save, then the switch";
    EXPECT_EQ(open_import_dialog(), nullptr) << "the dialog closed";
    EXPECT_EQ(shown_words(), (QStringList {"Bread", "Kiwi", "Receive", "Grey"}));
    EXPECT_EQ(session().new_words, new_words + 3);
    EXPECT_EQ(profile_figure("overall_statistics_block", "to_learn"), "4");
    EXPECT_EQ(profile_figure("session_statistics_block", "to_learn"),
              QString::number(new_words + 3));
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().kind, "yes_no");
    EXPECT_EQ(dialogs->shown.back().text,
              "3 words added to your vocabulary.\n\nPractise only these words now?");
    EXPECT_TRUE(learner->only_from_vocabulary);
    EXPECT_TRUE(find<QAbstractButton>(*page, "only_vocab_switch")->isChecked());

    // From here on the checks use what the file holds. A new word starts with 10 times to spell,
    // whereas Bread was in the list already and keeps its 4.
    const std::shared_ptr<User> saved = saved_learner();
    EXPECT_TRUE(saved->only_from_vocabulary);
    const WordStore& vocabulary = saved->dictionaries->vocabulary;
    EXPECT_EQ(vocabulary.size(), 4U);
    EXPECT_EQ(vocabulary.find("Grey")->ame(), "Gray");
    EXPECT_EQ(vocabulary.find("Kiwi")->times_to_spell(), 10);
    EXPECT_EQ(vocabulary.find("Bread")->times_to_spell(), 4) << "left as it was";
}

// Lets the save behind Add fail, then checks that the words remain in memory and that a later save
// brings them to the file.
TEST_F(ImportTest, AFailedSaveIsToldOnceAndTheNextSaveWritesEveryWord)
{
    open();
    ImportDialog* dialog = open_dialog();
    paste(*dialog, "kiwi\nmelon\nlemon");
    {
        // The limit holds only within this block. It has to cover the click and the queued events
        // after it, and it must be gone before the save further down, which is expected to
        // succeed.
        FileSizeLimit full_disk(1024);
        click(find<QAbstractButton>(*dialog, "import_add"));
        settle();
    }
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_TRUE(QString::fromStdString(errors()[0])
                    .startsWith("Your latest progress could not be "
                                "saved."));
    EXPECT_TRUE(saved_learner()->dictionaries->vocabulary.empty()) << "nothing half added";
    EXPECT_EQ(shown_words(), (QStringList {"Kiwi", "Melon", "Lemon"})) << "as in memory";
    // Changing the volume saves the learner's whole progress, so the three words that could not be
    // written before reach the file with it.
    learner->set_volume(0.3);
    EXPECT_EQ(saved_learner()->dictionaries->vocabulary.size(), 3U);
}

TEST_F(ImportTest, CancelAddsNothing)
{
    open();
    ImportDialog* dialog = open_dialog();
    paste(*dialog, "kiwi\nmelon");
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    EXPECT_EQ(open_import_dialog(), nullptr);
    EXPECT_TRUE(learner->dictionaries->vocabulary.empty());
    // Nothing at all was shown: neither a notice of added words nor the question that follows
    // adding.
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(ImportTest, FilesAreReadAsUtf8OrUtf16WithItsMark)
{
    open();
    ImportDialog* dialog = open_dialog();
    // The length is given because the text contains null bytes, at which a plain literal would
    // end: 2 bytes of mark and 8 characters of 2 bytes make 18.
    open_file(*dialog,
              write_file("utf16.txt",
                         std::string("\xFF\xFE"
                                     "k\0i\0w\0i\0\n\0f\0i\0g\0",
                                     18)));
    EXPECT_EQ(column(*dialog, ImportDialog::WordColumn), (QStringList {"Kiwi", "Fig"}));
    // The byte-order mark is used for reading and does not appear in the field.
    EXPECT_EQ(text_area(*dialog)->toPlainText(), "kiwi\nfig");
    EXPECT_EQ(dialogs->shown.at(0).kind, "open_file");
    // The literal is split after the mark because c, a and f are hexadecimal digits and would
    // otherwise be read as part of the last escape. The rows of this file replace those of the one
    // before.
    open_file(*dialog,
              write_file("utf8.txt",
                         "\xEF\xBB\xBF"
                         "caf\xC3\xA9;lemon / lemmon"));
    EXPECT_EQ(column(*dialog, ImportDialog::WordColumn),
              (QStringList {"Caf\u00E9", "Lemon / Lemmon"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(ImportTest, EachRefusedInputIsToldInOneBoxAndNothingIsAdded)
{
    open();
    ImportDialog* dialog = open_dialog();
    std::string many;
    // One word more than the 2,000 that are accepted, so the list is refused by the smallest
    // margin.
    for (int i = 0; i < 2001; ++i)
        many += "word\n";
    // Each case pairs a file with a part of the message it must cause. The files are written while
    // the array is built, except the last, which is left missing on purpose. Contents with null
    // bytes are given with their length, such as 16 for the start of the picture.
    const struct
    {
        fs::path file;
        std::string reason;
    } cases[] = {
        {write_file("picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)),
         "binary data"},
        {write_file("utf16.txt", std::string("k\0i\0w\0i\0", 8)), "without a byte-order mark"},
        {write_file("latin1.txt", "caf\xE9"), "not UTF-8 text"},
        {write_file("large.txt", std::string(word_list_file::MAX_BYTES + 1, 'a')),
         "larger than 1 MiB"},
        {write_file("many.txt", many), "more than 2,000 words"},
        {home.path() / "missing.txt", "cannot be read"},
    };
    for (const auto& [file, reason] : cases) {
        // Without this, errors would still hold the boxes of the earlier files and the count of
        // one would fail from the second case on.
        dialogs->shown.clear();
        open_file(*dialog, file);
        ASSERT_EQ(errors().size(), 1U) << file;
        EXPECT_NE(errors()[0].find(reason), std::string::npos) << errors()[0];
        EXPECT_EQ(find<QTableWidget>(*dialog, "import_table")->rowCount(), 0) << file;
        EXPECT_FALSE(find<QAbstractButton>(*dialog, "import_add")->isEnabled());
    }

    // The learner empties the field and pastes the long list.
    QTest::keyClick(text_area(*dialog), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text_area(*dialog), Qt::Key_Delete);
    EXPECT_TRUE(text_area(*dialog)->toPlainText().isEmpty());
    // Emptying the field is an edit by key, which is reviewed only after a pause on the manual
    // clock. Advancing it lets that review happen before the long list is pasted.
    clock->advance(1s);
    dialogs->shown.clear();
    paste(*dialog, QString::fromStdString(many));
    EXPECT_EQ(errors().size(), 1U);
    // The pasted text ends with a line end, so this becomes word 2,002 and the list is still
    // refused for the same reason when the clock moves on.
    QTest::keyClicks(text_area(*dialog), "more");
    clock->advance(1s);
    EXPECT_EQ(errors().size(), 1U) << "the same refusal is not told at every key";
    EXPECT_TRUE(learner->dictionaries->vocabulary.empty());
}

TEST_F(ImportTest, LongLinesAndControlCharactersAreShownWrittenOut)
{
    open();
    ImportDialog* dialog = open_dialog();
    // A character that reverses the writing direction, 5,000 letters and a control character: too
    // long for a word, and misleading if it were shown raw.
    const QString long_line = "\u202E" + QString(5000, 'x') + "\a";
    paste(*dialog, "bell\a\n" + long_line);
    const QStringList words = column(*dialog, ImportDialog::WordColumn);
    EXPECT_EQ(words,
              (QStringList {"bell\\u0007",
                            QString::fromStdString(visible_text(long_line.toStdString(), 60))}));
    // The expected text above comes from visible_text itself, so this checks the start of the
    // result against a fixed text as well.
    EXPECT_TRUE(words[1].startsWith("\\u202Exxx"));
    EXPECT_EQ(column(*dialog, ImportDialog::StateColumn),
              (QStringList {"Refused: digits or symbols", "Refused: longer than 45 characters"}));
    // A label left to detect its format could treat pasted markup as rich text and not show it as
    // typed.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

// Exports Ann's vocabulary and imports the file for Bob, who has no words, then compares words,
// second spellings and order.
TEST_F(ImportTest, TheExportIsInTheTableOrderAndImportsIntoAnEmptyVocabularyAsItWas)
{
    open({{"Zebra", 3}, {"Apple", 12}});
    learner->dictionaries->add_word_to_vocab_manually("Grey", "Gray");
    // Added without an American spelling, yet the export below has Colour / Color, so adding the
    // word by hand fills that spelling in.
    learner->dictionaries->add_word_to_vocab_manually("Colour", std::nullopt);
    learner->save_progress();
    // The words were added directly to the learner, so the table has to load them again before it
    // is put into the order that the export follows.
    table().load_vocabulary();
    choose_order(0);
    const fs::path file = home.path() / "exported.txt";
    dialogs->files.push_back(QString::fromStdString(file.string()));
    export_vocabulary();
    EXPECT_EQ(word_list_file::read(file), "Apple\nColour / Color\nGrey / Gray\nZebra\n");
    EXPECT_EQ(dialogs->shown.at(0).kind, "save_file");
    EXPECT_EQ(dialogs->shown.back().text,
              "4 words written to " + QString::fromStdString(file.string()) + ".");

    learner = make_learner("Bob");
    open();
    ImportDialog* dialog = open_dialog();
    open_file(*dialog, file);
    dialogs->answers.push_back(Dialogs::Answer::No);
    click(find<QAbstractButton>(*dialog, "import_add"));
    settle();
    EXPECT_FALSE(learner->only_from_vocabulary) << "No keeps the setting";
    std::vector<std::pair<std::string, std::optional<std::string>>> imported;
    const std::shared_ptr<User> bob = saved_learner("Bob");
    // Compares pairs in stored order, so it also shows that the words were added in the order of
    // the file's lines. The remaining times to spell are not in the file and are not compared.
    for (const WordStore::Item& item : bob->dictionaries->vocabulary)
        imported.emplace_back(item.word, item.entry->ame());
    EXPECT_EQ(imported,
              (std::vector<std::pair<std::string, std::optional<std::string>>> {
                  {"Apple", std::nullopt},
                  {"Colour", "Color"},
                  {"Grey", "Gray"},
                  {"Zebra", std::nullopt}}));
}

TEST_F(ImportTest, AnExportThatCannotBeWrittenIsTold)
{
    open({{"Zebra", 3}});
    // The folder does not exist, so opening the file for writing fails.
    dialogs->files.push_back(
        QString::fromStdString((home.path() / "no folder" / "v.txt").string()));
    export_vocabulary();
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_EQ(errors()[0].rfind("Your vocabulary could not be exported.", 0), 0U);
    dialogs->shown.clear();
    // No path is queued this time, so the chooser is cancelled. The one entry counted below is the
    // chooser itself.
    export_vocabulary();
    EXPECT_EQ(dialogs->shown.size(), 1U) << "a cancelled chooser writes nothing and tells nothing";
}

// Types, moves and chooses with the keyboard alone, following the focus from the text field to the
// button, the table and the choice box.
TEST_F(ImportTest, TheDialogIsUsedFromTheKeyboardAndEveryControlIsNamed)
{
    open();
    ImportDialog* dialog = open_dialog();
    expect_named_controls(*dialog);
    QTest::keyClicks(text_area(*dialog), "kiwi");
    QTest::keyClick(text_area(*dialog), Qt::Key_Return);
    QTest::keyClicks(text_area(*dialog), "recieve");
    EXPECT_EQ(find<QTableWidget>(*dialog, "import_table")->rowCount(), 0)
        << "typing is reviewed after a pause";
    // The pause is measured on the manual clock, so no amount of real waiting would start the
    // review. The suggestions come afterwards in real time, hence the wait that follows.
    clock->advance(std::chrono::milliseconds(ImportDialog::REVIEW_DELAY_MS));
    wait_for_suggestions(*dialog);
    EXPECT_EQ(find<QTableWidget>(*dialog, "import_table")->rowCount(), 2);
    // Tab must leave the field and not insert a tab character, or a keyboard user could not reach
    // the other controls.
    QTest::keyClick(text_area(*dialog), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QAbstractButton>(*dialog, "import_open_file"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QTableWidget>(*dialog, "import_table"));
    QTest::keyClick(find<QTableWidget>(*dialog, "import_table"), Qt::Key_Down);
    EXPECT_EQ(find<QTableWidget>(*dialog, "import_table")->currentRow(), 1);
    EXPECT_TRUE(choice(*dialog)->isEnabled());
    QTest::keyClick(find<QTableWidget>(*dialog, "import_table"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), choice(*dialog));
    // The box starts at as typed, so one step down takes the suggestion.
    QTest::keyClick(choice(*dialog), Qt::Key_Down);
    EXPECT_EQ(
        find<QTableWidget>(*dialog, "import_table")->item(1, ImportDialog::AddedAsColumn)->text(),
        "Receive (suggestion)");
    expect_named_controls(*dialog);
    QTest::keyClick(choice(*dialog), Qt::Key_Return);
    settle();
    EXPECT_EQ(open_import_dialog(), nullptr) << "Enter presses Add";
    EXPECT_EQ(shown_words(), (QStringList {"Kiwi", "Receive"}));
}

// The keyboard shortcuts list names the dialog's letters; each is the mnemonic of one of its
// controls, so the list cannot drift from the dialog.
TEST_F(ImportTest, TheShortcutListNamesTheDialogsLetters)
{
    open();
    ImportDialog* dialog = open_dialog();
    const auto& rows = ShortcutsDialog::shortcuts();
    const auto listed = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return std::string_view(row.where) == "Import a word list";
    });
    ASSERT_NE(listed, rows.end());
    QStringList mnemonics;
    // The order matters, since the listed keys are split at the commas and compared one by one:
    // open file, choice, Stop, Add. The portable form keeps the key names independent of the
    // system's language.
    for (const QString& text : {find<QAbstractButton>(*dialog, "import_open_file")->text(),
                                find<QLabel>(*dialog, "import_choice_caption")->text(),
                                find<QAbstractButton>(*dialog, "import_stop")->text(),
                                find<QAbstractButton>(*dialog, "import_add")->text()})
        mnemonics << QKeySequence::mnemonic(text).toString(QKeySequence::PortableText);
    EXPECT_EQ(QString(listed->keys).split(", "), mnemonics);
    dialog->reject();
}

TEST_F(ImportTest, APracticeStoppedForAnEmptyVocabularyPlaysAgainAndNoQuestionIsAsked)
{
    learner = make_learner();
    // Switched on before the page opens, so practice begins with vocabulary only and no word to
    // play.
    learner->toggle_only_from_vocabulary(true);
    open();
    ImportDialog* dialog = open_dialog();
    paste(*dialog, "kiwi");
    click(find<QAbstractButton>(*dialog, "import_add"));
    settle();
    // Exactly one box means that the notice was not followed by the question, which would offer a
    // setting that is on already.
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0].kind, "inform") << "Vocabulary only is on already";
    EXPECT_EQ(dialogs->shown[0].text, "1 word added to your vocabulary.");
    back_to_practice();
    // Drops whatever was spoken earlier, so that the count below covers this one click.
    speaker->said.clear();
    click(find<QAbstractButton>(*practice, "play_word_btn"));
    ASSERT_EQ(speaker->said.size(), 1U);
    EXPECT_EQ(speaker->said[0].word, "Kiwi");
}

TEST_F(ImportTest, StopEndsTheLookForSuggestionsAndTheWordsStayAsTyped)
{
    open();
    ImportDialog* dialog = open_dialog();
    QString unknown;
    // Makes 26 different words, from zqaxv to zqzxv, none of them in the dictionary, so that each
    // row has a suggestion to look for.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        unknown += QString("zq%1xv\n").arg(letter);
    QApplication::clipboard()->setText(unknown);
    // Pressed directly and not through paste, which would wait until the suggestions had come and
    // leave nothing to stop.
    QTest::keyClick(text_area(*dialog), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(suggestions_waiting(*dialog), 26) << "the table is shown before any suggestion";
    EXPECT_TRUE(find<QProgressBar>(*dialog, "import_progress")->isVisibleTo(dialog));
    EXPECT_EQ(find<QProgressBar>(*dialog, "import_progress")->maximum(), 26);
    click(find<QAbstractButton>(*dialog, "import_stop"));
    EXPECT_EQ(suggestions_waiting(*dialog), 0);
    EXPECT_FALSE(find<QProgressBar>(*dialog, "import_progress")->isVisibleTo(dialog));
    // Gives answers already under way time to arrive after Stop, so the check below can show that
    // they no longer change the rows.
    QTest::qWait(300);
    settle();
    EXPECT_EQ(column(*dialog, ImportDialog::StateColumn),
              QStringList(26, "Not in the dictionary; no suggestion"))
        << "answers that come after Stop are dropped";
    EXPECT_EQ(find<QAbstractButton>(*dialog, "import_add")->text(), "&Add 26 words");
    dialog->reject();
}
