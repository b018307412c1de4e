#pragma once

#include "platform/random_engine.h"
#include "speech/speech_output.h"
#include "speech/speech_rate.h"
#include "speech/speech_synthesiser.h"
#include "speech/speech_worker.h"

#include <memory>
#include <string>

// Speaks with espeak-ng on a worker thread, so the caller never waits: the word is synthesised
// into memory and played on our own output, which lets a missing sound device be seen and
// logged. A request made while a word is being spoken is dropped.
class SpeechSynthSpeaker
{
public:
    explicit SpeechSynthSpeaker(std::unique_ptr<SpeechOutput> output,
                                RandomEngine random = RandomEngine(unseeded_random_engine()()));

    // The rate is a share of the voice's normal rate.
    void say(const std::string& word, double volume, double rate = speech::NORMAL_RATE);

    // Loads and starts espeak-ng, lists its voices and loads the output on a thread of its
    // own, so the first word does not wait for them. A word asked for meanwhile is not dropped:
    // it waits for what it needs. A failure is logged like one while speaking.
    void prepare();

    bool is_speech_in_progress() const { return worker.is_speech_in_progress(); }
    // Also waits for a preparation still running.
    void wait_until_quiet();

private:
    // The worker's body: picks a voice at random, logs "{voice} is speaking", synthesises and
    // plays.
    void speak(const std::string& word, double volume, double rate);

    std::unique_ptr<SpeechOutput> output;
    SpeechSynthesiser synthesiser;
    // Used by the worker only; one worker runs at a time.
    RandomEngine random;
    // Last, so they are destroyed (and their threads joined) before the rest.
    SpeechWorker preparation;
    SpeechWorker worker;
};
