#pragma once

#include <cstdint>
#include <vector>

// One synthesised utterance: mono 16-bit samples at the given rate.
struct SpeechAudio
{
    int sample_rate = 0;
    std::vector<std::int16_t> samples;
};
