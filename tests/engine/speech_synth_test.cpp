/*
 * Checks speech synthesis at two levels: the synthesiser that turns a word into samples, and the
 * speaker that runs it in the background and hands the result to an output. The synthesiser tests
 * judge the samples by loudness and length, since the sound itself cannot be compared exactly. The
 * speaker tests replace the output with one that the test can hold back, or use a real device that
 * cannot be opened, and then read the log. Because a request returns before the word is spoken,
 * they call wait_until_quiet before looking at results.
 */
#include "speech/speech_device.h"
#include "speech/speech_synth_speaker.h"
#include "speech/speech_synthesiser.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>

namespace {

// The root mean square of the samples, which grows in step with the volume: 3 and -4 give the root
// of 25 / 2, about 3.5. Dividing by at least 1 gives 0 for audio without samples instead of
// dividing by zero.
double loudness(const SpeechAudio& audio)
{
    double sum_of_squares = 0;
    for (const auto sample : audio.samples)
        sum_of_squares += double(sample) * sample;
    return std::sqrt(sum_of_squares / std::max<std::size_t>(audio.samples.size(), 1));
}

std::vector<std::string> speaking_lines(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& message : log.messages()) {
        if (message.ends_with(" is speaking"))
            lines.push_back(message);
    }
    return lines;
}

// Keeps what it is given; playing blocks until the test opens the gate.
class HeldOutput : public SpeechOutput
{
public:
    explicit HeldOutput(std::shared_future<void> gate)
        : gate(std::move(gate))
    { }
    void play(const SpeechAudio& audio) override
    {
        // The future is shared and stays ready once the gate is open, so later plays pass straight
        // through.
        gate.wait();
        played.push_back(audio);
    }
    std::vector<SpeechAudio> played;

private:
    std::shared_future<void> gate;
};

} // namespace

TEST(SpeechSynthesiser, ListsOnlyEnglishVoicesAndEachOneSpeaks)
{
    SpeechSynthesiser synthesiser;
    const auto voices = synthesiser.english_voices();
    ASSERT_FALSE(voices.empty());
    for (const auto& voice : voices) {
        EXPECT_GT(loudness(synthesiser.synthesise("Colour", 0.5, voice.identifier)), 0.0)
            << voice.identifier;
        // Keeps what follows the last slash: "a/en-US" becomes "en-US". Without a slash rfind
        // gives npos, and npos + 1 wraps to 0, so the whole identifier stays.
        std::string file = voice.identifier.substr(voice.identifier.rfind('/') + 1);
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The hyphen matters: "en-us" passes, while a longer name that merely begins with "en"
        // does not.
        EXPECT_TRUE(file == "en" || file.starts_with("en-")) << voice.identifier;
        EXPECT_FALSE(voice.name.empty()) << voice.identifier;
    }
}

TEST(SpeechSynthesiser, VolumeScalesTheSamplesLinearly)
{
    SpeechSynthesiser synthesiser;
    const auto voice = synthesiser.english_voices().front().identifier;
    const auto silent = synthesiser.synthesise("Colour", 0.0, voice);
    const auto half = synthesiser.synthesise("Colour", 0.5, voice);
    const auto full = synthesiser.synthesise("Colour", 1.0, voice);

    EXPECT_GT(half.sample_rate, 0);
    ASSERT_FALSE(silent.samples.empty());
    EXPECT_TRUE(std::all_of(silent.samples.begin(), silent.samples.end(),
                            [](std::int16_t sample) { return sample == 0; }));
    EXPECT_GT(loudness(half), 500.0);
    // Twice the volume doubles each sample and with it the root mean square; the margin leaves
    // room for rounding and for small differences between two runs.
    EXPECT_NEAR(loudness(full) / loudness(half), 2.0, 0.2);
}

TEST(SpeechSynthesiser, TheSlowRateLengthensTheWordAndDoesNotStay)
{
    SpeechSynthesiser synthesiser;
    const auto voice = synthesiser.english_voices().front().identifier;
    const auto normal = synthesiser.synthesise("Necessary", 0.5, voice);
    const auto slow = synthesiser.synthesise("Necessary", 0.5, voice, speech::SLOW_RATE);
    const auto normal_again = synthesiser.synthesise("Necessary", 0.5, voice);
    // Sample counts stand for duration here, so a ratio of 1.5 means that the slow word lasts half
    // as long again.
    const double ratio = double(slow.samples.size()) / double(normal.samples.size());
    EXPECT_GT(ratio, 1.3);
    EXPECT_LT(ratio, 2.0);
    // The same length again, within the few samples espeak-ng varies by.
    EXPECT_NEAR(double(normal_again.samples.size()) / double(normal.samples.size()), 1.0, 0.05);
}

TEST(SpeechSynthSpeaker, CallerDoesNotWaitAndRequestsWhileSpeakingAreDropped)
{
    LogCapture log;
    std::promise<void> open_gate;
    auto output = std::make_unique<HeldOutput>(open_gate.get_future().share());
    // Taken before the move, because the speaker owns the output afterwards; the reference holds
    // only while the speaker lives.
    HeldOutput& held = *output;
    SpeechSynthSpeaker speaker(std::move(output), RandomEngine(2));

    speaker.say("Colour", 0.5);
    EXPECT_TRUE(speaker.is_speech_in_progress());
    // The gate is still shut, so the first word cannot have finished and this request has to be
    // dropped. Opening the gate any earlier would leave the outcome to timing.
    speaker.say("Ice Cream", 0.5);
    open_gate.set_value();
    speaker.wait_until_quiet();
    EXPECT_FALSE(speaker.is_speech_in_progress());
    // The list is filled while the caller goes on, so it is read only after wait_until_quiet.
    ASSERT_EQ(held.played.size(), 1u);
    EXPECT_GT(loudness(held.played[0]), 0.0);

    // Once the word has been spoken the next request is accepted.
    speaker.say("O'Neil", 0.5);
    speaker.wait_until_quiet();
    EXPECT_EQ(held.played.size(), 2u);

    const auto lines = speaking_lines(log);
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> expected_lines;
    for (const auto& voice : SpeechSynthesiser().english_voices())
        expected_lines.push_back(voice.name + " is speaking");
    for (const auto& line : lines)
        EXPECT_NE(std::find(expected_lines.begin(), expected_lines.end(), line),
                  expected_lines.end())
            << line;
}

TEST(SpeechSynthSpeaker, MissingSoundDeviceIsLoggedAndLaterRequestsStillRun)
{
    LogCapture log;
    SpeechSynthSpeaker speaker(std::make_unique<SpeechDevice>("quillby-test-no-such-device"));
    for (int request = 0; request < 2; ++request) {
        speaker.say("Colour", 0.5);
        speaker.wait_until_quiet();
        EXPECT_FALSE(speaker.is_speech_in_progress());
    }
    const auto messages = log.messages();
    ASSERT_EQ(messages.size(), 4u);
    // Each request logs two lines, the voice line at 0 and 2 and the failure at 1 and 3.
    for (int line : {1, 3})
        EXPECT_TRUE(messages[line].starts_with("Speech failed: Cannot open the sound device: "))
            << messages[line];
    EXPECT_EQ(speaking_lines(log).size(), 2u);
}

// Without voice data (the data folder named by ESPEAK_DATA_PATH empty) the synthesiser cannot
// start: each request is logged and dropped, and the program goes on in silence. The library
// starts once per process, so this runs in a fresh process of its own.
TEST(SpeechSynthSpeaker, WithoutVoiceDataRequestsAreLoggedAndTheProgramGoesOn)
{
    // This style starts the test binary anew for the child instead of only forking, so nothing
    // that earlier tests did to the library is carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempHome home; // an empty folder
    EXPECT_EXIT(
        {
            setenv("ESPEAK_DATA_PATH", home.path().c_str(), 1);
            LogCapture log;
            {
                SpeechSynthSpeaker speaker(std::make_unique<SpeechDevice>());
                for (int request = 0; request < 2; ++request) {
                    speaker.say("Colour", 0.5);
                    // Lets the first request fail completely. A second one sent while the first
                    // was in progress could be dropped, and the count would stay below 2.
                    speaker.wait_until_quiet();
                }
            }
            std::size_t failures = 0;
            for (const std::string& message : log.messages())
                failures += message.starts_with(
                    "Speech failed: The speech synthesiser could not start: its voice data");
            std::fprintf(stderr, "failures logged: %zu\n", failures);
            std::exit(failures == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "failures logged: 2");
}
