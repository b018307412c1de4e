#pragma once

#include <string>
#include <vector>

// A text-to-speech engine with selectable voices, as Windows offers one. The voice choice, the
// busy rule and the worker thread live in SpeechEngineSpeaker and are shared by every engine.
class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;

    // The identifiers of the installed voices.
    virtual std::vector<std::string> voices() const = 0;
    virtual double rate() const = 0;
    virtual void set_rate(double rate) = 0;
    virtual void set_voice(const std::string& identifier) = 0;
    // 0.0 (silent) to 1.0 (full).
    virtual void set_volume(double volume) = 0;
    virtual void queue(const std::string& text) = 0;
    // Speaks everything queued; returns when it has been spoken. Throws when speaking fails.
    virtual void run_and_wait() = 0;
};
