#pragma once

#include "speech/speech_rate.h"

#include <string>

// How pages have a word spoken. The window owns one: speech in a real run, a recorder in tests.
class Speaker
{
public:
    virtual ~Speaker() = default;

    // Volume from 0.0 (silent) to 1.0 (full); the rate is a share of the voice's normal rate
    // (speech::NORMAL_RATE, speech::SLOW_RATE). Returns without waiting for the word where the
    // system allows; the speaker keeps its own copy of the values.
    virtual void say(const std::string& word, double volume, double rate) = 0;
};
