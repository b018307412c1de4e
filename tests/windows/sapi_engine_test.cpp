/*
 * Runs the speech engine against the system's own speech service: listing voices, converting rates
 * and reporting failures. What depends on the installed voices is fixed only under Wine, so
 * under_wine() decides which checks apply and which tests are skipped. Failures are observed in
 * two places, as an exception straight from the engine and as log lines when a SpeechEngineSpeaker
 * runs it.
 */
#include "speech/sapi_engine.h"
#include "speech/speech.h"
#include "speech/speech_engine_speaker.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <stdexcept>
#include <thread>
#include <windows.h>

namespace {

// Wine's speech engine lists one voice, "Wine Default Voice", and implements none of the voice
// object's calls: each returns E_NOTIMPL. That is the one engine failure to be had here.
bool under_wine()
{
    // Wine's ntdll exports this function and Windows' does not. The module is loaded in every
    // process, so its handle is there without loading anything.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

} // namespace

TEST(SapiEngine, ListsTheVoiceTokensOnAnyThread)
{
    const auto voices = SapiEngine().voices();
    ASSERT_FALSE(voices.empty());
    for (const auto& voice : voices)
        EXPECT_FALSE(voice.empty());
    if (under_wine()) {
        EXPECT_EQ(voices, std::vector<std::string> {"Wine Default Voice"});
    }

    // A thread whose COM was started in the other apartment model, as a window's may be.
    std::vector<std::string> listed;
    // A new thread has no COM yet, so it can choose the other model. Joining at once makes it safe
    // to read the list afterwards.
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        listed = SapiEngine().voices();
        CoUninitialize();
    }).join();
    EXPECT_EQ(listed, voices);
}

TEST(SapiEngine, RateMultiplesBecomeTheNearestStep)
{
    // The cases fit 10 * log3(multiple), rounded and held within -10 to 10: 0.8 gives -2.03 and so
    // -2, 0.5 gives -6.3 and so -6, and 0.0 ends at the lower bound.
    const std::pair<double, long> cases[] = {
        {1.0, 0}, {0.8, -2}, {0.5, -6}, {3.0, 10}, {1.0 / 3, -10}, {10.0, 10}, {0.0, -10},
    };
    for (const auto& [multiple, step] : cases)
        EXPECT_EQ(SapiEngine::rate_step(multiple), step) << multiple;
}

TEST(SapiEngine, AVoiceNoLongerInstalledFailsWithItsName)
{
    SapiEngine engine;
    engine.set_voice("No Such Voice");
    engine.queue("Colour");
    try {
        // Only this call stands in the try block, so choosing the unknown voice and queueing text
        // must both pass without an exception.
        engine.run_and_wait();
        ADD_FAILURE() << "an unknown voice spoke";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The speech voice No Such Voice is not installed");
    }
}

TEST(SapiEngine, AFailingEngineIsLoggedAndTheNextRequestIsTaken)
{
    if (!under_wine())
        GTEST_SKIP() << "a working engine speaks instead of failing";
    LogCapture log;
    SpeechEngineSpeaker speaker([] { return std::make_unique<SapiEngine>(); });
    const std::string voice = SapiEngine().voices().front();
    // The second round proves that a failure leaves the speaker ready for more.
    for (int request = 0; request < 2; ++request) {
        speaker.say_in_thread("Colour", 0.5, voice, std::make_shared<SapiEngine>());
        speaker.wait_until_quiet();
        EXPECT_FALSE(speaker.is_speech_in_progress());
    }
    const std::string speaking = voice + " is speaking";
    const std::string failed = "Speech failed: Cannot choose the speech voice " + voice
        + ": Not implemented (0x80004001)";
    // Compares the whole log, so an extra or missing message fails as well.
    EXPECT_EQ(log.messages(), (std::vector<std::string> {speaking, failed, speaking, failed}));
}

TEST(SapiEngine, WindowsSpeechUsesOnlyEnglishVoices)
{
    if (!under_wine())
        GTEST_SKIP() << "the voices of a real installation are not known here";
    LogCapture log;
    speech::say("Colour", 0.5);
    // Wine's one voice must not count as English, so nothing else is logged.
    EXPECT_EQ(log.messages(), std::vector<std::string> {"No English speech voice is installed"});
}
