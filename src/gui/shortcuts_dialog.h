#pragma once

#include <QDialog>

// "Keyboard shortcuts" of the Help menu: every key of the practice page, the vocabulary page and
// the dialogs, as a read-only table in plain text. Modal for the whole program while open;
// arrows move through the rows, Escape or Close closes it.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Shortcut
    {
        const char* where;
        const char* keys;
        const char* effect;
    };

    explicit ShortcutsDialog(QWidget* owner);

    // The rows shown, in order. Keys with Ctrl read Command on macOS.
    static const std::vector<Shortcut>& shortcuts();
};
