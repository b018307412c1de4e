#pragma once

#include "platform/random_engine.h"
#include "speech/speech_engine.h"
#include "speech/speech_rate.h"
#include "speech/speech_worker.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Speaks through a text-to-speech engine on a worker thread, so the caller returns at once.
// While an utterance is in progress every request sees the same engine and is dropped; once it
// has ended the engine is released and the next request obtains a fresh one, so the rate
// factor always applies to the engine's default rate.
class SpeechEngineSpeaker
{
public:
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    static constexpr double RATE_FACTOR = 0.8;

    explicit SpeechEngineSpeaker(EngineFactory make_engine,
                                 RandomEngine random = RandomEngine(unseeded_random_engine()()));

    // The rate is a share of the rate the speaker normally speaks at. An engine that cannot
    // list its voices is logged as "Speech failed: ..." like a failure while speaking.
    void say(const std::string& word, double volume, double rate = speech::NORMAL_RATE);

    // The identifier of one voice whose identifier contains "EN", chosen uniformly at random;
    // nothing when the engine has none.
    std::optional<std::string> get_random_win_voice(const SpeechEngine& engine);

    // Starts the utterance on a new worker unless one is in progress; a busy request is
    // dropped without a log line.
    void say_in_thread(const std::string& word, double volume, const std::string& voice,
                       std::shared_ptr<SpeechEngine> engine, double rate = speech::NORMAL_RATE);

    // Configures the engine and speaks; returns when the word has been spoken.
    static void win_say(const std::string& word, double volume, const std::string& voice,
                        SpeechEngine& engine, double rate_factor = RATE_FACTOR);

    bool is_speech_in_progress() const { return worker.is_speech_in_progress(); }
    void wait_until_quiet() { worker.wait(); }

private:
    std::shared_ptr<SpeechEngine> obtain_engine();

    EngineFactory make_engine;
    std::weak_ptr<SpeechEngine> engine_in_use;
    RandomEngine random;
    // Last, so it is destroyed (and its thread joined) before the rest.
    SpeechWorker worker;
};
