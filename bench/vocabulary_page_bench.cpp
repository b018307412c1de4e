// Figures of the vocabulary page with 5,000 and 20,000 words in the learner's vocabulary and the
// full-size word lists: one search refresh (the filter and the redraw of 14 rows), a change of
// sort order, a page change, and deleting the 14 words of a page with the save that follows.
// Each step is timed until the page has been laid out and painted again. And the spelling check
// of the first word added, with and without the dictionaries loaded ahead.
#include "core/check_spelling.h"
#include "core/user.h"
#include "full_size_resources.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/tick_box.h"
#include "gui/quillby.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"
#include "manual_clock.h"
#include "scripted_dialogs.h"
#include "stopwatch.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <random>
#include <thread>

namespace {

// One learner with `size` vocabulary words: the list words first (with their own entries, as
// practice puts them there), then made-up ones, with counters from 1 to 13.
std::shared_ptr<User> learner_with_vocabulary(std::size_t size)
{
    auto learner = std::make_shared<User>(bench_save_file(), "Learner " + std::to_string(size),
                                          false, "fox.png");
    Dictionaries& stores = *learner->dictionaries;
    std::mt19937 random(static_cast<unsigned>(size));
    std::uniform_int_distribution<int> counter(1, 13);
    for (const WordList* list : {&stores.high_priority_words, &stores.low_priority_words}) {
        for (const WordStore::Item& item : list->data) {
            if (stores.vocabulary.size() == size)
                break;
            item.entry->set_times_to_spell(counter(random));
            stores.vocabulary.set(item.word, item.entry);
        }
    }
    for (std::size_t number = 1; stores.vocabulary.size() < size; ++number) {
        auto entry = std::make_shared<WordEntry>();
        entry->set_times_to_spell(counter(random));
        stores.vocabulary.set("Madeup" + std::to_string(number), entry);
    }
    learner->save_progress();
    return learner;
}

// A shown window whose questions are answered by script, with the vocabulary page on top.
struct OpenPage
{
    explicit OpenPage(std::shared_ptr<User> learner)
    {
        WindowSeams seams;
        seams.save_file = bench_save_file();
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        seams.dialogs = std::move(scripted);
        seams.scheduler = std::make_unique<ManualClock>();
        window = std::make_unique<QuillbyApp>(std::move(seams));
        window->show();
        window->learner_state().add(std::move(learner));
        page = new VocabularyPage(window->pages(), *window, nullptr);
        settle();
    }

    VocabularyBlock& table() const
    {
        return *page->findChild<VocabularyBlock*>("vocabulary_block");
    }

    static void settle() { QApplication::processEvents(); }

    std::unique_ptr<QuillbyApp> window;
    ScriptedDialogs* dialogs;
    VocabularyPage* page;
};

// Learners are made once per size: a learner of 20,000 words takes a while to save first.
std::shared_ptr<User> learner_of(std::size_t size)
{
    static std::map<std::size_t, std::shared_ptr<User>> learners;
    auto& learner = learners[size];
    if (!learner)
        learner = learner_with_vocabulary(size);
    return learner;
}

void label_sizes(benchmark::State& state, const User& learner)
{
    state.counters["vocabulary_words"]
        = static_cast<double>(learner.dictionaries.summary().vocabulary_size);
}

// A search as typed 500 ms earlier: "e" (most words match) and "an" in turn.
void BM_search_refresh(benchmark::State& state)
{
    const auto learner = learner_of(static_cast<std::size_t>(state.range(0)));
    OpenPage open(learner);
    VocabularyBlock& table = open.table();
    auto* search_field = table.findChild<EntryField*>("search_field");
    Stopwatch watch;
    std::size_t matches = 0;
    int turn = 0;
    for (auto _ : state) {
        search_field->setText(turn++ % 2 ? "an" : "e");
        watch.start();
        table.display_vocabulary_subset(true);
        OpenPage::settle();
        watch.stop(state);
        matches = std::max(matches, table.search_matches().value_or(0));
    }
    watch.report(state);
    label_sizes(state, *learner);
    state.counters["most_matches"] = static_cast<double>(matches);
}

// The four orders in turn, over the whole vocabulary.
void BM_sort_change(benchmark::State& state)
{
    const auto learner = learner_of(static_cast<std::size_t>(state.range(0)));
    OpenPage open(learner);
    QComboBox& sorting = *open.table().findChild<QComboBox*>("sorting");
    Stopwatch watch;
    int order = 0;
    for (auto _ : state) {
        const int chosen = order++ % sorting.count();
        watch.start();
        sorting.setCurrentIndex(chosen);
        emit sorting.activated(chosen);
        OpenPage::settle();
        watch.stop(state);
    }
    watch.report(state);
    label_sizes(state, *learner);
}

// Next and previous in turn.
void BM_page_change(benchmark::State& state)
{
    const auto learner = learner_of(static_cast<std::size_t>(state.range(0)));
    OpenPage open(learner);
    VocabularyBlock& table = open.table();
    Stopwatch watch;
    int turn = 0;
    for (auto _ : state) {
        watch.start();
        if (turn++ % 2)
            table.go_to_previous_page();
        else
            table.go_to_next_page();
        OpenPage::settle();
        watch.stop(state);
    }
    watch.report(state);
    label_sizes(state, *learner);
}

// "Select all" on the first page, Delete, Yes: the words move to the learned words and the
// learner is saved. Between steps the words are put back and saved, untimed.
void BM_delete_page_of_words(benchmark::State& state)
{
    const auto learner = learner_of(static_cast<std::size_t>(state.range(0)));
    OpenPage open(learner);
    VocabularyBlock& table = open.table();
    auto* select_all = table.findChild<TickBox*>("select_all");
    Dictionaries& stores = *learner->dictionaries;
    Stopwatch watch;
    for (auto _ : state) {
        select_all->click();
        const std::vector<std::string> words = table.ticked_words();
        open.dialogs->answers.push_back(Dialogs::Answer::Yes);
        watch.start();
        table.delete_words();
        OpenPage::settle();
        watch.stop(state);
        if (stores.learned_words.size() < words.size())
            state.SkipWithError("the words were not deleted");
        for (const std::string& word : words) {
            stores.vocabulary.set(word, stores.learned_words.find(word));
            stores.learned_words.erase(word);
        }
        learner->save_progress();
        table.load_vocabulary();
        OpenPage::settle();
    }
    watch.report(state);
    label_sizes(state, *learner);
}

// The first check after the dictionaries were forgotten: loaded by the check itself (0), or
// ahead by a page built a second earlier, as long as a learner takes to type a word (1).
void BM_first_spelling_check(benchmark::State& state)
{
    const bool ahead = state.range(0) == 1;
    const auto learner = learner_of(5000);
    Stopwatch watch;
    for (auto _ : state) {
        set_spelling_dictionary_folders({});
        std::optional<OpenPage> open;
        if (ahead) {
            open.emplace(learner);
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        watch.start();
        benchmark::DoNotOptimize(check_spelling("Recieve"));
        watch.stop(state);
    }
    watch.report(state);
    state.SetLabel(ahead ? "loaded ahead" : "loaded by the check");
}

// A check with the dictionaries loaded, for comparison.
void BM_later_spelling_check(benchmark::State& state)
{
    check_spelling("Recieve");
    Stopwatch watch;
    for (auto _ : state) {
        watch.start();
        benchmark::DoNotOptimize(check_spelling("Recieve"));
        watch.stop(state);
    }
    watch.report(state);
}

BENCHMARK(BM_search_refresh)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_change)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_page_change)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_page_of_words)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_first_spelling_check)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_later_spelling_check)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return run_benchmarks_with_full_size_resources(argc, argv);
}
