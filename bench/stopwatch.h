#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

// The middle of the samples; 0 without any.
double median(std::vector<double> samples);

// Times one step by hand, so work done between steps (typing, the clock) is not counted. Each
// step is an iteration's time and a sample of the median.
class Stopwatch
{
public:
    void start();
    // Returns the step's milliseconds.
    double stop(benchmark::State& state);
    // The median step as the counter "median_ms".
    void report(benchmark::State& state) const;
    double median_ms() const { return median(samples); }

private:
    std::chrono::steady_clock::time_point began;
    std::vector<double> samples;
};
