#pragma once

#include "platform/platform.h"
#include "speech/speech_rate.h"

#include <string>

namespace speech {

// Pronounces the word at the volume (0.0 silent to 1.0 full) and the rate (a share of the
// voice's normal rate) with a voice chosen at random for this utterance. On macOS the call returns
// once the word has been spoken; on Windows and Linux it returns at once, and a request made while
// a word is being spoken is dropped. Other systems, and systems this build is not for, log an
// error. Call from the event thread only.
void say(const std::string& word, double volume, double rate = NORMAL_RATE,
         const std::string& system = platform::system_name());

// Where speech is synthesised in this process, loads and starts the synthesiser and the sound
// output in the background, so the first word finds them ready; elsewhere does nothing. A word
// asked for before that has finished waits for it. Call from the event thread only.
void prepare(const std::string& system = platform::system_name());

} // namespace speech
