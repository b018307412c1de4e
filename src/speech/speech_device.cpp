/*
 * Plays each utterance on a pcaudiolib device made for that call: create, open, write, drain, then
 * close and destroy. The device sits in a unique_ptr whose deleter remembers whether opening
 * succeeded, so every exit from play, thrown or normal, undoes just the steps that were done. The
 * object itself keeps only the device name.
 */
#include "speech/speech_device.h"

#include "platform/app_name.h"
#include "speech/pcaudio_library.h"

#include <bit>
#include <memory>
#include <stdexcept>

namespace {

struct DeviceCloser
{
    const PcaudioLibrary* pcaudio;
    bool opened = false;
    void operator()(audio_object* device) const
    {
        if (opened)
            pcaudio->close(device);
        pcaudio->destroy(device);
    }
};

} // namespace

SpeechDevice::SpeechDevice(std::string device_name)
    : device_name(std::move(device_name))
{ }

void SpeechDevice::prepare()
{
    PcaudioLibrary::loaded();
}

void SpeechDevice::play(const SpeechAudio& audio)
{
    const PcaudioLibrary& pcaudio = PcaudioLibrary::loaded();
    const std::string application(platform::APP_NAME);
    std::unique_ptr<audio_object, DeviceCloser> device(
        pcaudio.create_device(device_name.empty() ? nullptr : device_name.c_str(),
                              application.c_str(), "Spoken word"),
        DeviceCloser {&pcaudio});
    if (!device)
        throw std::runtime_error("No sound device is available");

    constexpr auto format = std::endian::native == std::endian::little ? AUDIO_OBJECT_FORMAT_S16LE
                                                                       : AUDIO_OBJECT_FORMAT_S16BE;
    if (const int error
        = pcaudio.open(device.get(), format, static_cast<uint32_t>(audio.sample_rate), 1)) {
        // The error text is asked of the device, which stays alive until the throw leaves this
        // scope.
        throw std::runtime_error(std::string("Cannot open the sound device: ")
                                 + pcaudio.error_text(device.get(), error));
    }
    // Set only after a successful open, so a device that failed to open is destroyed without being
    // closed.
    device.get_deleter().opened = true;

    // A size in bytes, not samples: 1000 samples give 2000.
    const auto bytes = audio.samples.size() * sizeof(audio.samples[0]);
    if (const int error = pcaudio.write(device.get(), audio.samples.data(), bytes)) {
        throw std::runtime_error(std::string("Cannot play on the sound device: ")
                                 + pcaudio.error_text(device.get(), error));
    }
    // Waits for buffered sound to finish; closing the device first could cut off the end of the
    // word.
    pcaudio.drain(device.get());
}
