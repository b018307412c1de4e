#pragma once

#include "core/save_data.h"
#include "gui/dialogs.h"
#include "gui/learner_state.h"
#include "gui/scheduler.h"
#include "gui/speaker.h"
#include "platform/random_engine.h"

#include <QFont>
#include <QMainWindow>
#include <memory>
#include <optional>

class PageStack;
class SaveFile;

// What the window's pages use from outside. Whatever is left empty is the real thing: message
// boxes, the system's speech, event-loop timers, the program's random engine and a save file of
// its own at this system's place.
struct WindowSeams
{
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<Scheduler> scheduler;
    RandomEngine* random = nullptr;
    std::shared_ptr<SaveFile> save_file;
};

// The program's one window: title, size and place, dark look, the Vocabulary and Help menus and
// the page stack in which every page lies. It owns everything a page needs from outside (the seams
// below), so tests can swap each one for a fake, and it reports failed saves in a message box.
class QuillbyApp : public QMainWindow
{
    Q_OBJECT

public:
    enum class FirstPage {
        // The welcome page without a save file, else the last user's main page.
        FromSaveFile,
        // No page: for tests that build their own.
        None,
    };

    // Throws SaveFileError or WordListError, after telling the learner, when the save file cannot
    // be read or its word lists cannot be brought up to date; no page is shown then.
    explicit QuillbyApp(WindowSeams seams = {}, FirstPage first_page = FirstPage::FromSaveFile);
    ~QuillbyApp() override;

    // Every message box and question of the program.
    Dialogs& dialogs() const { return *seams.dialogs; }
    Speaker& speaker() const { return *seams.speaker; }
    // Every delayed action of the pages.
    Scheduler& scheduler() const { return *seams.scheduler; }
    // Every random choice of the pages (emoji, tips, avatars, words).
    RandomEngine& random() const { return *seams.random; }
    // The page container: 800 x 600 below the menu bar.
    PageStack& pages() const { return *page_stack; }
    // The one save file every learner is read from and saved to.
    const std::shared_ptr<SaveFile>& save_file() const { return seams.save_file; }
    // Every learner, the one in use and its session.
    LearnerState& learner_state() { return learners; }

    int center_x() const;
    int center_y() const;
    void create_menu();
    void show_info();
    void open_donate_page();

    // The font of page titles.
    QFont title_font;

private:
    // The save file as read, brought up to date; nothing without one. Tells the learner and
    // throws when either fails.
    std::optional<SaveData> read_save_file();
    // Logs and shows why the program cannot start.
    void refuse_start(const QString& text);
    // The welcome page without learners, else the main page of the learner who saved last.
    void show_first_page(std::optional<SaveData> saved);

    WindowSeams seams;
    LearnerState learners;
    PageStack* page_stack;
};

// Opens a prepared bug-report e-mail in the mail client. Also behind every page's report button.
void report_bug();
