/*
 * Builds the main window, brings the saved learners into the program and guards their progress
 * until the window closes. The constructor first completes the seams, using the real dialogs,
 * speaker, scheduler and random engine where none were given, then lays out menu and pages, and
 * only then reads the save file, so that a failure can be told in a dialog. Errors while reading
 * or upgrading are shown and thrown on, which stops the start. Errors in later saves go through
 * the reporter installed on the save file, and closeEvent asks before unsaved progress is lost.
 */
#include "gui/quillby.h"

#include "core/config.h"
#include "core/load_save.h"
#include "core/save_data.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "core/word_list_error.h"
#include "core/word_list_upgrade.h"
#include "gui/dark_theme.h"
#include "gui/elements/fonts.h"
#include "gui/guarded.h"
#include "gui/menu_bar_keys.h"
#include "gui/message_box_dialogs.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/report_bug.h"
#include "gui/shortcuts_dialog.h"
#include "gui/system_speaker.h"
#include "gui/timer_scheduler.h"
#include "gui/update_check_module.h"
#include "gui/vocabulary_menu.h"
#include "platform/locations.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontInfo>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>
#include <spdlog/spdlog.h>

namespace {

QSize screen_size(const QWidget& window)
{
    // Without any screen the window's own size stands in, so there is no spare room to centre in.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT);
}

QString about_text()
{
    // Each entry becomes one line and an empty entry a blank line. The two literals of the icons
    // entry have no comma between them, so they form a single line.
    return QStringList {
        "Copyright © 2026 the Quillby developers",
        "",
        "Version: " + qt_text(config::VERSION),
        "",
        "",
        "Credits:",
        "Logo: drawn for Quillby",
        "Avatars and the cat: drawn for Quillby",
        "Icons: Material Icons by the Material Design Authors, Apache License 2.0 (details in "
        "assets/NOTICES)",
        "",
    }
        .join('\n');
}

QString unreadable_save_text(const SaveFileError& error)
{
    const QString folder = QString::fromStdString(error.path.parent_path().string());
    return "Quillby cannot start, because its save file cannot be read.\n\n"
        + QString::fromStdString(error.what())
        + "\n\nThe file was left untouched. To start afresh, move it out of the folder " + folder
        + " and start Quillby again. Keep the file if you want to recover your progress from it.";
}

QString failed_upgrade_text(const std::string& reason)
{
    return "Quillby cannot start, because the word lists of your save file could not be brought "
           "up to date.\n\n"
        + QString::fromStdString(reason)
        + "\n\nThat file was left untouched. Learners brought up to date before the error keep "
          "their new word lists; nothing else was changed. Reinstall Quillby if a word-list file "
          "is missing or damaged, or make room on the disk, then start Quillby again.";
}

QString failed_save_text(const SaveFileError& error)
{
    return "Your latest progress could not be saved.\n\n" + QString::fromStdString(error.what())
        + "\n\nYou can go on practising: Quillby keeps your progress and saves all of it with the "
          "next change that can be saved.";
}

// The learner state is handed the save file as it is made, so it comes before the other seams.
WindowSeams with_save_file(WindowSeams seams)
{
    // A file handed in is kept: start_mainloop's second thread reads that same object, and the
    // window must save through it too.
    if (!seams.save_file)
        seams.save_file = std::make_shared<SaveFile>(get_savefile_path());
    return seams;
}

} // namespace

// The learner state copies the pointer out of seams, so seams must be declared before learners in
// the class: members are initialised in the order of declaration, whatever this list says.
QuillbyApp::QuillbyApp(WindowSeams given, Learners start_with)
    : seams(with_save_file(std::move(given)))
    , learners(seams.save_file)
{
    spdlog::debug("Initializing top level window");
    // Filled before anything can ask or report; MessageBoxDialogs only stores the pointer here, so
    // the half-built window may be passed.
    if (!seams.dialogs)
        seams.dialogs = std::make_unique<MessageBoxDialogs>(this);
    if (!seams.speaker)
        seams.speaker = std::make_unique<SystemSpeaker>();
    if (!seams.scheduler)
        seams.scheduler = std::make_unique<TimerScheduler>();
    // Only the address is kept, so an engine handed in must outlive the window.
    if (!seams.random)
        seams.random = &unseeded_random_engine();
    if (seams.update_page.isEmpty())
        seams.update_page = QUrl(qt_text(config::PRODUCT_PAGE_URL));
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif
    setWindowTitle(qt_text(config::APP_NAME));

    font_of_titles = arial_font(config::TITLE_FONT_SIZE, {.bold = true});

    apply_dark_theme(*qApp);
    create_menu();

    // The pages get the whole 800 x 600; the window is taller by the menu bar (which on macOS
    // lies at the top of the screen instead).
    page_stack = new PageStack(this);
    page_stack->setMinimumSize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT);
    setCentralWidget(page_stack);
    // Given the menu bar before its height is measured below, so that whatever it adds there is
    // counted.
    new VocabularyMenu(*this, *this, *menuBar());
    // A bar 24 high makes the window 800 x 624; a native bar takes nothing from the window and
    // leaves it at 800 x 600.
    const int menu_height = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    // Smaller, the pages' own buttons would be cut off.
    setMinimumSize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT + menu_height);
    resize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT + menu_height);
    move(center_x(), center_y());

    // The reporter comes after the upgrade: a save of the upgrade that fails must stop the start.
    std::optional<SaveData> saved;
    // Stays empty when the caller wants no learners from the file or the file yields none;
    // learners.start is then skipped and no learner is in use.
    if (start_with == Learners::FromSaveFile)
        saved = read_save_file();
    seams.save_file->install_reporter(
        [this](const SaveFileError& error) { dialogs().show_error(failed_save_text(error)); });
    if (saved) {
        // Picked in a statement of its own: within the call below, the data might be moved away
        // before continuing_user() looked at it.
        std::shared_ptr<User> in_use = saved->continuing_user();
        learners.start(std::move(*saved), std::move(in_use));
    }
}

// Works in two stages, each with its own message: reading the file, then bringing its word lists
// up to date. Both rethrow after telling the user. That exception leaves the constructor, so the
// destructor does not run; the reporter, which points at this window, is not installed yet at that
// time.
std::optional<SaveData> QuillbyApp::read_save_file()
{
    // When a read was started in advance, get() waits for it and rethrows its error here, on the
    // window's thread, where a dialog may be shown. Otherwise the file is read now.
    std::optional<SaveData> saved;
    try {
        // Before the upgrade reads the stores, so that a record the file refuses is told as a
        // file refused at open.
        saved = seams.save_file_read.valid() ? seams.save_file_read.get()
                                             : load_save_to_start(*seams.save_file);
    } catch (const SaveFileError& error) {
        refuse_start(unreadable_save_text(error));
        throw;
    }
    try {
        // The check needs a learner to go on with and is skipped without one. When it returns
        // true, the file is read again and the result replaces the learners read before, so memory
        // matches what is stored.
        const std::shared_ptr<User> last_user = saved ? saved->continuing_user() : nullptr;
        if (last_user && verify_dicts_version(saved->users, *last_user))
            saved = load_save(*seams.save_file);
    } catch (const WordListError& error) {
        refuse_start(failed_upgrade_text(error.what()));
        throw;
    } catch (const SaveFileError& error) {
        // Same type as in the first stage but another text: here the file could be read at first,
        // and it was the upgrade or the second read that failed.
        refuse_start(failed_upgrade_text(error.what()));
        throw;
    }
    return saved;
}

// Only tells; the caller must still throw to stop the start. simplified() turns line breaks into
// single spaces for the log, while the dialog keeps the paragraphs.
void QuillbyApp::refuse_start(const QString& text)
{
    // One log line, as every record is.
    spdlog::error("{}", text.simplified().toStdString());
    dialogs().show_error(text);
}

void QuillbyApp::closeEvent(QCloseEvent* event)
{
    // The question comes only when progress is unsaved. Answering No ignores the event, which
    // keeps the window open and leaves a later save the chance to succeed.
    if (seams.save_file->progress_unsaved()
        && !dialogs().ask_yes_no("Close Quillby",
                                 "Your latest progress could not be saved. Close anyway?")) {
        event->ignore();
        return;
    }
    event->accept();
}

// Kept out of the constructor because the first page is built from the finished window, as
// run_window does.
void QuillbyApp::show_first_page(QWidget* page)
{
    page_stack->raise(page);
}

QuillbyApp::~QuillbyApp()
{
    // The save file is shared and may outlive the window, and the reporter holds a pointer to the
    // window, so it is taken out here.
    seams.save_file->install_reporter({});
}

int QuillbyApp::center_x() const
{
    return centred_edge(screen_size(*this).width(), config::WINDOW_WIDTH);
}

int QuillbyApp::center_y() const
{
    return centred_edge(screen_size(*this).height(), config::WINDOW_HEIGHT);
}

void QuillbyApp::create_menu()
{
    // Made before any menu: its event filter sees each menu added to the bar later, Help included,
    // and the window owns it.
    new MenuBarKeys(*this);
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("help_menu");
    help->setTearOffEnabled(false);
    help->addAction("Check for updates...", this, guarded([this] {
                        update_check_module::start_check(dialogs(), this, seams.update_page);
                    }));
    help->addAction("Report a bug", this, &report_bug);
    QAction* donate = help->addAction("Donate ♥️", this, &QuillbyApp::open_donate_page);
    // The text font has a plain heart of its own; the emoji font must come first for colour.
    QFont colour_heart = help->font();
    // QFontInfo gives the family really in use, so the letters, which the emoji font lacks, look
    // like the other entries.
    colour_heart.setFamilies({"Noto Color Emoji", QFontInfo(colour_heart).family()});
    donate->setFont(colour_heart);
    // Each use makes a new dialog with the window as parent; show() returns at once, unlike the
    // boxes behind dialogs().
    QAction* shortcuts = help->addAction("Keyboard shortcuts", this,
                                         guarded([this] { (new ShortcutsDialog(this))->show(); }));
    shortcuts->setObjectName("shortcuts_action");
    help->addAction("About", this, &QuillbyApp::show_info);
}

void QuillbyApp::show_info()
{
    dialogs().inform({}, about_text());
}

void QuillbyApp::open_donate_page()
{
    QDesktopServices::openUrl(QUrl(qt_text(config::DONATE_PAGE_URL)));
}
