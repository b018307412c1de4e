#include "core/word_generator.h"
#include "full_size_resources.h"

#include <benchmark/benchmark.h>

namespace {

// A learner with both full word lists, strict mode on and a vocabulary of 200 practised words,
// so every source is a candidate. Each call makes a new one, under a name of its own.
std::shared_ptr<User> practised_learner(const std::string& name)
{
    auto user = std::make_shared<User>(bench_save_file(), name, true, "fox.png");
    Dictionaries& stores = *user->dictionaries;
    for (std::size_t i = 0; i < 200; ++i) {
        const WordStore::Item& item = stores.low_priority_words.data.at(i * 7);
        item.entry->set_times_to_spell(3);
        stores.vocabulary.set(item.word, item.entry);
    }
    return user;
}

void BM_generate_word(benchmark::State& state)
{
    static WordGenerator generator(practised_learner("Bench"), [] {});
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.generate_word());
}

// Every draw a random noun: both lists empty and a vocabulary of 30 words or fewer.
WordGenerator random_noun_generator()
{
    std::shared_ptr<User> user = practised_learner("Bench of nouns");
    Dictionaries& stores = *user->dictionaries;
    stores.high_priority_words.data = WordStore();
    stores.low_priority_words.data = WordStore();
    while (stores.vocabulary.size() > 30)
        stores.vocabulary.erase(std::string(stores.vocabulary.at(0).word));
    return WordGenerator(user, [] {});
}

void BM_generate_word_random_noun(benchmark::State& state)
{
    static WordGenerator generator = random_noun_generator();
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.generate_word());
}

BENCHMARK(BM_generate_word)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_generate_word_random_noun)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks_with_full_size_resources(argc, argv);
}
