#pragma once

#include "speech/shared_library.h"

#include <espeak-ng/speak_lib.h>
#include <string>

// The functions of espeak-ng that the synthesiser calls, typed by the library's own header.
// The library is loaded when the first word is spoken, not linked, so a start and a session
// that speaks nothing load neither it nor the sound libraries it brings along.
class EspeakLibrary
{
public:
    // The version of the library whose interface the header describes.
    static constexpr const char* NAME = "libespeak-ng.so.1";

    // Throws, naming the library, when it cannot be loaded or lacks a function.
    explicit EspeakLibrary(std::string name = NAME);

    // The process's one copy, loaded on the first call; a call while it cannot be loaded throws
    // and the next one tries again.
    static const EspeakLibrary& loaded();

private:
    SharedLibrary library;

public:
    decltype(&espeak_Initialize) initialize;
    decltype(&espeak_SetSynthCallback) set_synth_callback;
    decltype(&espeak_ListVoices) list_voices;
    decltype(&espeak_SetVoiceByName) set_voice_by_name;
    decltype(&espeak_SetParameter) set_parameter;
    decltype(&espeak_Synth) synth;
    decltype(&espeak_Synchronize) synchronize;
};
