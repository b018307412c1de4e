#include "scripted_dialogs.h"

void ScriptedDialogs::inform(const QString& title, const QString& text)
{
    shown.push_back({"inform", title, text});
}

void ScriptedDialogs::show_error(const QString& text)
{
    shown.push_back({"error", {}, text});
}

bool ScriptedDialogs::ask_yes_no(const QString& title, const QString& text)
{
    shown.push_back({"yes_no", title, text});
    return next_answer(Answer::No) == Answer::Yes;
}

Dialogs::Answer ScriptedDialogs::ask_yes_no_cancel(const QString& title, const QString& text,
                                                   QuestionLook look)
{
    shown.push_back({"yes_no_cancel", title, text, look});
    return next_answer(Answer::Cancel);
}

Dialogs::Answer ScriptedDialogs::next_answer(Answer when_none_left)
{
    if (answers.empty())
        return when_none_left;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}
