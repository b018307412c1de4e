/*
 * Plays the user's part in tests: a call is written down in `shown` and returns at once, so no box
 * blocks the flow. Replies come from the front of `answers` and `files`, which a test fills before
 * the action that asks.
 */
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
    // A queued Cancel also counts as No here, since anything but Yes gives false.
    return next_answer(Answer::No) == Answer::Yes;
}

Dialogs::Answer ScriptedDialogs::ask_yes_no_cancel(const QString& title, const QString& text,
                                                   QuestionLook look)
{
    shown.push_back({"yes_no_cancel", title, text, look});
    return next_answer(Answer::Cancel);
}

// Uses up one reply per question: with {Yes} queued, the first question gets Yes and the second
// gets the caller's fallback.
Dialogs::Answer ScriptedDialogs::next_answer(Answer when_none_left)
{
    if (answers.empty())
        return when_none_left;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::choose_file_to_open(const QString& title, const QString&)
{
    shown.push_back({"open_file", title, {}});
    return next_file();
}

std::optional<QString>
ScriptedDialogs::choose_file_to_save(const QString& title, const QString& suggested, const QString&)
{
    shown.push_back({"save_file", title, suggested});
    return next_file();
}

std::optional<QString> ScriptedDialogs::next_file()
{
    if (files.empty())
        return std::nullopt;
    QString file = files.front();
    files.pop_front();
    return file;
}
