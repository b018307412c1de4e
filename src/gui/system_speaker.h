#pragma once

#include "gui/speaker.h"

// The system's own speech.
class SystemSpeaker : public Speaker
{
public:
    void say(const std::string& word, double volume, double rate) override;
};
