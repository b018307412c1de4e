/*
 * Puts questions and messages to the user in boxes that block the caller until they are answered.
 * The message methods all go through run, which builds one box, waits for it and hands back the
 * button pressed; the callers turn that button into a bool or an Answer. The file choosers use
 * Qt's ready-made dialogs instead and turn an empty path into nullopt. Both kinds ask owner() for
 * their parent at the moment they open.
 */
#include "gui/message_box_dialogs.h"

#include <QApplication>
#include <QFileDialog>

MessageBoxDialogs::MessageBoxDialogs(QWidget* parent)
    : parent(parent)
{ }

void MessageBoxDialogs::inform(const QString& title, const QString& text)
{
    run(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void MessageBoxDialogs::show_error(const QString& text)
{
    run(QMessageBox::Critical, {}, text, QMessageBox::Ok);
}

bool MessageBoxDialogs::ask_yes_no(const QString& title, const QString& text)
{
    // Escape or closing the box counts as No, because Qt takes the lone No button as the escape
    // button when there is no Cancel.
    return run(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

Dialogs::Answer MessageBoxDialogs::ask_yes_no_cancel(const QString& title, const QString& text,
                                                     QuestionLook look)
{
    // Stays NoButton when the look names no default answer; Qt then picks the default button
    // itself.
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    if (look.default_answer == Answer::Yes)
        default_button = QMessageBox::Yes;
    else if (look.default_answer == Answer::No)
        default_button = QMessageBox::No;
    else if (look.default_answer == Answer::Cancel)
        default_button = QMessageBox::Cancel;
    const QMessageBox::Icon icon
        = look.icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Question;
    switch (run(icon, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                default_button)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Covers Cancel as well as Escape and the closed box, which Qt reports as Cancel.
    default:
        return Answer::Cancel;
    }
}

QMessageBox::StandardButton MessageBoxDialogs::run(QMessageBox::Icon icon, const QString& title,
                                                   const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton default_button)
{
    QMessageBox box(icon, title, text, buttons, owner());
    // Left to guess, Qt would render a text that looks like HTML as markup; error texts and names
    // must appear as written, line breaks included.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> MessageBoxDialogs::choose_file_to_open(const QString& title,
                                                              const QString& filter)
{
    // Qt returns an empty string when the user cancels.
    const QString chosen = QFileDialog::getOpenFileName(owner(), title, {}, filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

std::optional<QString> MessageBoxDialogs::choose_file_to_save(const QString& title,
                                                              const QString& suggested,
                                                              const QString& filter)
{
    const QString chosen = QFileDialog::getSaveFileName(owner(), title, suggested, filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

QWidget* MessageBoxDialogs::owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : parent;
}
