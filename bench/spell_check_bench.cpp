#include "core/spell_checker.h"
#include "full_size_resources.h"

#include <benchmark/benchmark.h>

namespace {

// The last of three learners with full word lists in one save file, as a family sharing the
// program would have, and the low-priority words in turn: each is new to the vocabulary once.
struct SharedSaveFile
{
    SharedSaveFile()
    {
        User(bench_save_file(), "Other one", false, "fox.png");
        User(bench_save_file(), "Other two", false, "fox.png");
        user = std::make_shared<User>(bench_save_file(), "Bench", false, "fox.png");
    }

    WordRecord next_word()
    {
        const WordStore& words = user->dictionaries->low_priority_words.data;
        return words.record(words.at(next++ % words.size()).word);
    }

    std::shared_ptr<User> user;
    std::size_t next = 0;
};

SharedSaveFile& shared_save_file()
{
    static SharedSaveFile file;
    return file;
}

// A correct answer: the word moves into the vocabulary, the learner's counter rises, one save.
void BM_spell_check(benchmark::State& state)
{
    SharedSaveFile& file = shared_save_file();
    SpellChecker checker(file.user);
    Session session;
    for (auto _ : state) {
        state.PauseTiming();
        const WordRecord record = file.next_word();
        state.ResumeTiming();
        benchmark::DoNotOptimize(checker.spell_check(record, record.word, session));
    }
}

// The save alone, after the same change, for comparison.
void BM_save_progress(benchmark::State& state)
{
    SharedSaveFile& file = shared_save_file();
    Dictionaries& stores = *file.user->dictionaries;
    for (auto _ : state) {
        state.PauseTiming();
        const WordRecord record = file.next_word();
        record.entry->set_times_to_spell(3);
        stores.vocabulary.set(record.word, record.entry);
        ++file.user->attempts_correct;
        state.ResumeTiming();
        file.user->save_progress();
    }
}

BENCHMARK(BM_spell_check)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_save_progress)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks_with_full_size_resources(argc, argv);
}
