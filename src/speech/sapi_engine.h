#pragma once

#include "speech/speech_engine.h"

#include <string>
#include <vector>

// The Windows text-to-speech engine (SAPI 5). Voices are the tokens of the voice category, each
// named by its token identifier. The settings are only remembered until run_and_wait, which does
// all the speaking work on its own thread: it starts COM there, makes the voice object, applies
// voice, rate and volume and speaks synchronously, then lets everything go, so no COM object
// ever crosses threads. Every failure of a system call becomes a std::runtime_error naming the
// step and the system's reason.
class SapiEngine : public SpeechEngine
{
public:
    // Lists the voices on the calling thread, starting COM there if it is not yet started.
    std::vector<std::string> voices() const override;

    // A multiple of the speed the voice speaks at by the system's settings: 1.0 until set. The
    // engine's rate steps are a factor of three across ten steps, so a multiple is applied as the
    // nearest step (0.8 is two steps slower), within the engine's range of a third to three times.
    double rate() const override { return speed; }
    void set_rate(double rate) override { speed = rate; }
    // An identifier from voices(); one no longer installed fails in run_and_wait.
    void set_voice(const std::string& identifier) override { voice = identifier; }
    void set_volume(double volume) override { loudness = volume; }
    // Spoken as plain text: nothing in it is read as markup.
    void queue(const std::string& text) override { queued.push_back(text); }
    // Speaks and forgets everything queued, also when it fails.
    void run_and_wait() override;

    // The engine's rate step for a multiple of the normal speed.
    static long rate_step(double multiple);

private:
    double speed = 1.0;
    double loudness = 1.0;
    std::string voice;
    std::vector<std::string> queued;
};
