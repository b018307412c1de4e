#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Hunspell's suggestions for many words, on worker threads: a suggestion takes tens of
// milliseconds, so a long list is worked through in parallel while the event thread goes on.
// Each worker loads a British dictionary of its own (a Hunspell object is not safe to share),
// from the folders check_spelling searches as they are when the suggester is made. Workers start
// with the first request.
class SpellingSuggester
{
public:
    // Runs on a worker with the first British suggestion in lower case (as check_spelling gives
    // it), or nothing: none found, or the worker's dictionary could not be loaded (logged).
    using Answer = std::function<void(std::optional<std::string> suggestion)>;

    explicit SpellingSuggester(std::size_t workers = default_workers());
    // Drops the requests not started and waits for the running ones, whose answers still run.
    ~SpellingSuggester();
    SpellingSuggester(const SpellingSuggester&) = delete;
    SpellingSuggester& operator=(const SpellingSuggester&) = delete;

    void suggest(std::string word, Answer answer);
    // Drops every request not started yet; running ones still answer.
    void cancel();

    // Up to three, fewer on a machine with fewer cores: each holds a dictionary of about 11 MiB.
    static std::size_t default_workers();

private:
    struct Request
    {
        std::string word;
        Answer answer;
    };

    void work();

    std::vector<std::filesystem::path> folders;
    std::size_t worker_count;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Request> requests;
    bool stopping = false;
    std::vector<std::thread> workers;
};
