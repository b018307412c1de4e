#include "speech/speech_synthesiser.h"

#include "speech/espeak_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

std::mutex espeak_mutex;
int espeak_sample_rate = 0;

// espeak-ng's own loudness scale runs to 200, but above 100 its samples clip.
constexpr int FULL_VOLUME = 100;

int collect_samples(short* samples, int count, espeak_EVENT* events)
{
    if (samples != nullptr && count > 0) {
        auto& audio = *static_cast<SpeechAudio*>(events->user_data);
        audio.samples.insert(audio.samples.end(), samples, samples + count);
    }
    return 0;
}

// Call with espeak_mutex held.
const EspeakLibrary& start_espeak()
{
    const EspeakLibrary& espeak = EspeakLibrary::loaded();
    if (espeak_sample_rate > 0)
        return espeak;
    // Without the flag a missing voice data folder makes the library end the whole program.
    const int rate
        = espeak.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        throw std::runtime_error(
            "The speech synthesiser could not start: its voice data cannot be read");
    espeak.set_synth_callback(collect_samples);
    espeak_sample_rate = rate;
    return espeak;
}

// A voice's languages are packed as (priority byte, name, NUL) entries ending in an empty name.
bool speaks_english(const espeak_VOICE& voice)
{
    for (const char* entry = voice.languages; entry[0] != 0 && entry[1] != 0;
         entry += std::strlen(entry + 1) + 2) {
        const std::string_view language(entry + 1);
        if (language == "en" || language.starts_with("en-"))
            return true;
    }
    return false;
}

} // namespace

std::vector<SpeechSynthesiser::Voice> SpeechSynthesiser::english_voices()
{
    std::lock_guard lock(espeak_mutex);
    const EspeakLibrary& espeak = start_espeak();
    // Listing opens every voice file of the installation (some 360), which would cost most of
    // the time before the first samples; the installed voices do not change while we run.
    static std::optional<std::vector<Voice>> listed;
    if (!listed) {
        std::vector<Voice> voices;
        for (const espeak_VOICE** voice = espeak.list_voices(nullptr); *voice != nullptr; ++voice) {
            // MBROLA voices need a separate synthesiser that is rarely installed.
            if (speaks_english(**voice)
                && !std::string_view((*voice)->identifier).starts_with("mb/"))
                voices.push_back({(*voice)->identifier, (*voice)->name});
        }
        listed = std::move(voices);
    }
    return *listed;
}

SpeechAudio SpeechSynthesiser::synthesise(const std::string& word, double volume,
                                          const std::string& voice_identifier, double rate)
{
    std::lock_guard lock(espeak_mutex);
    const EspeakLibrary& espeak = start_espeak();
    if (espeak.set_voice_by_name(voice_identifier.c_str()) != EE_OK)
        throw std::runtime_error("Unknown speech voice " + voice_identifier);
    const int loudness = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * FULL_VOLUME));
    espeak.set_parameter(espeakVOLUME, loudness, 0);
    // Set on every call: espeak-ng keeps the last rate for the next word.
    const auto words_per_minute = std::lround(espeakRATE_NORMAL * rate);
    espeak.set_parameter(espeakRATE,
                         static_cast<int>(std::clamp<long>(words_per_minute, espeakRATE_MINIMUM,
                                                           espeakRATE_MAXIMUM)),
                         0);

    SpeechAudio audio {espeak_sample_rate, {}};
    // Plain text: no markup and no phoneme brackets are interpreted.
    const espeak_ERROR result = espeak.synth(word.c_str(), word.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &audio);
    if (result != EE_OK || espeak.synchronize() != EE_OK)
        throw std::runtime_error("Could not synthesise \"" + word + "\"");
    return audio;
}
