/*
 * Fills a table of function pointers by looking up each name in the library when the object is
 * built.
 */
#include "speech/espeak_library.h"

// Members are initialised in the order they are declared, so the library must stay declared before
// the pointers looked up in it.
EspeakLibrary::EspeakLibrary(std::string name)
    : library(std::move(name))
    , initialize(library.function<decltype(initialize)>("espeak_Initialize"))
    , set_synth_callback(library.function<decltype(set_synth_callback)>("espeak_SetSynthCallback"))
    , list_voices(library.function<decltype(list_voices)>("espeak_ListVoices"))
    , set_voice_by_name(library.function<decltype(set_voice_by_name)>("espeak_SetVoiceByName"))
    , set_parameter(library.function<decltype(set_parameter)>("espeak_SetParameter"))
    , synth(library.function<decltype(synth)>("espeak_Synth"))
    , synchronize(library.function<decltype(synchronize)>("espeak_Synchronize"))
{ }

const EspeakLibrary& EspeakLibrary::loaded()
{
    // A local static whose constructor throws counts as not yet made, which is what allows another
    // try.
    static const EspeakLibrary library;
    return library;
}
