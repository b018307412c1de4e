#pragma once

#include "core/save_data.h"
#include "gui/page_services.h"

#include <QFont>
#include <QMainWindow>
#include <QUrl>
#include <future>
#include <memory>
#include <optional>

class SaveFile;

// What the window's pages use from outside. Whatever is left empty is the real thing: message
// boxes, the system's speech, event-loop timers, the program's random engine and a save file of
// its own at this system's place, and the product page for Help's update check.
struct WindowSeams
{
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<Scheduler> scheduler;
    RandomEngine* random = nullptr;
    std::shared_ptr<SaveFile> save_file;
    // That file as start-up read it (load_save_to_start) while Qt set itself up; the window
    // reads the file itself when this holds nothing.
    std::future<std::optional<SaveData>> save_file_read;
    QUrl update_page;
};

// The program's one window: title, size and place, dark look, the Vocabulary and Help menus and
// the page stack in which every page lies. It owns everything a page needs from outside (the seams
// below), so tests can swap each one for a fake, and it reports failed saves in a message box.
// It knows no page: the first one is built by the page builder and handed to show_first_page.
class QuillbyApp : public QMainWindow, public PageServices
{
    Q_OBJECT

public:
    enum class Learners {
        // The learners of the save file, brought up to date.
        FromSaveFile,
        // None: for tests that make their own.
        None,
    };

    // Throws SaveFileError or WordListError, after telling the learner, when the save file cannot
    // be read or its word lists cannot be brought up to date.
    explicit QuillbyApp(WindowSeams seams = {}, Learners learners = Learners::FromSaveFile);
    ~QuillbyApp() override;

    Dialogs& dialogs() const override { return *seams.dialogs; }
    Speaker& speaker() const override { return *seams.speaker; }
    Scheduler& scheduler() const override { return *seams.scheduler; }
    RandomEngine& random() const override { return *seams.random; }
    PageStack& pages() const override { return *page_stack; }
    const QFont& title_font() const override { return font_of_titles; }
    LearnerState& learner_state() override { return learners; }

    // The one save file every learner is read from and saved to.
    const std::shared_ptr<SaveFile>& save_file() const { return seams.save_file; }

    // Brings the page the program starts with to the top.
    void show_first_page(QWidget* page);

    int center_x() const;
    int center_y() const;
    void create_menu();
    void show_info();
    void open_donate_page();

protected:
    // With progress not yet saved, the learner is asked first.
    void closeEvent(QCloseEvent* event) override;

private:
    // The save file as read, brought up to date; nothing without one. Tells the learner and
    // throws when either fails.
    std::optional<SaveData> read_save_file();
    // Logs and shows why the program cannot start.
    void refuse_start(const QString& text);

    WindowSeams seams;
    LearnerState learners;
    QFont font_of_titles;
    PageStack* page_stack;
};
