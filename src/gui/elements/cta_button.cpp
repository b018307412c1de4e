#include "gui/elements/cta_button.h"

#include "gui/elements/fonts.h"

CTAButton::CTAButton(QWidget* parent, const QString& text, int width, int height,
                     std::function<void()> command, State state)
    : SizedButton(parent, text, std::move(command), width, height)
{
    setFont(default_font());
    set_state(state);
}

void CTAButton::set_state(State state)
{
    setEnabled(state == State::Normal);
    if (state == current && !styleSheet().isEmpty())
        return;
    current = state;
    // The fill follows the state, not the widget's enabled flag: a button on a covered page
    // keeps the look its owner gave it.
    setStyleSheet(QString("QPushButton { background-color: %1; color: #ffffff; border: none;"
                          " border-radius: 6px; padding: 0 10px; }"
                          "QPushButton:hover { background-color: %2; }"
                          "QPushButton:focus { border: 2px solid #9ecbf0; }"
                          "QPushButton:disabled { color: #c4c7ca; }")
                      .arg(fill(), state == State::Normal ? "#1f5a8a" : fill()));
}

QString CTAButton::fill() const
{
    return current == State::Normal ? "#246ba3" : "#565b5e";
}
