#include "speech/speech_device.h"

#include "platform/app_name.h"

#include <bit>
#include <memory>
#include <pcaudiolib/audio.h>
#include <stdexcept>

namespace {

struct DeviceCloser
{
    bool opened = false;
    void operator()(audio_object* device) const
    {
        if (opened)
            audio_object_close(device);
        audio_object_destroy(device);
    }
};

} // namespace

SpeechDevice::SpeechDevice(std::string device_name)
    : device_name(std::move(device_name))
{ }

void SpeechDevice::play(const SpeechAudio& audio)
{
    const std::string application(platform::APP_NAME);
    std::unique_ptr<audio_object, DeviceCloser> device(create_audio_device_object(
        device_name.empty() ? nullptr : device_name.c_str(), application.c_str(), "Spoken word"));
    if (!device)
        throw std::runtime_error("No sound device is available");

    constexpr auto format = std::endian::native == std::endian::little ? AUDIO_OBJECT_FORMAT_S16LE
                                                                       : AUDIO_OBJECT_FORMAT_S16BE;
    if (const int error
        = audio_object_open(device.get(), format, static_cast<uint32_t>(audio.sample_rate), 1)) {
        throw std::runtime_error(std::string("Cannot open the sound device: ")
                                 + audio_object_strerror(device.get(), error));
    }
    device.get_deleter().opened = true;

    const auto bytes = audio.samples.size() * sizeof(audio.samples[0]);
    if (const int error = audio_object_write(device.get(), audio.samples.data(), bytes)) {
        throw std::runtime_error(std::string("Cannot play on the sound device: ")
                                 + audio_object_strerror(device.get(), error));
    }
    audio_object_drain(device.get());
}
