#pragma once

#include "gui/dialogs.h"

#include <deque>
#include <string>
#include <vector>

// Dialogs for tests: records every box instead of showing it and answers questions from a list
// (No, or Cancel, once the list is used up).
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        // "inform", "error", "yes_no", "yes_no_cancel", "open_file" or "save_file"
        std::string kind;
        QString title;
        QString text;
        // Questions with Yes, No and Cancel only.
        QuestionLook look {};
        bool operator==(const Shown&) const = default;
    };

    void inform(const QString& title, const QString& text) override;
    void show_error(const QString& text) override;
    bool ask_yes_no(const QString& title, const QString& text) override;
    Answer ask_yes_no_cancel(const QString& title, const QString& text, QuestionLook look) override;
    // The file choosers record the title (the suggested file in `text`) and answer from `files`
    // (nothing, as Cancel, once it is used up).
    std::optional<QString> choose_file_to_open(const QString& title,
                                               const QString& filter) override;
    std::optional<QString> choose_file_to_save(const QString& title, const QString& suggested,
                                               const QString& filter) override;

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    std::deque<QString> files;

private:
    Answer next_answer(Answer when_none_left);
    std::optional<QString> next_file();
};
