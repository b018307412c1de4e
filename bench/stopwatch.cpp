/*
 * Start and stop bracket one step, whose milliseconds join the samples that report reduces to a
 * median.
 */
#include "stopwatch.h"

#include <algorithm>

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // An even count gives the upper middle: 1, 2, 3, 4 gives 3.
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

void Stopwatch::start()
{
    began = std::chrono::steady_clock::now();
}

double Stopwatch::stop(benchmark::State& state)
{
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The library expects seconds here, not milliseconds.
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e3);
    return seconds * 1e3;
}

void Stopwatch::report(benchmark::State& state) const
{
    state.counters["median_ms"] = median_ms();
}
