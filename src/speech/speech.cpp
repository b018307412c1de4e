#include "speech/speech.h"

#include "speech/speech_device.h"
#include "speech/speech_program.h"
#include "speech/speech_synth_speaker.h"

#include <spdlog/spdlog.h>

namespace speech {

void say(const std::string& word, double volume, double rate, const std::string& system)
{
    if (system == "Darwin") {
        static SpeechProgram program;
        program.say(word, volume, rate);
    } else if (system == "Linux") {
        // Its destructor, at program exit, waits for a word still being spoken.
        static SpeechSynthSpeaker speaker(std::make_unique<SpeechDevice>());
        speaker.say(word, volume, rate);
    } else {
        // Windows speaks through SpeechEngineSpeaker once an adapter for its engine is written.
        spdlog::error("Sorry, your operating system is not supported.");
    }
}

} // namespace speech
