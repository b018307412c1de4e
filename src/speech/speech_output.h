#pragma once

#include "speech/speech_audio.h"

// Where synthesised speech is played.
class SpeechOutput
{
public:
    virtual ~SpeechOutput() = default;
    // Loads what playing needs, so the first play does not wait for it; may run on another
    // thread than play, and at the same time. Throws when it cannot be loaded.
    virtual void prepare() { }
    // Returns when the audio has been played. Throws when it cannot be played.
    virtual void play(const SpeechAudio& audio) = 0;
};
