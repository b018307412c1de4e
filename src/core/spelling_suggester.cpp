/*
 * Queues words and has worker threads answer them through callbacks. suggest() adds a request and,
 * if needed, a thread; work() takes requests from the front until the destructor sets `stopping`.
 * The queue, the flag and the list of threads change only under `lock`.
 */
#include "core/spelling_suggester.h"

#include "core/check_spelling.h"
#include "core/hunspell_loading.h"

#include <algorithm>
#include <spdlog/spdlog.h>

SpellingSuggester::SpellingSuggester(std::size_t workers)
    : folders(spelling_dictionary_folders())
    , worker_count(std::max<std::size_t>(workers, 1))
{ }

SpellingSuggester::~SpellingSuggester()
{
    {
        const std::scoped_lock held(lock);
        stopping = true;
        requests.clear();
    }
    wake.notify_all();
    // A std::thread still joinable when destroyed ends the program, so each is joined first.
    for (std::thread& worker : workers)
        worker.join();
}

std::size_t SpellingSuggester::default_workers()
{
    // The count may be reported as 0 when unknown; 0 and 1 both give one worker, 4 cores give
    // three.
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
}

void SpellingSuggester::suggest(std::string word, Answer answer)
{
    {
        const std::scoped_lock held(lock);
        requests.push_back({std::move(word), std::move(answer)});
        // Compared with the waiting requests, so a second thread starts only once two are queued
        // together.
        if (workers.size() < std::min(worker_count, requests.size()))
            workers.emplace_back([this] { work(); });
    }
    wake.notify_one();
}

void SpellingSuggester::cancel()
{
    const std::scoped_lock held(lock);
    requests.clear();
}

void SpellingSuggester::work()
{
    HunspellDictionary british;
    try {
        british = load_spelling_dictionary("en_GB", folders);
    } catch (const std::exception& error) {
        // The worker carries on without a dictionary, so that requests still get an answer, an
        // empty one.
        spdlog::error("A spelling suggester could not load its dictionary: {}", error.what());
    }
    while (true) {
        Request request;
        {
            std::unique_lock held(lock);
            wake.wait(held, [this] { return stopping || !requests.empty(); });
            if (stopping)
                return;
            request = std::move(requests.front());
            requests.pop_front();
        }
        // Called with the lock released, so an answer may itself call suggest() or cancel().
        request.answer(british ? first_suggestion(*british, request.word) : std::nullopt);
    }
}
