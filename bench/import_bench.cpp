// Figures of importing a word list with the full-size word lists: a paste of 50 and of 500 words
// reviewed until the table shows every row (Hunspell's check of each word; one word in ten
// misspelt, whose suggestions are then looked for on worker threads), the time until every
// suggestion has come in as well, and adding 500 words, which is one save.
#include "core/check_spelling.h"
#include "core/import_review.h"
#include "core/spelling_suggester.h"
#include "core/user.h"
#include "full_size_resources.h"
#include "gui/blocks/vocabulary/import_dialog.h"
#include "gui/quillby.h"
#include "manual_clock.h"
#include "scripted_dialogs.h"
#include "stopwatch.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// `count` words of the low-priority list, every tenth with two letters swapped (unless that
// makes another word of the list: "Bugle" would be "Bulge"), one a line.
std::string pasted_words(User& learner, std::size_t count)
{
    const WordStore& words = learner.dictionaries->low_priority_words.data;
    std::string text;
    std::size_t taken = 0;
    words.for_each_word([&](std::string_view word, const WordEntry&) {
        if (taken == count || word.size() < 5 || word.find(' ') != std::string_view::npos)
            return;
        std::string typed(word);
        if (taken % 10 == 0) {
            std::swap(typed[2], typed[3]);
            if (words.contains(typed))
                return;
        }
        text += typed + "\n";
        ++taken;
    });
    return text;
}

std::shared_ptr<User> learner()
{
    static const auto bench_learner
        = std::make_shared<User>(bench_save_file(), "Bench", false, "fox.png");
    return bench_learner;
}

// A shown window with the import dialog open over it, its dictionaries loaded.
struct OpenDialog
{
    OpenDialog()
    {
        WindowSeams seams;
        seams.save_file = bench_save_file();
        seams.dialogs = std::make_unique<ScriptedDialogs>();
        seams.scheduler = std::make_unique<ManualClock>();
        window = std::make_unique<QuillbyApp>(std::move(seams), QuillbyApp::Learners::None);
        window->show();
        dialog = new ImportDialog(window.get(), *window, learner(), [](const auto&) {});
        dialog->show();
        text_area = dialog->findChild<QPlainTextEdit*>("import_text");
        table = dialog->findChild<QTableWidget*>("import_table");
        progress = dialog->findChild<QProgressBar*>("import_progress");
        is_known_spelling("Apple");
        QApplication::processEvents();
    }

    // The paste, reviewed at once, until the table is drawn.
    void paste(const QString& text) const
    {
        QApplication::clipboard()->setText(text);
        text_area->paste();
        table->viewport()->repaint();
        QApplication::processEvents();
    }

    // Rows still waiting for a suggestion, as the progress bar shows them: it shows while any
    // wait.
    int suggestions_waiting() const
    {
        return progress->isVisibleTo(dialog) ? progress->maximum() - progress->value() : 0;
    }

    std::unique_ptr<QuillbyApp> window;
    ImportDialog* dialog;
    QPlainTextEdit* text_area;
    QTableWidget* table;
    QProgressBar* progress;
};

void BM_paste_to_table(benchmark::State& state)
{
    OpenDialog open;
    const QString text = QString::fromStdString(
        pasted_words(*learner(), static_cast<std::size_t>(state.range(0))));
    Stopwatch watch;
    for (auto _ : state) {
        open.text_area->clear();
        QApplication::processEvents();
        watch.start();
        open.paste(text);
        watch.stop(state);
        if (open.table->rowCount() != state.range(0))
            state.SkipWithError("not every word was shown");
    }
    watch.report(state);
    state.counters["suggestions"] = open.suggestions_waiting();
}

// From the paste until the last suggestion is shown.
void BM_paste_to_last_suggestion(benchmark::State& state)
{
    OpenDialog open;
    const QString text = QString::fromStdString(
        pasted_words(*learner(), static_cast<std::size_t>(state.range(0))));
    Stopwatch watch;
    for (auto _ : state) {
        open.text_area->clear();
        QApplication::processEvents();
        watch.start();
        open.paste(text);
        while (open.suggestions_waiting() > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        watch.stop(state);
    }
    watch.report(state);
    state.counters["workers"] = static_cast<double>(SpellingSuggester::default_workers());
}

// "Add 500 words": every word stored as added by hand, then one save. The words are taken out
// again between steps, untimed.
void BM_add_words(benchmark::State& state)
{
    User& bench_learner = *learner();
    const std::string text = pasted_words(bench_learner, static_cast<std::size_t>(state.range(0)));
    Stopwatch watch;
    for (auto _ : state) {
        Dictionaries& stores = *bench_learner.dictionaries;
        const ImportReview review(text, stores.vocabulary, [](std::string_view) { return true; });
        watch.start();
        const std::vector<std::string> added = review.add_to(bench_learner);
        watch.stop(state);
        if (added.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError(
                ("not every word was added: " + std::to_string(added.size())).c_str());
        for (const std::string& word : added)
            stores.vocabulary.erase(word);
        bench_learner.save_progress();
    }
    watch.report(state);
}

BENCHMARK(BM_paste_to_table)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paste_to_last_suggestion)
    ->Arg(50)
    ->Arg(500)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// A fixed count: a first save that waits long for the disk would otherwise be the only sample.
BENCHMARK(BM_add_words)->Arg(500)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return run_benchmarks_with_full_size_resources(argc, argv);
}
