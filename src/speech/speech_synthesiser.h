#pragma once

#include "speech/speech_audio.h"
#include "speech/speech_rate.h"

#include <string>
#include <vector>

// Synthesises words with espeak-ng into memory. espeak-ng keeps one state per process, so every
// instance shares it and calls are serialised; the library is loaded and started on first use.
class SpeechSynthesiser
{
public:
    struct Voice
    {
        std::string identifier; // what selects it, e.g. "gmw/en-US"
        std::string name; // what the log shows, e.g. "English (America)"
    };

    // The installed voices that speak some form of English, listed once per process. Throws
    // when espeak-ng cannot be loaded or cannot start.
    std::vector<Voice> english_voices();

    // The word in the given voice, its samples scaled linearly by volume (0.0 gives silence,
    // 1.0 espeak-ng's normal loudness), at the rate as a share of espeak-ng's normal rate (within
    // the rates it can speak). Throws on failure.
    SpeechAudio synthesise(const std::string& word, double volume,
                           const std::string& voice_identifier, double rate = speech::NORMAL_RATE);
};
