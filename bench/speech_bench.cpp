#include "speech/speech_synth_speaker.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::array<std::string, 3> WORDS = {"Colour", "Ice Cream", "Mother-In-Law"};

// Notes when the synthesised samples arrive and plays nothing, so no sound device is needed.
class TimedOutput : public SpeechOutput
{
public:
    void play(const SpeechAudio&) override { samples_ready = Clock::now(); }
    Clock::time_point samples_ready;
};

double seconds_between(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

bool espeak_is_mapped()
{
    std::stringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str().find("/libespeak-ng.so") != std::string::npos;
}

// The first word of the process. Prepared (argument 1), the speaker has loaded and started the
// synthesiser beforehand, as the program does once its first page is idle, and only the word
// is timed; unprepared (0), the word also loads and starts it, as a press of play before that
// has finished does. Either holds only as the process's first speech, so the other one is
// skipped: run it with --benchmark_filter=ColdStart/prepared:0.
void BM_FirstSamplesReadyColdStart(benchmark::State& state)
{
    if (espeak_is_mapped()) {
        state.SkipWithError("the synthesiser is already loaded in this process");
        return;
    }
    auto output = std::make_unique<TimedOutput>();
    TimedOutput& timed = *output;
    SpeechSynthSpeaker speaker(std::move(output));
    if (state.range(0) == 1) {
        speaker.prepare();
        speaker.wait_until_quiet();
    }
    for (auto _ : state) {
        const auto requested = Clock::now();
        speaker.say(WORDS[0], 0.5);
        speaker.wait_until_quiet();
        state.SetIterationTime(seconds_between(requested, timed.samples_ready));
    }
}
BENCHMARK(BM_FirstSamplesReadyColdStart)
    ->ArgName("prepared")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

void BM_SayReturnsToCaller(benchmark::State& state)
{
    SpeechSynthSpeaker speaker(std::make_unique<TimedOutput>());
    std::size_t request = 0;
    for (auto _ : state) {
        const auto requested = Clock::now();
        speaker.say(WORDS[request++ % WORDS.size()], 0.5);
        state.SetIterationTime(seconds_between(requested, Clock::now()));
        speaker.wait_until_quiet();
    }
}
// Each request is measured only until say returns, but the word is still synthesised before
// the next one, so a fixed count keeps the run short.
BENCHMARK(BM_SayReturnsToCaller)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_FirstSamplesReady(benchmark::State& state)
{
    auto output = std::make_unique<TimedOutput>();
    TimedOutput& timed = *output;
    SpeechSynthSpeaker speaker(std::move(output));
    std::size_t request = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto requested = Clock::now();
        speaker.say(WORDS[request++ % WORDS.size()], 0.5);
        speaker.wait_until_quiet();
        const double elapsed = seconds_between(requested, timed.samples_ready);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_FirstSamplesReady)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Log lines are formatted as in the program but go nowhere, so the console shows the table.
int main(int argc, char** argv)
{
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
