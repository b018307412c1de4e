/*
 * Resolves the playback functions by name as the object is built, each pointer taking its type
 * from the member it fills.
 */
#include "speech/pcaudio_library.h"

// The library member has to be declared first, because the lookups that follow use it.
PcaudioLibrary::PcaudioLibrary(std::string name)
    : library(std::move(name))
    , create_device(library.function<decltype(create_device)>("create_audio_device_object"))
    , open(library.function<decltype(open)>("audio_object_open"))
    , write(library.function<decltype(write)>("audio_object_write"))
    , drain(library.function<decltype(drain)>("audio_object_drain"))
    , close(library.function<decltype(close)>("audio_object_close"))
    , destroy(library.function<decltype(destroy)>("audio_object_destroy"))
    , error_text(library.function<decltype(error_text)>("audio_object_strerror"))
{ }

const PcaudioLibrary& PcaudioLibrary::loaded()
{
    // Simultaneous first calls wait for a single construction; a throwing one leaves the static
    // unmade.
    static const PcaudioLibrary library;
    return library;
}
