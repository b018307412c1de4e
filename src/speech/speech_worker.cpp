#include "speech/speech_worker.h"

#include <spdlog/spdlog.h>
#include <system_error>

SpeechWorker::~SpeechWorker()
{
    wait();
}

bool SpeechWorker::start(std::function<void()> job)
{
    if (in_progress.exchange(true))
        return false;
    // The previous job has cleared the mark, so this join returns at once.
    wait();
    try {
        thread = std::thread([this, job = std::move(job)]() mutable {
            run(std::move(job));
            in_progress = false;
        });
    } catch (const std::system_error& error) {
        in_progress = false;
        spdlog::error("Speech failed: {}", error.what());
        return false;
    }
    return true;
}

void SpeechWorker::run(std::function<void()> job)
{
    // The job, and whatever it holds, is gone before the mark clears, so the next request
    // finds nothing of this one still in use.
    try {
        job();
    } catch (const std::exception& error) {
        spdlog::error("Speech failed: {}", error.what());
    } catch (...) {
        // Anything escaping a thread's function ends the program.
        spdlog::error("Speech failed: an unknown error");
    }
}

void SpeechWorker::wait()
{
    if (thread.joinable())
        thread.join();
}
