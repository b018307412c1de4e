#pragma once

#include "core/gui/dialogs.h"

#include <QFont>
#include <QMainWindow>
#include <memory>

// The program's one window: title, size and place, dark look, the Help menu and the page
// container in which every page stacks.
class QuillbyApp : public QMainWindow
{
    Q_OBJECT

public:
    // Without dialogs the window shows real message boxes; tests pass their own.
    explicit QuillbyApp(std::unique_ptr<Dialogs> dialogs = nullptr);
    ~QuillbyApp() override;

    // Every message box and question of the program.
    Dialogs& dialogs() const { return *message_boxes; }

    int center_x() const;
    int center_y() const;
    void create_menu();
    void show_info();
    void open_donate_page();

    // The font of page titles.
    QFont title_font;

private:
    std::unique_ptr<Dialogs> message_boxes;
};

// Opens a prepared bug-report e-mail in the mail client. Also behind every page's report button.
void report_bug();
