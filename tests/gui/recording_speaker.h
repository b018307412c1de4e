#pragma once

#include "gui/speaker.h"

#include <chrono>
#include <string>
#include <vector>

class ManualClock;

// The speaker of GUI tests: records what would have been said, at what volume, when and how
// fast.
class RecordingSpeaker : public Speaker
{
public:
    struct Said
    {
        std::string word;
        double volume;
        std::chrono::milliseconds at;
        double rate = speech::NORMAL_RATE;
        bool operator==(const Said&) const = default;
    };

    explicit RecordingSpeaker(const ManualClock& clock);

    void say(const std::string& word, double volume, double rate) override;

    std::vector<Said> said;

private:
    const ManualClock& clock;
};
