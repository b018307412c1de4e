/*
 * Passes a word and its volume straight on to the speech module.
 */
#include "core/gui/system_speaker.h"

#include "util/speech.h"

void SystemSpeaker::say(const std::string& word, double volume)
{
    speech::say(word, volume);
}
