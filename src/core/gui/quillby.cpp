/*
 * Builds the main window in its constructor: gaps in the given seams are filled with the real
 * services, then come the theme, the Help menu, the page stack, and the size and place on the
 * screen. Last, the window registers itself as the reporter of failed saves, and the destructor
 * withdraws it again. The menu actions show a message box, start the update check or open a link
 * through the desktop.
 */
#include "core/gui/quillby.h"

#include "core/config.h"
#include "core/gui/dark_theme.h"
#include "core/gui/elements/fonts.h"
#include "core/gui/message_box_dialogs.h"
#include "core/gui/page_stack.h"
#include "core/gui/qt_text.h"
#include "core/gui/system_speaker.h"
#include "core/gui/timer_scheduler.h"
#include "core/gui/update_check.h"
#include "core/save_failures.h"
#include "core/save_file_error.h"
#include "util/bug_report.h"
#include "util/locations.h"
#include "util/window_placement.h"

#include <QApplication>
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
    // With no screen at all, the configured window size stands in for the screen size, so the
    // centring still has numbers to work with.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT);
}

QString about_text()
{
    // Each empty entry becomes a blank line once the list is joined with line breaks.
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

QString failed_save_text(const SaveFileError& error)
{
    return "Your latest progress could not be saved.\n\n" + QString::fromStdString(error.what())
        + "\n\nYou can go on practising: Quillby keeps your progress and saves all of it with the "
          "next change that can be saved.";
}

} // namespace

QuillbyApp::QuillbyApp(WindowSeams given)
    : seams(std::move(given))
{
    spdlog::debug("Initializing top level window");
    // Each seam left empty gets its real counterpart before the menu is made, as the menu actions
    // and the save reporter reach the dialogs through this window.
    if (!seams.dialogs)
        seams.dialogs = std::make_unique<MessageBoxDialogs>(this);
    if (!seams.speaker)
        seams.speaker = std::make_unique<SystemSpeaker>();
    if (!seams.scheduler)
        seams.scheduler = std::make_unique<TimerScheduler>();
    // Unlike the seams above, this one takes the address of an engine that is returned by
    // reference; nothing is created for it here.
    if (!seams.random)
        seams.random = &unseeded_random_engine();
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif
    setWindowTitle(qt_text(config::APP_NAME));

    title_font = arial_font(config::TITLE_FONT_SIZE, {.bold = true});

    apply_dark_theme(*qApp);
    create_menu();

    // The pages get the whole 800 x 600; the window is taller by the menu bar (which on macOS
    // lies at the top of the screen instead).
    page_stack = new PageStack(this);
    page_stack->setMinimumSize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT);
    setCentralWidget(page_stack);
    // Asked for after create_menu, so that the size hint is that of the filled menu bar. With a
    // hint of 22 the window becomes 800 x 622.
    const int menu_height = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    resize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT + menu_height);
    move(center_x(), center_y());

    // The callback captures this, so it must not stay installed longer than the window lives.
    save_failures::install_reporter(
        [this](const SaveFileError& error) { dialogs().show_error(failed_save_text(error)); });
}

QuillbyApp::~QuillbyApp()
{
    // The destructor body runs before the members are destroyed, so the callback is gone while the
    // dialogs it uses still exist.
    save_failures::install_reporter({});
}

int QuillbyApp::center_x() const
{
    return centred_edge(screen_size(*this).width(), config::WINDOW_WIDTH);
}

int QuillbyApp::center_y() const
{
    // Worked out from the configured page height; the height added for the menu bar is not part of
    // it.
    return centred_edge(screen_size(*this).height(), config::WINDOW_HEIGHT);
}

void QuillbyApp::create_menu()
{
    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("help_menu");
    help->setTearOffEnabled(false);
    help->addAction("Check for updates...", this, [this] { check_for_updates(dialogs(), this); });
    help->addAction("Report a bug", this, &report_bug);
    QAction* donate = help->addAction("Donate ♥️", this, &QuillbyApp::open_donate_page);
    // The text font has a plain heart of its own; the emoji font must come first for colour.
    QFont colour_heart = help->font();
    // QFontInfo names the family actually in use, which can differ from the one requested, so the
    // letters of this entry still match the rest of the menu.
    colour_heart.setFamilies({"Noto Color Emoji", QFontInfo(colour_heart).family()});
    donate->setFont(colour_heart);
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

void report_bug()
{
    // Tolerant parsing keeps the raw body of non-Windows links; it encodes only for transport.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(bug_report_link()), QUrl::TolerantMode));
}
