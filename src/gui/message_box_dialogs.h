#pragma once

#include "gui/dialogs.h"

#include <QMessageBox>

// Dialogs as modal message boxes and file dialogs over the window.
class MessageBoxDialogs : public Dialogs
{
public:
    explicit MessageBoxDialogs(QWidget* parent);

    void inform(const QString& title, const QString& text) override;
    void show_error(const QString& text) override;
    bool ask_yes_no(const QString& title, const QString& text) override;
    Answer ask_yes_no_cancel(const QString& title, const QString& text, QuestionLook look) override;
    std::optional<QString> choose_file_to_open(const QString& title,
                                               const QString& filter) override;
    std::optional<QString> choose_file_to_save(const QString& title, const QString& suggested,
                                               const QString& filter) override;

private:
    QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton default_button
                                    = QMessageBox::NoButton);

    // The window, or the modal dialog open over it, so a box never hides behind that dialog.
    QWidget* owner() const;

    QWidget* parent;
};
