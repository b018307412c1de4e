#pragma once

#include <QString>
#include <optional>

// Every message box and question of the program goes through the window's Dialogs, so tests can
// answer them. Texts are always shown as plain text: they may hold a learner's name, a word or
// text fetched from the web.
class Dialogs
{
public:
    enum class Answer { Yes, No, Cancel };
    enum class Icon { Question, Warning };

    // How a question looks: its icon and the button that Enter presses (none: Enter presses
    // nothing until a button has the focus). `{}` is the question icon without a default.
    struct QuestionLook
    {
        Icon icon;
        std::optional<Answer> default_answer;
        bool operator==(const QuestionLook&) const = default;
    };

    virtual ~Dialogs() = default;

    // An information box.
    virtual void inform(const QString& title, const QString& text) = 0;
    // An error box without a title.
    virtual void show_error(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool ask_yes_no(const QString& title, const QString& text) = 0;
    virtual Answer ask_yes_no_cancel(const QString& title, const QString& text,
                                     QuestionLook look = {})
        = 0;
    // A file the learner picks to read; nothing when cancelled. `filter` names the kinds of file
    // shown, as "Text files (*.txt)".
    virtual std::optional<QString> choose_file_to_open(const QString& title, const QString& filter)
        = 0;
    // A file the learner names to write, starting from `suggested`; nothing when cancelled. The
    // learner has agreed to replace a file that exists.
    virtual std::optional<QString>
    choose_file_to_save(const QString& title, const QString& suggested, const QString& filter) = 0;
};
