// Figures of the save file with full-size word lists: a save after one judged answer with 1, 10
// and 50 learners in the file (its time and the bytes it writes) and with vocabularies of 0 and
// 10,000 words, creating a learner (the first of a file and one more), what each learner adds to
// the file, reading the file and the last learner at start (in a process of its own), the memory a
// learner's stores take once read, and the schema steps that bring a file of 50 learners of
// schema 2 up to date.
#include "core/constants.h"
#include "core/definitions_json.h"
#include "core/load_dictionary.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_opening.h"
#include "core/sqlite_connection.h"
#include "core/sqlite_transaction.h"
#include "core/user.h"
#include "full_size_resources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char** environ;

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
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    return folder / "Quillby" / "savefile";
}

// The save file with its write-ahead log folded in, as it stays on disk after the program ends.
std::uintmax_t closed_file_size(SaveFile& save_file)
{
    save_file.close();
    return fs::file_size(save_file.path());
}

// What the process has written so far through write calls ("wchar" of /proc/self/io): the
// save file, its write-ahead log and anything else, whether or not it reached the disk yet.
double bytes_written_so_far()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == "wchar:")
            return value;
    return 0;
}

// Bytes the allocator has handed out and not had back: unlike the resident size, not hidden by
// memory freed earlier and used again.
std::size_t heap_bytes_in_use()
{
    return mallinfo2().uordblks;
}

// One judged answer, correct, as the answer check applies it: the store change, the counter and
// one save.
void answer_correctly(User& user, const WordRecord& record, Session& session)
{
    Dictionaries& stores = *user.dictionaries;
    if (!stores.vocabulary.contains(record.word))
        stores.add_word_to_vocab(record.word, record, constants::CORRECT, session);
    else if (stores.vocabulary.find(record.word)->times_to_spell() == 1)
        stores.mark_word_as_learned(record.word, record, session);
    else
        stores.decrement_times_to_spell(record.word);
    user.increment_attempts_correct();
}

// A learner as a term of practice leaves it: `answers` correct answers on low-priority words,
// every fourth word a new one.
void practise(User& user, int answers)
{
    Session session;
    const WordStore& words = user.dictionaries->low_priority_words.data;
    for (int answer = 0; answer < answers; ++answer) {
        const std::size_t word = std::size_t(answer / 4) * 7 % words.size();
        answer_correctly(user, words.record(words.at(word).word), session);
    }
}

// Learners sharing one save file in a folder of its own. Its size only grows, so the 1-, 10-
// and 50-learner figures come from the same file at three sizes.
class Household
{
public:
    Household()
        : folder(fs::path(std::getenv("HOME")) / "household")
        , file(std::make_shared<SaveFile>(folder / "Quillby" / "savefile"))
    { }

    void grow_to(std::size_t learners)
    {
        enter();
        while (members.size() < learners)
            members.push_back(std::make_shared<User>(
                file, "Learner " + std::to_string(members.size()), false, "fox.png"));
    }

    SaveFile& save_file() const { return *file; }
    const std::shared_ptr<SaveFile>& shared_save_file() const { return file; }

    // One judged answer of the learner who saves: a correct answer on the next low-priority
    // word, as the answer check applies it (store change, counter, one save).
    void answer()
    {
        User& user = *members.front();
        const WordStore& words = user.dictionaries->low_priority_words.data;
        answer_correctly(user, words.record(words.at(next_word++ % words.size()).word), session);
    }

    void enter() const { setenv("XDG_DATA_HOME", folder.c_str(), 1); }

private:
    fs::path folder;
    std::shared_ptr<SaveFile> file;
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
    std::vector<double> written;
    for (auto _ : state) {
        const double written_before = bytes_written_so_far();
        const auto start = std::chrono::steady_clock::now();
        family.answer();
        const double elapsed = seconds_since(start);
        written.push_back(bytes_written_so_far() - written_before);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
    }
    const double middle = median(samples);
    save_medians()[state.range(0)] = middle;
    state.counters["median_ms"] = middle;
    state.counters["median_KiB_written"] = median(written) / 1024.0;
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
    const auto save_file = std::make_shared<SaveFile>(path);
    User user(save_file, "Vocabulary", false, "fox.png");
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
        answer_correctly(user, record, session);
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
    const auto save_file = std::make_shared<SaveFile>(path);
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        save_file->close();
        fs::remove_all(path.parent_path());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        User first(save_file, "First", false, "fox.png");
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
    // Enough learners that pages filled part way count little: a new learner's row is short, and
    // a page is 16 KiB.
    constexpr int added = 1000;
    const auto save_file = std::make_shared<SaveFile>(path);
    for (auto _ : state) {
        save_file->close();
        fs::remove_all(path.parent_path());
        // Held, as the program holds the learner in use, so the lists are read once.
        const User first(save_file, "Learner 0", false, "fox.png");
        const std::uintmax_t one = closed_file_size(*save_file);
        for (int learner = 1; learner <= added; ++learner)
            User(save_file, "Learner " + std::to_string(learner), false, "fox.png");
        const std::uintmax_t more = closed_file_size(*save_file);
        state.counters["first_learner_KiB"] = static_cast<double>(one) / 1024.0;
        state.counters["KiB_per_learner"] = static_cast<double>(more - one) / added / 1024.0;
    }
}
BENCHMARK(BM_file_growth_per_learner)->Iterations(1)->Unit(benchmark::kMillisecond);

// At start: reading the file and the last learner's stores, in a process of its own (this one,
// started with --read-last-learner), so nothing of the file is in memory yet. The file holds 50
// learners; the last one has practised.
void BM_read_last_learner_at_start(benchmark::State& state)
{
    const fs::path path = use_data_folder("start");
    if (!fs::exists(path)) {
        const auto save_file = std::make_shared<SaveFile>(path);
        for (int learner = 0; learner < 49; ++learner)
            User(save_file, "Learner " + std::to_string(learner), false, "fox.png");
        User last(save_file, "Last", true, "fox.png");
        practise(last, 800);
        save_file->close();
    }
    const std::string folder = path.parent_path().parent_path().string();
    std::vector<double> samples;
    for (auto _ : state) {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string flag = "--read-last-learner";
        std::string where = folder;
        char* arguments[] = {self.data(), flag.data(), where.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ) != 0)
            throw std::runtime_error("cannot start the reading process");
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_ends[1]);
        char buffer[64] = {};
        const ssize_t count = read(pipe_ends[0], buffer, sizeof buffer - 1);
        close(pipe_ends[0]);
        waitpid(child, nullptr, 0);
        if (count <= 0)
            throw std::runtime_error("the reading process said nothing");
        double elapsed = 0;
        double heap_bytes = 0;
        if (std::sscanf(buffer, "%lf %lf", &elapsed, &heap_bytes) != 2)
            throw std::runtime_error("the reading process said something else");
        state.SetIterationTime(elapsed / 1e3);
        samples.push_back(elapsed);
        state.counters["heap_MiB_after"] = heap_bytes / (1024.0 * 1024.0);
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_read_last_learner_at_start)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The body of the process that BM_read_last_learner_at_start starts: prints the milliseconds it
// took and the memory the process then holds.
int read_last_learner(const char* data_folder)
{
    setenv("XDG_DATA_HOME", data_folder, 1);
    // Standard output carries the figure only.
    spdlog::set_level(spdlog::level::off);
    const auto start = std::chrono::steady_clock::now();
    const auto save_file = std::make_shared<SaveFile>(get_savefile_path());
    std::optional<SaveData> data = load_save(*save_file);
    const std::shared_ptr<User> last = data->find_user(data->last_user);
    benchmark::DoNotOptimize(*last->dictionaries);
    const double elapsed = seconds_since(start) * 1e3;
    std::printf("%f %zu\n", elapsed, heap_bytes_in_use());
    return 0;
}

// A file of schema 2, as that release wrote it: every learner with its own full copy of both
// lists, and a vocabulary of practised words.
void write_previous_schema(const fs::path& path, int learners)
{
    const WordList high = load_dictionary(constants::HIGH_PRIORITY_WORDS);
    const WordList low = load_dictionary(constants::LOW_PRIORITY_WORDS);
    save_file::OpenFile file = save_file::create_database(path, 2);
    SqliteConnection& connection = *file.connection;
    // That release made its files in pages of 16 KiB.
    connection.execute("PRAGMA journal_mode = DELETE");
    connection.execute("PRAGMA page_size = 16384");
    connection.execute("VACUUM");
    SqliteTransaction transaction(connection);
    SqliteStatement& insert = connection.statement(
        "INSERT INTO words (user_id, store, ordinal, word, definitions, ame, times_to_spell) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (int learner = 1; learner <= learners; ++learner) {
        connection
            .statement("INSERT INTO users VALUES (?1, ?2, ?1, 1, 'fox.png', 0, 40, 0, 0.5, 0, ?3, "
                       "?4, ?5, ?6, 20, 0)")
            .bind(1, std::int64_t(learner))
            .bind(2, "Learner " + std::to_string(learner))
            .bind(3, std::int64_t(high.version))
            .bind(4, std::int64_t(low.version))
            .bind(5, std::int64_t(high.data.size()))
            .bind(6, std::int64_t(low.data.size()))
            .run();
        int store = 0;
        for (const WordList* list : {&high, &low}) {
            std::int64_t ordinal = 0;
            list->data.for_each_word([&](std::string_view word, const WordEntry& entry) {
                ++ordinal;
                // The first twenty low-priority words were practised and share their entry with
                // the vocabulary.
                const bool practised = store == 1 && ordinal <= 20;
                for (const int in_store : practised ? std::vector {1, 2} : std::vector {store}) {
                    std::string json;
                    if (entry.definitions())
                        append_definitions_json(json, *entry.definitions());
                    insert.bind(1, std::int64_t(learner))
                        .bind(2, std::int64_t(in_store))
                        .bind(3, ordinal);
                    insert.bind(4, word);
                    if (entry.definitions())
                        insert.bind(5, json);
                    else if (entry.definitions_are_null())
                        insert.bind(5, std::string_view("null"));
                    if (entry.ame())
                        insert.bind(6, *entry.ame());
                    if (practised)
                        insert.bind(7, std::int64_t(3));
                    insert.run();
                }
            });
            ++store;
        }
    }
    connection.statement("INSERT INTO save_file VALUES ('last_user', 'Learner 1')").run();
    transaction.commit();
}

// The schema steps on a file of 50 learners of schema 2, from opening it to the learners read,
// and the file's size before and after.
void BM_schema_step_of_50_learners(benchmark::State& state)
{
    const fs::path path = use_data_folder("schema-step");
    const fs::path previous = path.parent_path().parent_path() / "previous-schema";
    if (!fs::exists(previous)) {
        fs::create_directories(path.parent_path());
        write_previous_schema(previous, 50);
    }
    const auto save_file = std::make_shared<SaveFile>(path);
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        save_file->close();
        fs::remove_all(path.parent_path());
        fs::create_directories(path.parent_path());
        fs::copy_file(previous, path);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::optional<SaveData> data = load_save(*save_file);
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed * 1e3);
        state.counters["learners"] = static_cast<double>(data->users.size());
        state.counters["MiB_before"] = static_cast<double>(fs::file_size(previous)) / 1048576.0;
        state.counters["MiB_after"] = static_cast<double>(closed_file_size(*save_file)) / 1048576.0;
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_schema_step_of_50_learners)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
        family.save_file().close();
        const auto start = std::chrono::steady_clock::now();
        std::optional<SaveData> data = load_save(family.save_file());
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

// Memory added by reading the stores of ten more of the 50 learners, per learner, once the first
// learner's are read (the memory of the whole process after reading the first one is
// BM_read_last_learner_at_start's).
void BM_memory_per_learner(benchmark::State& state)
{
    Household& family = household();
    family.grow_to(50);
    constexpr std::size_t read = 10;
    for (auto _ : state) {
        family.save_file().close();
        std::optional<SaveData> data = load_save(family.save_file());
        benchmark::DoNotOptimize(*data->users[0]->dictionaries);
        const std::size_t before = heap_bytes_in_use();
        for (std::size_t index = 1; index <= read; ++index)
            benchmark::DoNotOptimize(*data->users[index]->dictionaries);
        const std::size_t after = heap_bytes_in_use();
        state.counters["MiB_per_further_learner"]
            = static_cast<double>(after - before) / read / (1024.0 * 1024.0);
        state.counters["learners_read"] = read;
    }
}
BENCHMARK(BM_memory_per_learner)->Iterations(1)->Unit(benchmark::kMillisecond);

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
        auto newcomer = std::make_unique<User>(
            family.shared_save_file(), "Newcomer " + std::to_string(created++), false, "fox.png");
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
    if (argc == 3 && std::string_view(argv[1]) == "--read-last-learner")
        return read_last_learner(argv[2]);
    return run_benchmarks_with_full_size_resources(argc, argv);
}
