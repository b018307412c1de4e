#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Runs one utterance at a time on its own thread. A request that arrives while one is still
// being spoken is dropped, not queued, so a learner pressing play repeatedly never builds up a
// backlog. Start and wait are called from the owner's thread only.
class SpeechWorker
{
public:
    SpeechWorker() = default;
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    // True from an accepted start until that job has ended, also when it failed.
    bool is_speech_in_progress() const { return in_progress.load(); }

    // Starts the job on a new thread unless one is in progress; returns whether it started.
    // Anything a job throws is logged as an error and ends the job.
    bool start(std::function<void()> job);

    // Returns once the current job, if any, has ended.
    void wait();

private:
    static void run(std::function<void()> job);

    std::atomic<bool> in_progress {false};
    std::thread thread;
};
