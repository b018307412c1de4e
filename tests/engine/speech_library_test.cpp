#include "speech/espeak_library.h"
#include "speech/pcaudio_library.h"
#include "speech/speech_device.h"
#include "speech/speech_synth_speaker.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string failure_of(const std::function<void()>& load)
{
    try {
        load();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

bool is_mapped(const std::string& library)
{
    std::stringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str().find("/" + library) != std::string::npos;
}

// Counts the words played; the count is read once the speaker's threads have been joined.
class CountsPlays : public SpeechOutput
{
public:
    explicit CountsPlays(int& plays)
        : plays(plays)
    { }
    void play(const SpeechAudio&) override { ++plays; }

private:
    int& plays;
};

} // namespace

TEST(SpeechLibraries, AMissingLibraryOrFunctionIsNamed)
{
    const std::string absent = "libquillby-test-absent.so.1";
    const struct
    {
        std::function<void()> load;
        std::string starts_with;
    } cases[] = {
        {[&] { EspeakLibrary {absent}; }, "Cannot load the library " + absent + ": "},
        {[&] { PcaudioLibrary {absent}; }, "Cannot load the library " + absent + ": "},
        // A library that is there but is not the one the functions are looked for in.
        {[] { EspeakLibrary {PcaudioLibrary::NAME}; },
         std::string("The library ") + PcaudioLibrary::NAME + " has no function espeak_"},
    };
    for (const auto& example : cases) {
        const std::string failure = failure_of(example.load);
        EXPECT_TRUE(failure.starts_with(example.starts_with)) << failure;
    }
    EXPECT_EQ(failure_of([] { EspeakLibrary::loaded(); }), "");
    EXPECT_EQ(failure_of([] { PcaudioLibrary::loaded(); }), "");
}

// Nothing of speech is loaded at start: the synthesiser and the sound libraries are loaded
// when the speaker is prepared (the window does that once its first page is idle), and a word
// asked for while a preparation runs waits for it instead of being dropped as a busy request.
// Run in a fresh process, since the other tests of this program speak.
TEST(SpeechLibraries, PreparingLoadsTheLibrariesAndAWordAskedMeanwhileIsSpoken)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = is_mapped(EspeakLibrary::NAME) || is_mapped(PcaudioLibrary::NAME);
            SpeechDevice().prepare();
            int plays = 0;
            bool prepared = false;
            {
                SpeechSynthSpeaker speaker(std::make_unique<CountsPlays>(plays));
                speaker.prepare();
                speaker.wait_until_quiet();
                prepared = is_mapped(EspeakLibrary::NAME) && is_mapped(PcaudioLibrary::NAME);
                speaker.prepare();
                speaker.say("Colour", 0.5);
                speaker.wait_until_quiet();
            }
            std::fprintf(stderr, "loaded before: %d, after preparing: %d, words played: %d\n",
                         before, prepared, plays);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "loaded before: 0, after preparing: 1, words played: 1");
}
