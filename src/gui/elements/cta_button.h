#pragma once

#include "gui/elements/sized_button.h"

// The filled call-to-action button. Its owner switches state and fill together with set_state:
// normal is enabled on the ACCENT fill, disabled is disabled on STEEL_GREY (gui/palette.h).
class CTAButton : public SizedButton
{
    Q_OBJECT

public:
    enum class State { Normal, Disabled };

    CTAButton(QWidget* parent, const QString& text, int width = 160, int height = 35,
              std::function<void()> command = {}, State state = State::Normal);

    void set_state(State state);
    State state() const { return current; }
    QColor fill() const;

private:
    State current = State::Normal;
};
