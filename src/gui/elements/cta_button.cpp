#include "gui/elements/cta_button.h"

#include "gui/dark_theme.h"
#include "gui/elements/fonts.h"
#include "gui/palette.h"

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
    setStyleSheet(
        theme::cta_button_sheet(fill(), state == State::Normal ? palette::CTA_HOVER : fill()));
}

QColor CTAButton::fill() const
{
    return current == State::Normal ? palette::ACCENT : palette::STEEL_GREY;
}
