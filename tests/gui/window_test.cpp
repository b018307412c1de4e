/*
 * Builds the application window with scripted dialogs and no learners, drives it through menu
 * actions, key presses and resizes, and reads the widgets back. Each window test makes its own
 * local Window, finds Help commands by their label and, where dialogs matter, looks at what the
 * scripted ones recorded. The last two tests leave the window out and run MessageBoxDialogs
 * itself, answering its blocking box from a timer queued beforehand. Layout, palette, focus and
 * popup changes arrive as events, so the tests process events before they check them.
 */
#include "gui/elements/button.h"
#include "gui/message_box_dialogs.h"
#include "gui/page_stack.h"
#include "gui/quillby.h"
#include "gui/shortcuts_dialog.h"
#include "platform/window_placement.h"
#include "scripted_dialogs.h"
#include "support/log_capture.h"
#include "url_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The seams take ownership of the new object; the raw pointer handed back by reference only lets
// the test look at it, so it must not be deleted or used after the owner is gone.
WindowSeams scripted(ScriptedDialogs*& dialogs)
{
    WindowSeams seams;
    dialogs = new ScriptedDialogs;
    seams.dialogs.reset(dialogs);
    return seams;
}

struct Window
{
    // scripted() fills the dialogs member as a side effect while app's argument is evaluated.
    // dialogs stands before app, so nothing initialises it afterwards and overwrites the pointer.
    Window()
        : app(scripted(dialogs), QuillbyApp::Learners::None)
    { }

    // Matches the exact visible text, dots and heart included, so a reworded label has to be
    // changed in the tests too. No match records a test failure and gives null.
    QAction* command(const QString& label) const
    {
        for (QAction* action : app.findChild<QMenu*>("help_menu")->actions()) {
            if (action->text() == label)
                return action;
        }
        ADD_FAILURE() << "no command " << label.toStdString();
        return nullptr;
    }

    ScriptedDialogs* dialogs;
    QuillbyApp app;
};

} // namespace

TEST(Window, IsBuiltAsListed)
{
    // Has to exist before the window, because the message checked below is logged while the window
    // is being built.
    LogCapture log;
    Window window;
    QuillbyApp& app = window.app;

    EXPECT_EQ(app.windowTitle(), "Quillby");
    const int menu_height = app.menuBar()->sizeHint().height();
    EXPECT_GT(menu_height, 0);
    // The 800 by 600 belongs to the pages and the menu bar comes on top: with a bar 22 pixels high
    // the window is 800 by 622.
    EXPECT_EQ(app.size(), QSize(800, 600 + menu_height)) << "taller by the menu bar";
    const QSize screen = app.screen()->geometry().size();
    EXPECT_EQ(app.center_x(), centred_edge(screen.width(), 800));
    // The vertical place is worked out from 600, not from the taller size that includes the menu
    // bar.
    EXPECT_EQ(app.center_y(), centred_edge(screen.height(), 600));
    EXPECT_EQ(app.pos(), QPoint(app.center_x(), app.center_y()));
    EXPECT_TRUE(log.contains("Initializing top level window"));

    // families() gives the name that was asked for, QFontInfo the font that was really found, so
    // this pair also needs Liberation Sans installed as the match for Arial.
    EXPECT_EQ(app.title_font().families().value(0), "Arial");
    EXPECT_EQ(QFontInfo(app.title_font()).family(), "Liberation Sans");
    EXPECT_EQ(app.title_font().pixelSize(), 30);
    EXPECT_TRUE(app.title_font().bold());

    QApplication::processEvents(); // palette changes reach widgets as events
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    // Lightness runs from 0 to 255, so these bounds ask for a dark background and light text
    // without fixing the exact colours.
    EXPECT_LT(app.palette().color(QPalette::Window).lightness(), 80) << "dark appearance";
    EXPECT_GT(app.palette().color(QPalette::WindowText).lightness(), 180);
}

TEST(Window, HelpIsTheLastMenuWithItsFiveCommands)
{
    Window window;
    QStringList titles;
    // The bar's actions come in display order, so comparing the whole list also proves that Help
    // is last.
    for (const QAction* menu : window.app.menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"&Vocabulary", "&Help"}));
    const QList<QMenu*> menus
        = window.app.menuBar()->findChildren<QMenu*>("help_menu", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->title(), "&Help") << "Alt+H opens it";
    EXPECT_FALSE(menus[0]->isTearOffEnabled());
    QStringList labels;
    for (const QAction* action : menus[0]->actions())
        labels << action->text();
    EXPECT_EQ(
        labels,
        QStringList({"Check for updates...", "Report a bug",
                     QString::fromUtf8("Donate \u2665\uFE0F"), "Keyboard shortcuts", "About"}));
}

TEST(Window, KeyboardShortcutsListsTheKeysInAModalTableUsedByKeyboard)
{
    Window window;
    window.app.show();
    // trigger() has to return for the test to go on, so the dialog must open without running an
    // event loop of its own, although it is application modal.
    window.command("Keyboard shortcuts")->trigger();
    QApplication::processEvents();
    auto* dialog = window.app.findChild<ShortcutsDialog*>("shortcuts_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->windowTitle(), "Keyboard shortcuts");
    auto* table = dialog->findChild<QTableWidget*>("shortcuts_table");
    ASSERT_NE(table, nullptr);
    auto* close = dialog->findChild<QAbstractButton*>("close_shortcuts_btn");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(table->accessibleName().isEmpty());
    EXPECT_FALSE(close->accessibleName().isEmpty());

    // Every row as "where | keys | what", in plain text items that cannot be edited.
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            // item() gives null for a cell that was never filled, so the table needs an item in
            // all three columns of each row.
            const QTableWidgetItem* item = table->item(row, column);
            EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
            cells << item->text();
        }
        rows << cells.join(" | ");
    }
    // These rows may stand anywhere in the table. The count below ties the table to shortcuts(),
    // one row for each entry.
    for (const char* expected :
         {"Practice page | Ctrl+R | Play the word again (in the answer field)",
          "Practice page | Ctrl+Shift+R | Play the word again slowly (in the answer field)",
          "Practice page | Shift+Space, Shift+click | Play the word slowly (on the play button)",
          "Practice page | Ctrl+E | Say the word in a sentence (in the answer field)",
          "Vocabulary page | Enter | Add the word typed in the add-word field"})
        EXPECT_TRUE(rows.contains(expected)) << expected;
    EXPECT_EQ(rows.size(), static_cast<int>(ShortcutsDialog::shortcuts().size()));

    // The table has the focus; arrows move through it, Escape closes the dialog.
    EXPECT_EQ(QApplication::focusWidget(), table);
    // One press ends on row 1, which shows that row 0 was already current when the dialog opened;
    // without a current row the first press would only reach row 0.
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), 1);
    // Becomes null by itself when the dialog is destroyed, whereas the plain pointer would be left
    // dangling and could not be tested.
    const QPointer<ShortcutsDialog> open = dialog;
    QTest::keyClick(table, Qt::Key_Escape);
    // A widget deleted with deleteLater() goes only when its DeferredDelete event is delivered,
    // and processEvents() does not deliver it here, with no event loop running. Hence it is sent
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

TEST(Window, TheMenusAreOpenedByAltAndTheirLetterOrF10AndLeftByEscapeWithTheFocusBack)
{
    Window window;
    QuillbyApp& app = window.app;
    // The page exists only to hold a field that has the focus before the menu opens and must get
    // it back afterwards.
    auto* page = new QFrame(&app.pages());
    app.pages().add(page);
    auto* field = new QLineEdit(page);
    app.show();
    QApplication::setActiveWindow(&app);
    // Only an active window has a focus widget; without this wait focusWidget() could still be
    // null and the checks below would say nothing about menus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    auto* help = app.findChild<QMenu*>("help_menu");

    const struct
    {
        const char* way;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {{"Alt+H", Qt::Key_H, Qt::AltModifier}, {"F10", Qt::Key_F10, Qt::NoModifier}};
    // Both ways run on the same window, so the second round also fails if the first left a menu
    // open or the focus elsewhere.
    for (const auto& way : ways) {
        // The key goes to the text field, not to the menu bar, as it would for a user who is
        // typing. F10 must open Help too, although Vocabulary stands first in the bar.
        QTest::keyClick(field, way.key, way.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), help) << way.way;
        QTest::keyClick(help, Qt::Key_Down);
        EXPECT_NE(help->activeAction(), nullptr) << way.way << ": its commands by arrows";
        // A single Escape has to close the popup, clear the highlight in the bar and return the
        // focus; the three checks below take these one by one.
        QTest::keyClick(help, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << way.way;
        EXPECT_EQ(app.menuBar()->activeAction(), nullptr) << way.way << ": nothing highlighted";
        EXPECT_EQ(QApplication::focusWidget(), field) << way.way << ": the focus is back";
    }
}

TEST(Window, IsNeverSmallerThanItsPagesAndTheMenuBar)
{
    Window window;
    const QSize least(800, 600 + window.app.menuBar()->sizeHint().height());
    // Checked before show(), so the minimum must already be set by the constructor.
    EXPECT_EQ(window.app.minimumSize(), least) << "from the start: the window manager's hint";
    window.app.show();
    // Asks for less than the minimum in both directions; Qt raises the request to the minimum
    // size, so the window ends at exactly that.
    window.app.resize(640, 480);
    QApplication::processEvents();
    EXPECT_EQ(window.app.size(), least);
    EXPECT_EQ(window.app.minimumSize(), least);
}

TEST(Window, PageContainerGivesItsOneCellOf800By600ToEveryPage)
{
    Window window;
    window.app.show();
    PageStack& container = window.app.pages();
    EXPECT_EQ(window.app.centralWidget(), &container);
    EXPECT_EQ(container.objectName(), "page_container");

    // Both pages share one cell and the later one covers the earlier, so at first only the second
    // page's geometry is checked.
    auto* first = new QFrame(&container);
    container.add(first);
    auto* second = new QFrame(&container);
    container.add(second);
    QApplication::processEvents();
    EXPECT_EQ(container.size(), QSize(800, 600));
    EXPECT_EQ(second->geometry(), container.rect());

    // The 700 includes the menu bar, so the container gets less; the page is therefore compared
    // with container.rect() and not with fixed numbers.
    window.app.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(second->geometry(), container.rect()) << "pages grow with the window";
    // The window grew while this page was covered, so its geometry counts only from the moment it
    // is raised.
    container.raise(first);
    QApplication::processEvents();
    EXPECT_EQ(first->geometry(), container.rect()) << "a covered page takes the cell when raised";
}

TEST(Window, AboutShowsTheSameBoxEachTime)
{
    Window window;
    window.command("About")->trigger();
    window.command("About")->trigger();
    const ScriptedDialogs::Shown about {"inform", "",
                                        "Copyright \u00A9 2026 the Quillby developers\n"
                                        "\n"
                                        "Version: 1.0\n"
                                        "\n"
                                        "\n"
                                        "Credits:\n"
                                        "Logo: drawn for Quillby\n"
                                        "Avatars and the cat: drawn for Quillby\n"
                                        "Icons: Material Icons by the Material Design Authors, "
                                        "Apache License 2.0 "
                                        "(details in assets/NOTICES)\n"};
    // Two triggers must leave two equal records, so opening the box once may not change what it
    // says the next time.
    EXPECT_EQ(window.dialogs->shown, std::vector({about, about}));
}

TEST(Window, DonateAndReportABugOpenTheirAddresses)
{
    Window window;
    // Made before the commands are triggered, since it can only record addresses that are opened
    // while it exists.
    UrlCatcher catcher;
    window.command(QString::fromUtf8("Donate \u2665\uFE0F"))->trigger();
    window.command("Report a bug")->trigger();
    ASSERT_EQ(catcher.opened.size(), 2U);
    EXPECT_EQ(catcher.opened[0], QUrl("https://quillby.example.org/donate"));

    const QUrl& mail = catcher.opened[1];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "support@quillby.example.org");
    // Decoding the values fully keeps the checks free of how spaces, brackets and line breaks are
    // percent-encoded in the address.
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "[Bug Report] for Quillby");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "Hello,\n\nI wanted to provide feedback for the Quillby 1.0.\n\n[Your feedback here, "
              "include any relevant information, steps to reproduce, screenshots]");
    EXPECT_TRUE(window.dialogs->shown.empty());
}

TEST(MessageBoxDialogs, ShowMarkupAsPlainText)
{
    QWidget parent;
    MessageBoxDialogs dialogs(&parent);
    QString seen_text;
    // Starts as the opposite of the expected value, so the check cannot pass if the timer never
    // ran.
    Qt::TextFormat seen_format = Qt::RichText;
    // ask_yes_no() blocks in the box's own event loop. A zero timer queued beforehand fires once
    // that loop runs, which is the only chance to inspect and answer the box.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        // The box is not handed out, so it is searched for among the top-level widgets; the hidden
        // parent is one of them as well.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qobject_cast<QMessageBox*>(widget))
                box = qobject_cast<QMessageBox*>(widget);
        }
        ASSERT_NE(box, nullptr);
        seen_text = box->text();
        seen_format = box->textFormat();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(dialogs.ask_yes_no("Update Available", "<b>2.0</b>"));
    // The tags come back as typed: the text is neither stripped nor escaped, only shown without
    // being interpreted.
    EXPECT_EQ(seen_text, "<b>2.0</b>");
    EXPECT_EQ(seen_format, Qt::PlainText);
}

TEST(MessageBoxDialogs, AWarningQuestionAnswersYesToEnter)
{
    QWidget parent;
    MessageBoxDialogs dialogs(&parent);
    QMessageBox::Icon seen_icon = QMessageBox::NoIcon;
    bool yes_is_default = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qobject_cast<QMessageBox*>(widget))
                box = qobject_cast<QMessageBox*>(widget);
        }
        ASSERT_NE(box, nullptr);
        seen_icon = box->icon();
        yes_is_default = box->defaultButton() == box->button(QMessageBox::Yes);
        // The key is sent to the box and not to a button, so it is the default button that turns
        // Enter into Yes.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.ask_yes_no_cancel(
                  {}, "Add it?",
                  {.icon = Dialogs::Icon::Warning, .default_answer = Dialogs::Answer::Yes}),
              Dialogs::Answer::Yes);
    EXPECT_EQ(seen_icon, QMessageBox::Warning);
    EXPECT_TRUE(yes_is_default);
}
