#pragma once

#include "speech/shared_library.h"

#include <pcaudiolib/audio.h>
#include <string>

// The functions of pcaudiolib that play speech, typed by the library's own header. Loaded when
// the first word is played, not linked, so a start does not load the PulseAudio and ALSA
// libraries behind it.
class PcaudioLibrary
{
public:
    // The version of the library whose interface the header describes.
    static constexpr const char* NAME = "libpcaudio.so.0";

    // Throws, naming the library, when it cannot be loaded or lacks a function.
    explicit PcaudioLibrary(std::string name = NAME);

    // The process's one copy, loaded on the first call; a call while it cannot be loaded throws
    // and the next one tries again.
    static const PcaudioLibrary& loaded();

private:
    SharedLibrary library;

public:
    decltype(&create_audio_device_object) create_device;
    decltype(&audio_object_open) open;
    decltype(&audio_object_write) write;
    decltype(&audio_object_drain) drain;
    decltype(&audio_object_close) close;
    decltype(&audio_object_destroy) destroy;
    decltype(&audio_object_strerror) error_text;
};
