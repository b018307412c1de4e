#pragma once

#include "speech/speech_audio.h"

// Where synthesised speech is played.
class SpeechOutput
{
public:
    virtual ~SpeechOutput() = default;
    // Returns when the audio has been played. Throws when it cannot be played.
    virtual void play(const SpeechAudio& audio) = 0;
};
