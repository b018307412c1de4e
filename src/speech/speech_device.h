#pragma once

#include "speech/speech_output.h"

#include <string>

// Plays speech on a sound device through pcaudiolib (PulseAudio, else ALSA). The device is
// opened for each utterance, so one that appears later is used then.
class SpeechDevice : public SpeechOutput
{
public:
    // An empty name means the system's default device.
    explicit SpeechDevice(std::string device_name = {});

    // Loads pcaudiolib. Throws when it cannot be loaded.
    void prepare() override;

    // Throws when pcaudiolib cannot be loaded or no device can be opened or written to.
    void play(const SpeechAudio& audio) override;

private:
    std::string device_name;
};
