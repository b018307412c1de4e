// Figures of the save file with full-size word lists: a save after one judged answer with 1, 10
// and 50 learners in the file and with vocabularies of 0 and 10,000 words, creating a learner
// (the first of a file and one more), what each learner adds to the file, reading the file, and
// the memory a learner's stores take once read.
#include "core/constants.h"
#include "core/save_file.h"
#include "core/sqlite_connection.h"
#include "core/user.h"
#include "full_size_resources.h"
#include "util/load_dictionary.h"
#include "util/load_save.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double thread_cpu_ms()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Saves go to a folder of their own, so each figure sees only its own file.
fs::path use_data_folder(const std::string& name)
{
    const fs::path folder = fs::path(std::getenv("HOME")) / name;
    SaveFile::close();
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    return folder / "Quillby" / "savefile";
}

// The save file with its write-ahead log folded in, as it stays on disk after the program ends.
std::uintmax_t closed_file_size(const fs::path& path)
{
    SaveFile::close();
    return fs::file_size(path);
}

std::size_t resident_bytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Learners sharing one save file in a folder of its own. Its size only grows, so the 1-, 10-
// and 50-learner figures come from the same file at three sizes.
class Household
{
public:
    Household()
        : folder(fs::path(std::getenv("HOME")) / "household")
    { }

    void grow_to(std::size_t learners)
    {
        enter();
        while (members.size() < learners)
            members.push_back(std::make_shared<User>("Learner " + std::to_string(members.size()),
                                                     false, "fox.png"));
    }

    // One judged answer of the learner who saves: a correct answer on the next low-priority
    // word, as the answer check applies it (store change, counter, one save).
    void answer()
    {
        User& user = *members.front();
        Dictionaries& stores = *user.dictionaries;
        const WordStore& words = stores.low_priority_words.data;
        const WordRecord record = words.record(words.at(next_word++ % words.size()).word);
        if (!stores.vocabulary.contains(record.word))
            stores.add_word_to_vocab(record.word, record, constants::CORRECT, session);
        else if (stores.vocabulary.find(record.word)->times_to_spell() == 1)
            stores.mark_word_as_learned(record.word, record, session);
        else
            stores.decrement_times_to_spell(record.word);
        user.increment_attempts_correct();
    }

    void enter() const { setenv("XDG_DATA_HOME", folder.c_str(), 1); }

private:
    fs::path folder;
    std::vector<std::shared_ptr<User>> members;
    std::size_t next_word = 0;
    Session session;
};

Household& household()
{
    static Household shared;
    return shared;
}

std::map<std::int64_t, double>& save_medians()
{
    static std::map<std::int64_t, double> medians;
    return medians;
}

void BM_save_after_answer(benchmark::State& state)
{
    Household& family = household();
    family.grow_to(static_cast<std::size_t>(state.range(0)));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        family.answer();
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
    }
    const double middle = median(samples);
    save_medians()[state.range(0)] = middle;
    state.counters["median_ms"] = middle;
    if (state.range(0) != 1 && save_medians().contains(1))
        state.counters["median_vs_1_learner"] = middle / save_medians()[1];
}
BENCHMARK(BM_save_after_answer)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The CPU time of a save after one judged answer, by the size of the learner's vocabulary. The
// answers go round ten low-priority words, so the vocabulary keeps its size; what a save writes
// is the same whatever the size, and so should its cost be.
void BM_save_cpu_by_vocabulary(benchmark::State& state)
{
    // A file of its own each time the benchmark runs.
    const fs::path path = use_data_folder("vocabulary-" + std::to_string(state.range(0)));
    fs::remove_all(path.parent_path());
    User user("Vocabulary", false, "fox.png");
    Dictionaries& stores = *user.dictionaries;
    for (std::int64_t word = 0; word < state.range(0); ++word)
        stores.add_word_to_vocab_manually("Made-Up-" + std::to_string(word), {});
    user.save_progress();
    Session session;
    std::size_t next_word = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        const WordStore& words = stores.low_priority_words.data;
        const WordRecord record = words.record(words.at(next_word++ % 10).word);
        const double start = thread_cpu_ms();
        if (!stores.vocabulary.contains(record.word))
            stores.add_word_to_vocab(record.word, record, constants::CORRECT, session);
        else if (stores.vocabulary.find(record.word)->times_to_spell() == 1)
            stores.mark_word_as_learned(record.word, record, session);
        else
            stores.decrement_times_to_spell(record.word);
        user.increment_attempts_correct();
        const double elapsed = thread_cpu_ms() - start;
        state.SetIterationTime(elapsed / 1e3);
        samples.push_back(elapsed);
    }
    const double middle = median(samples);
    state.counters["median_cpu_ms"] = middle;
    state.counters["vocabulary"] = static_cast<double>(stores.vocabulary.size());
    static double without_vocabulary = 0;
    if (state.range(0) == 0)
        without_vocabulary = middle;
    else if (without_vocabulary > 0)
        state.counters["median_vs_no_vocabulary"] = middle / without_vocabulary;
}
BENCHMARK(BM_save_cpu_by_vocabulary)
    ->Arg(0)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first learner of a new file: both lists read and the file made.
void BM_create_first_learner(benchmark::State& state)
{
    const fs::path path = use_data_folder("first-learner");
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        SaveFile::close();
        fs::remove_all(path.parent_path());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        User first("First", false, "fox.png");
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_create_first_learner)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// What each learner after the first adds to the closed file.
void BM_file_growth_per_learner(benchmark::State& state)
{
    const fs::path path = use_data_folder("growth");
    constexpr int added = 5;
    for (auto _ : state) {
        SaveFile::close();
        fs::remove_all(path.parent_path());
        User("Learner 0", false, "fox.png");
        const std::uintmax_t one = closed_file_size(path);
        for (int learner = 1; learner <= added; ++learner)
            User("Learner " + std::to_string(learner), false, "fox.png");
        const std::uintmax_t more = closed_file_size(path);
        state.counters["first_learner_KiB"] = static_cast<double>(one) / 1024.0;
        state.counters["KiB_per_learner"] = static_cast<double>(more - one) / added / 1024.0;
    }
}
BENCHMARK(BM_file_growth_per_learner)->Iterations(1)->Unit(benchmark::kMillisecond);

// The part of creating a learner that reads both word-list files.
void BM_read_word_lists(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Dictionaries());
}
BENCHMARK(BM_read_word_lists)->Unit(benchmark::kMillisecond);

// Reading the file of 50 learners at start, from a closed file; then the stores of the learner
// the window continues with.
void BM_load_save(benchmark::State& state)
{
    Household& family = household();
    family.grow_to(50);
    std::vector<double> samples;
    std::vector<double> with_stores;
    for (auto _ : state) {
        SaveFile::close();
        const auto start = std::chrono::steady_clock::now();
        std::optional<SaveData> data = load_save();
        const double elapsed = seconds_since(start);
        benchmark::DoNotOptimize(*data->find_user(data->last_user)->dictionaries);
        with_stores.push_back(seconds_since(start) * 1e3);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
        state.counters["learners"] = static_cast<double>(data->users.size());
    }
    state.counters["median_ms"] = median(samples);
    state.counters["median_with_last_users_stores_ms"] = median(with_stores);
}
BENCHMARK(BM_load_save)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resident memory added by reading the stores of ten of the 50 learners, per learner.
void BM_resident_memory_per_learner(benchmark::State& state)
{
    household().grow_to(50);
    constexpr std::size_t read = 10;
    for (auto _ : state) {
        SaveFile::close();
        std::optional<SaveData> data = load_save();
        const std::size_t before = resident_bytes();
        for (std::size_t index = 0; index < read; ++index)
            benchmark::DoNotOptimize(*data->users[index]->dictionaries);
        const std::size_t after = resident_bytes();
        state.counters["resident_MiB_per_learner"]
            = static_cast<double>(after - before) / read / (1024.0 * 1024.0);
        state.counters["learners_read"] = read;
    }
}
BENCHMARK(BM_resident_memory_per_learner)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both lists read from their files and the new learner written into the file of 50 (run last,
// since it adds learners).
void BM_create_learner(benchmark::State& state)
{
    Household& family = household();
    family.grow_to(50);
    std::vector<double> samples;
    // Names stay new however often the benchmark runs.
    static int created = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto newcomer
            = std::make_unique<User>("Newcomer " + std::to_string(created++), false, "fox.png");
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
        state.PauseTiming();
        newcomer.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_create_learner)->UseManualTime()->Unit(benchmark::kMillisecond);

// The commit of a small transaction in either journal, synchronous FULL, which decides the
// journal the save file uses.
void BM_sqlite_small_commit(benchmark::State& state)
{
    const bool wal = state.range(0) == 1;
    const fs::path path = fs::path(std::getenv("HOME")) / (wal ? "wal.db" : "rollback.db");
    SqliteConnection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    connection.execute(wal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE");
    connection.execute("PRAGMA synchronous = FULL");
    connection.execute(
        "CREATE TABLE IF NOT EXISTS counters (id INTEGER PRIMARY KEY, value INTEGER)");
    connection.execute("INSERT OR IGNORE INTO counters VALUES (1, 0)");
    std::vector<double> samples;
    std::int64_t value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        connection.execute("BEGIN IMMEDIATE");
        connection.statement("UPDATE counters SET value = ?1 WHERE id = 1").bind(1, ++value).run();
        connection.execute("COMMIT");
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
    }
    state.SetLabel(wal ? "WAL" : "rollback journal");
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_sqlite_small_commit)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks_with_full_size_resources(argc, argv);
}
