/*
 * Hands each word, with its volume and rate, straight to speech::say().
 */
#include "gui/system_speaker.h"

#include "speech/speech.h"

void SystemSpeaker::say(const std::string& word, double volume, double rate)
{
    speech::say(word, volume, rate);
}
