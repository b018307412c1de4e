/*
 * Tests how words are handed to a speech engine on a worker thread, with a fake engine in place of
 * a real one. For each request it accepts, the speaker obtains an engine from a factory, draws an
 * English voice and has the word spoken in the background. The fake writes the calls it gets into
 * a list kept by the fixture, one list per engine, and blocks on a gate, so a test decides when
 * speaking may end. The lists are compared only after wait_until_quiet, because speaking still
 * adds to them until then. The last tests cover the choice of voice and jobs that throw.
 */
#include "speech/speech_engine_speaker.h"
#include "speech/speech_worker.h"
#include "support/log_capture.h"

#include <deque>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// Only the first identifier contains "EN" in upper case, so the random draw has a single candidate
// and the expected voice does not depend on the seed.
const std::vector<std::string> INSTALLED_VOICES
    = {"TTS_MS_EN-US_ZIRA_11.0", "TTS_MS_DE-DE_HEDDA_11.0", "voice_en-gb_lower_case"};
const std::string ENGLISH_VOICE = "TTS_MS_EN-US_ZIRA_11.0";
constexpr double DEFAULT_RATE = 200;

// Records what is asked of it; speaking blocks until the test opens the gate.
class FakeEngine : public SpeechEngine
{
public:
    // The call list and the listing counter are held by reference and belong to the fixture, so
    // they can be read after the engine is gone. The gate is a copy of the shared future, one for
    // each engine.
    FakeEngine(std::vector<std::string>& calls, std::shared_future<void> gate, bool fails,
               int& voice_listings)
        : calls(calls)
        , gate(std::move(gate))
        , fails(fails)
        , voice_listings(voice_listings)
    { }

    std::vector<std::string> voices() const override
    {
        ++voice_listings;
        return INSTALLED_VOICES;
    }
    double rate() const override { return current_rate; }
    void set_rate(double rate) override
    {
        current_rate = rate;
        calls.push_back("rate " + std::to_string(rate));
    }
    void set_voice(const std::string& identifier) override
    {
        calls.push_back("voice " + identifier);
    }
    void set_volume(double volume) override { calls.push_back("volume " + std::to_string(volume)); }
    void queue(const std::string& text) override { calls.push_back("queue " + text); }
    // Returns at once when the gate is already open. A failing engine throws before it records
    // "spoken", so its list ends with the queued word.
    void run_and_wait() override
    {
        gate.wait();
        if (fails)
            throw std::runtime_error("the engine went away");
        calls.push_back("spoken");
    }

private:
    std::vector<std::string>& calls;
    std::shared_future<void> gate;
    bool fails;
    int& voice_listings;
    // Changed by set_rate, so an engine used twice would show it: 0.8 of 200 is 160, and a second
    // request on the same engine would set 128.
    double current_rate = DEFAULT_RATE;
};

class SpeechEngineSpeakerTest : public ::testing::Test
{
protected:
    // The factory captures the fixture, so the speaker must not outlive the test that made it.
    SpeechEngineSpeaker make_speaker(bool first_engine_fails = false)
    {
        return SpeechEngineSpeaker(
            [this, first_engine_fails]() -> std::unique_ptr<SpeechEngine> {
                auto& calls = calls_by_engine.emplace_back();
                // The new list is already in the deque here, so a size of 1 means the first
                // engine; the ones after it succeed.
                const bool fails = first_engine_fails && calls_by_engine.size() == 1;
                return std::make_unique<FakeEngine>(calls, gate, fails, voice_listings);
            },
            RandomEngine(5));
    }

    // The whole record of one word spoken at the usual rate, in the order the calls must come. The
    // volume is given as std::to_string prints it, with six decimals: 0.5 is "0.500000".
    std::vector<std::string> utterance(const std::string& word, const std::string& volume) const
    {
        return {"voice " + ENGLISH_VOICE, "volume " + volume, "rate 160.000000", "queue " + word,
                "spoken"};
    }

    LogCapture log;
    std::promise<void> open_gate;
    // Shared, so that several engines can wait on it. Once opened it stays open, and later
    // requests in the same test do not block.
    std::shared_future<void> gate = open_gate.get_future().share();
    // One entry per engine obtained, in order; a deque keeps earlier entries in place.
    std::deque<std::vector<std::string>> calls_by_engine;
    // Written by the caller's thread only: the worker never lists voices.
    int voice_listings = 0;
};

} // namespace

TEST_F(SpeechEngineSpeakerTest, RequestWhileSpeakingIsDroppedWithoutALogLine)
{
    auto speaker = make_speaker();
    speaker.say("Colour", 0.5);
    // The gate is still closed, so the worker cannot have finished and this does not depend on
    // timing.
    EXPECT_TRUE(speaker.is_speech_in_progress());
    EXPECT_EQ(log.messages(), std::vector<std::string> {ENGLISH_VOICE + " is speaking"});

    speaker.say("Ice Cream", 1.0);
    EXPECT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(calls_by_engine.size(), 1u) << "a request while speaking gets no engine of its own";
    EXPECT_EQ(voice_listings, 1) << "nor does it call the engine the worker is speaking with";

    open_gate.set_value();
    speaker.wait_until_quiet();
    EXPECT_FALSE(speaker.is_speech_in_progress());
    EXPECT_EQ(calls_by_engine[0], utterance("Colour", "0.500000"));

    // The next request gets a fresh engine, so the rate factor is applied to the default rate
    // again rather than compounding.
    speaker.say("O'Neil", 0.25);
    speaker.wait_until_quiet();
    ASSERT_EQ(calls_by_engine.size(), 2u);
    EXPECT_EQ(calls_by_engine[1], utterance("O'Neil", "0.250000"));
    // One line for each of the two words spoken and none for the dropped request.
    EXPECT_EQ(log.messages().size(), 2u);
}

TEST_F(SpeechEngineSpeakerTest, ASlowRequestSpeaksAtThatShareOfTheUsualRate)
{
    open_gate.set_value();
    auto speaker = make_speaker();
    speaker.say("Colour", 0.5, speech::SLOW_RATE);
    speaker.wait_until_quiet();
    speaker.say("Colour", 0.5);
    speaker.wait_until_quiet();
    ASSERT_EQ(calls_by_engine.size(), 2u);
    // 0.8 of the default rate as always, and 0.6 of that: the slow rate does not stay behind.
    EXPECT_EQ(calls_by_engine[0][2], "rate 96.000000");
    EXPECT_EQ(calls_by_engine[1], utterance("Colour", "0.500000"));
}

TEST_F(SpeechEngineSpeakerTest, FailedUtteranceClearsTheBusyMark)
{
    open_gate.set_value();
    auto speaker = make_speaker(true);
    speaker.say("Colour", 0.5);
    speaker.wait_until_quiet();
    EXPECT_FALSE(speaker.is_speech_in_progress());

    speaker.say("Colour", 0.5);
    speaker.wait_until_quiet();
    const std::string speaking = ENGLISH_VOICE + " is speaking";
    // The third line shows that the second request was accepted after the failure; a speaker still
    // marked busy would have dropped it without a line.
    EXPECT_EQ(
        log.messages(),
        (std::vector<std::string> {speaking, "Speech failed: the engine went away", speaking}));
    EXPECT_EQ(calls_by_engine.back(), utterance("Colour", "0.500000"));
}

TEST(SpeechEngineSpeaker, VoiceIsDrawnAmongIdentifiersContainingUpperCaseEn)
{
    class VoicesOnly : public SpeechEngine
    {
    public:
        explicit VoicesOnly(std::vector<std::string> ids)
            : ids(std::move(ids))
        { }
        std::vector<std::string> voices() const override { return ids; }
        double rate() const override { return DEFAULT_RATE; }
        void set_rate(double) override { }
        void set_voice(const std::string&) override { }
        void set_volume(double) override { }
        void queue(const std::string&) override { }
        void run_and_wait() override { ADD_FAILURE() << "nothing should be spoken"; }

    private:
        std::vector<std::string> ids;
    };

    // The factory yields no engine because none is needed: the voice is drawn from the engine
    // passed in below, and this speaker is never asked to speak.
    SpeechEngineSpeaker speaker([] { return std::unique_ptr<SpeechEngine>(); }, RandomEngine(9));
    const VoicesOnly mixed({"A_EN-GB", "B_de-DE", "C_en-us", "D_EN-US", "E_Een"});
    std::set<std::string> drawn;
    // Over 200 draws both candidates are practically certain to turn up, while a draw that found
    // no voice would add "none" to the set and fail the comparison.
    for (int draw = 0; draw < 200; ++draw)
        drawn.insert(speaker.get_random_win_voice(mixed).value_or("none"));
    EXPECT_EQ(drawn, (std::set<std::string> {"A_EN-GB", "D_EN-US"}));

    LogCapture log;
    SpeechEngineSpeaker without_english(
        [] { return std::make_unique<VoicesOnly>(std::vector<std::string> {"B_de-DE"}); });
    without_english.say("Colour", 0.5);
    EXPECT_FALSE(without_english.is_speech_in_progress());
    EXPECT_EQ(log.messages(), std::vector<std::string> {"No English speech voice is installed"});
}

TEST(SpeechWorker, AnythingAJobThrowsIsLoggedAndTheNextJobRuns)
{
    LogCapture log;
    SpeechWorker worker;
    // The second job throws an int, which has no message to read and would slip past a handler for
    // std::exception alone.
    const std::function<void()> failing_jobs[] = {
        [] { throw std::runtime_error("the engine went away"); },
        [] { throw 42; },
    };
    for (const auto& job : failing_jobs) {
        // In the second round this also shows that the worker takes a new job after the previous
        // one threw.
        ASSERT_TRUE(worker.start(job));
        worker.wait();
        EXPECT_FALSE(worker.is_speech_in_progress());
    }
    EXPECT_EQ(log.messages(),
              (std::vector<std::string> {"Speech failed: the engine went away",
                                         "Speech failed: an unknown error"}));
}
