#pragma once

#include "gui/dialogs.h"

#include <QMessageBox>

// Dialogs as modal message boxes over the window.
class MessageBoxDialogs : public Dialogs
{
public:
    explicit MessageBoxDialogs(QWidget* parent);

    void inform(const QString& title, const QString& text) override;
    void show_error(const QString& text) override;
    bool ask_yes_no(const QString& title, const QString& text) override;
    Answer ask_yes_no_cancel(const QString& title, const QString& text, QuestionLook look) override;

private:
    QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton default_button
                                    = QMessageBox::NoButton);

    QWidget* parent;
};
