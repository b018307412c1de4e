#include "speech/speech_engine_speaker.h"

#include <spdlog/spdlog.h>
#include <stdexcept>

SpeechEngineSpeaker::SpeechEngineSpeaker(EngineFactory make_engine, RandomEngine random)
    : make_engine(std::move(make_engine))
    , random(random)
{ }

void SpeechEngineSpeaker::say(const std::string& word, double volume, double rate)
{
    // While a word is being spoken the worker uses the engine; asking it for its voices from
    // this thread then would be a second thread in the engine, for a request dropped anyway.
    if (worker.is_speech_in_progress())
        return;
    std::shared_ptr<SpeechEngine> engine;
    std::optional<std::string> voice;
    try {
        engine = obtain_engine();
        voice = get_random_win_voice(*engine);
    } catch (const std::exception& error) {
        // Like a failure while speaking: nothing is heard, practice goes on.
        spdlog::error("Speech failed: {}", error.what());
        return;
    }
    if (!voice) {
        spdlog::error("No English speech voice is installed");
        return;
    }
    say_in_thread(word, volume, *voice, std::move(engine), rate);
}

std::optional<std::string> SpeechEngineSpeaker::get_random_win_voice(const SpeechEngine& engine)
{
    std::vector<std::string> english;
    for (auto& voice : engine.voices()) {
        if (voice.find("EN") != std::string::npos)
            english.push_back(std::move(voice));
    }
    if (english.empty())
        return std::nullopt;
    return english[std::uniform_int_distribution<std::size_t>(0, english.size() - 1)(random)];
}

void SpeechEngineSpeaker::say_in_thread(const std::string& word, double volume,
                                        const std::string& voice,
                                        std::shared_ptr<SpeechEngine> engine, double rate)
{
    // Only this thread starts work, so an idle worker seen here takes the job below. Logging
    // before the start keeps the line ahead of anything the utterance itself logs.
    if (worker.is_speech_in_progress())
        return;
    spdlog::info("{} is speaking", voice);
    // The worker holds the engine for the utterance; releasing it at the end frees it.
    worker.start([word, volume, voice, engine = std::move(engine), rate] {
        win_say(word, volume, voice, *engine, RATE_FACTOR * rate);
    });
}

void SpeechEngineSpeaker::win_say(const std::string& word, double volume, const std::string& voice,
                                  SpeechEngine& engine, double rate_factor)
{
    const double rate = engine.rate();
    engine.set_voice(voice);
    engine.set_volume(volume);
    engine.set_rate(rate * rate_factor);
    engine.queue(word);
    engine.run_and_wait();
}

std::shared_ptr<SpeechEngine> SpeechEngineSpeaker::obtain_engine()
{
    auto engine = engine_in_use.lock();
    if (!engine) {
        engine = make_engine();
        engine_in_use = engine;
    }
    return engine;
}
