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
        std::string kind; // "inform", "error", "yes_no" or "yes_no_cancel"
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

    std::vector<Shown> shown;
    std::deque<Answer> answers;

private:
    Answer next_answer(Answer when_none_left);
};
