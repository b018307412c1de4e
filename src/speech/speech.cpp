#include "speech/speech.h"

#include <spdlog/spdlog.h>

#if defined(_WIN32)
#include "speech/sapi_engine.h"
#include "speech/speech_engine_speaker.h"
#else
#include "speech/speech_device.h"
#include "speech/speech_program.h"
#include "speech/speech_synth_speaker.h"
#endif

namespace speech {

#if !defined(_WIN32)
namespace {

SpeechSynthSpeaker& linux_speaker()
{
    // Its destructor, at program exit, waits for a word still being spoken.
    static SpeechSynthSpeaker speaker(std::make_unique<SpeechDevice>());
    return speaker;
}

} // namespace
#endif

void say(const std::string& word, double volume, double rate, const std::string& system)
{
#if defined(_WIN32)
    if (system == "Windows") {
        // Its destructor, at program exit, waits for a word still being spoken.
        static SpeechEngineSpeaker speaker([] { return std::make_unique<SapiEngine>(); });
        speaker.say(word, volume, rate);
        return;
    }
#else
    if (system == "Darwin") {
        static SpeechProgram program;
        program.say(word, volume, rate);
        return;
    }
    if (system == "Linux") {
        linux_speaker().say(word, volume, rate);
        return;
    }
#endif
    spdlog::error("Sorry, your operating system is not supported.");
}

void prepare([[maybe_unused]] const std::string& system)
{
#if !defined(_WIN32)
    if (system == "Linux")
        linux_speaker().prepare();
#endif
}

} // namespace speech
