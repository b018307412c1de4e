#pragma once

#include "gui/elements/switch.h"

// The "Strict spelling" switch, in the default font, underlined.
class StrictSpellingSwitch : public Switch
{
    Q_OBJECT

public:
    explicit StrictSpellingSwitch(QWidget* parent);
};
