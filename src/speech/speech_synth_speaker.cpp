/*
 * Speaks and prepares on two separate workers, which meet in the synthesiser's lock, so a word
 * asked for during preparation waits there instead of being dropped.
 */
#include "speech/speech_synth_speaker.h"

#include <spdlog/spdlog.h>
#include <stdexcept>

SpeechSynthSpeaker::SpeechSynthSpeaker(std::unique_ptr<SpeechOutput> output, RandomEngine random)
    : output(std::move(output))
    , random(random)
{ }

void SpeechSynthSpeaker::say(const std::string& word, double volume, double rate)
{
    // The word is captured by value because the caller's string may be gone before the job runs.
    worker.start([this, word, volume, rate] { speak(word, volume, rate); });
}

void SpeechSynthSpeaker::prepare()
{
    preparation.start([this] {
        synthesiser.english_voices();
        output->prepare();
    });
}

void SpeechSynthSpeaker::wait_until_quiet()
{
    preparation.wait();
    worker.wait();
}

void SpeechSynthSpeaker::speak(const std::string& word, double volume, double rate)
{
    const auto voices = synthesiser.english_voices();
    // Thrown on the worker thread, where SpeechWorker catches and logs it.
    if (voices.empty())
        throw std::runtime_error("No English speech voice is installed");
    const auto& voice
        = voices[std::uniform_int_distribution<std::size_t>(0, voices.size() - 1)(random)];
    spdlog::info("{} is speaking", voice.name);
    output->play(synthesiser.synthesise(word, volume, voice.identifier, rate));
}
