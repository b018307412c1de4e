#include "core/gui/quillby.h"

#include "core/config.h"
#include "core/gui/dark_theme.h"
#include "core/gui/message_box_dialogs.h"
#include "core/gui/qt_text.h"
#include "core/gui/update_check.h"
#include "util/bug_report.h"
#include "util/locations.h"
#include "util/window_placement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>
#include <spdlog/spdlog.h>

namespace {

QSize screen_size(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT);
}

QString about_text()
{
    return QStringList {
        "Copyright © 2026 the Quillby developers",
        "",
        "Version: " + qt_text(config::VERSION),
        "",
        "",
        "Credits:",
        "Logo: made from Noto Emoji by Google Inc., Apache License 2.0",
        "Avatars and the cat: Noto Emoji by Google Inc., Apache License 2.0",
        "Icons: Material Icons by the Material Design Authors, Apache License 2.0 (details in "
        "assets/NOTICES)",
        "",
    }
        .join('\n');
}

} // namespace

QuillbyApp::QuillbyApp(std::unique_ptr<Dialogs> dialogs)
    : message_boxes(std::move(dialogs))
{
    spdlog::debug("Initializing top level window");
    if (!message_boxes)
        message_boxes = std::make_unique<MessageBoxDialogs>(this);
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif
    setWindowTitle(qt_text(config::APP_NAME));

    // A family list is matched name by name, so Arial's stand-in must be named; the emoji font
    // draws titles' emoji in colour.
    title_font.setFamilies({"Arial", "Liberation Sans", "Noto Color Emoji"});
    title_font.setPointSize(config::TITLE_FONT_SIZE);
    title_font.setBold(true);

    resize(config::WINDOW_WIDTH, config::WINDOW_HEIGHT);
    move(center_x(), center_y());

    apply_dark_theme(*qApp);
    create_menu();

    auto* page_container = new QFrame(this);
    page_container->setObjectName("page_container");
    auto* grid = new QGridLayout(page_container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    setCentralWidget(page_container);
}

QuillbyApp::~QuillbyApp() = default;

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
    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("help_menu");
    help->setTearOffEnabled(false);
    help->addAction("Check for updates...", this, [this] { check_for_updates(dialogs(), this); });
    help->addAction("Report a bug", this, &report_bug);
    QAction* donate = help->addAction("Donate ♥️", this, &QuillbyApp::open_donate_page);
    // The text font has a plain heart of its own; the emoji font must come first for colour.
    QFont colour_heart = help->font();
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
