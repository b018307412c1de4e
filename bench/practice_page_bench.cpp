// Figures of the practice page with the full-size word lists and 50 learners in the save file:
// from Enter to the verdict and the history row on screen (the save included), one history row
// drawn with and without the marks of a wrong answer, from a press of the play button or of slow
// replay to the speaker's `say` returning, from the first Ctrl+E of a page to its sentence's
// `say` returning, and building a practice page until it shows.
#include "core/constants.h"
#include "core/example_sentences.h"
#include "core/session.h"
#include "core/user.h"
#include "full_size_resources.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/practice/session_history_block.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/play_button.h"
#include "gui/quillby.h"
#include "gui/system_speaker.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"
#include "manual_clock.h"
#include "platform/locations.h"
#include "stopwatch.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

class SilentSpeaker : public Speaker
{
public:
    void say(const std::string&, double, double) override { }
};

// The speaker of a run, counting what it is given, so a figure shows the keys took effect.
class CountingSpeaker : public SystemSpeaker
{
public:
    explicit CountingSpeaker(int& count)
        : count(count)
    { }
    void say(const std::string& text, double volume, double rate) override
    {
        ++count;
        SystemSpeaker::say(text, volume, rate);
    }

private:
    int& count;
};

// The window, its clock and the learners: the one who practises and 49 others in the file.
struct Household
{
    Household()
    {
        for (int index = 1; index < 50; ++index)
            User(bench_save_file(), "Learner " + std::to_string(index), false, "fox.png");
        learner = std::make_shared<User>(bench_save_file(), "Ann", false, "fox.png");
    }

    // A shown window whose speaker is `speaker`, on a clock moved by hand.
    std::unique_ptr<QuillbyApp> window(std::unique_ptr<Speaker> speaker)
    {
        WindowSeams seams;
        seams.save_file = bench_save_file();
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        seams.speaker = std::move(speaker);
        seams.scheduler = std::move(manual);
        auto shown = std::make_unique<QuillbyApp>(std::move(seams), QuillbyApp::Learners::None);
        shown->show();
        QApplication::processEvents();
        return shown;
    }

    std::shared_ptr<User> learner;
    ManualClock* clock = nullptr;
};

Household& household()
{
    static Household shared;
    return shared;
}

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_enter_to_verdict_and_history_row(benchmark::State& state)
{
    Household& family = household();
    const auto window = family.window(std::make_unique<SilentSpeaker>());
    window->learner_state().add(family.learner);
    PracticePage* page = build_practice_page(*window, nullptr);
    settle();
    QuillbyBlock& block = *page->findChild<QuillbyBlock*>("quillby_block");
    auto* play = block.findChild<PlayButton*>("play_word_btn");
    auto* entry = block.findChild<EntryField*>("word_entry");
    play->click();
    Stopwatch watch;
    int answer = 0;
    for (auto _ : state) {
        // Every other answer right, so words move through all the stores.
        const std::string typed = block.word_asked()->word + (answer++ % 2 ? "" : "x");
        entry->setText(QString::fromStdString(typed));
        settle();
        watch.start();
        QTest::keyClick(entry, Qt::Key_Return);
        // Laid out and painted.
        QApplication::processEvents();
        watch.stop(state);
        // The learner's pace: the verdict has gone before the next answer.
        family.clock->advance(3000ms);
        settle();
    }
    watch.report(state);
    state.counters["vocabulary_words"]
        = static_cast<double>(family.learner->dictionaries->vocabulary.size());
}
BENCHMARK(BM_enter_to_verdict_and_history_row)->UseManualTime()->Unit(benchmark::kMillisecond);

// The speaker of a run: on Linux it hands the word to its worker thread and returns. Between
// presses the worker is given time to finish (here it finds no sound device and ends within
// milliseconds), so every press is accepted, not dropped as busy.
void BM_play_press_to_say_returning(benchmark::State& state)
{
    Household& family = household();
    const auto window = family.window(std::make_unique<SystemSpeaker>());
    window->learner_state().add(family.learner);
    PracticePage* page = build_practice_page(*window, nullptr);
    settle();
    QuillbyBlock& block = *page->findChild<QuillbyBlock*>("quillby_block");
    auto* play = block.findChild<PlayButton*>("play_word_btn");
    const bool with_word = state.range(0) == 1;
    Stopwatch watch;
    for (auto _ : state) {
        if (!with_word)
            block.drop_word();
        watch.start();
        play->click();
        watch.stop(state);
        settle();
        std::this_thread::sleep_for(50ms);
    }
    watch.report(state);
    state.SetLabel(with_word ? "word current: say again" : "no word: draw, then say");
}
BENCHMARK(BM_play_press_to_say_returning)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_slow_replay_to_say_returning(benchmark::State& state)
{
    Household& family = household();
    int said = 0;
    const auto window = family.window(std::make_unique<CountingSpeaker>(said));
    window->learner_state().add(family.learner);
    PracticePage* page = build_practice_page(*window, nullptr);
    settle();
    QuillbyBlock& block = *page->findChild<QuillbyBlock*>("quillby_block");
    auto* play = block.findChild<PlayButton*>("play_word_btn");
    auto* entry = block.findChild<EntryField*>("word_entry");
    play->click();
    entry->setFocus();
    Stopwatch watch;
    for (auto _ : state) {
        std::this_thread::sleep_for(100ms);
        watch.start();
        QTest::keyClick(entry, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        watch.stop(state);
        settle();
    }
    watch.report(state);
    state.counters["said"] = said;
}
BENCHMARK(BM_slow_replay_to_say_returning)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a row's marks cost: an answer drawn as a right one, as a wrong one with its alignment,
// marks and description, and, to single out the marks, as a wrong one that differs from the word
// in nothing (the same line, nothing marked).
void BM_history_row_drawn(benchmark::State& state)
{
    Household& family = household();
    const auto window = family.window(std::make_unique<SilentSpeaker>());
    window->learner_state().add(family.learner);
    PracticePage* page = build_practice_page(*window, nullptr);
    settle();
    QuillbyBlock& block = *page->findChild<QuillbyBlock*>("quillby_block");
    SessionHistoryBlock& history = *page->findChild<SessionHistoryBlock*>("session_history_block");
    const bool marked = state.range(0) == 1;
    const bool wrong = state.range(0) != 0;
    Stopwatch watch;
    for (auto _ : state) {
        block.new_word();
        std::string typed = block.word_asked()->word;
        if (marked && typed.size() >= 4) {
            // A swap, a letter missing and one extra: "Recieve" with more wrong.
            std::swap(typed[1], typed[2]);
            typed.erase(3, 1);
            typed += "e";
        }
        watch.start();
        history.update_user_input(*block.word_asked(), QString::fromStdString(typed),
                                  wrong ? constants::INCORRECT : constants::CORRECT);
        QApplication::processEvents();
        watch.stop(state);
    }
    watch.report(state);
    static constexpr const char* LABELS[]
        = {"right answer", "wrong answer, marked", "wrong answer, nothing to mark"};
    state.SetLabel(LABELS[state.range(0)]);
}
BENCHMARK(BM_history_row_drawn)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A page's first Ctrl+E reads the sentences and says one of the word's.
void BM_first_example_sentence_to_say_returning(benchmark::State& state)
{
    Household& family = household();
    int said = 0;
    const auto window = family.window(std::make_unique<CountingSpeaker>(said));
    const ExampleSentences sentences
        = ExampleSentences::read(get_path("assets", "example_sentences"));
    window->learner_state().add(family.learner);
    Stopwatch watch;
    for (auto _ : state) {
        PracticePage* page = build_practice_page(*window, nullptr);
        settle();
        QuillbyBlock& block = *page->findChild<QuillbyBlock*>("quillby_block");
        auto* entry = block.findChild<EntryField*>("word_entry");
        do
            block.new_word();
        while (sentences.sentences_for(block.word_asked()->word).empty());
        entry->setFocus();
        std::this_thread::sleep_for(100ms);
        watch.start();
        QTest::keyClick(entry, Qt::Key_E, Qt::ControlModifier);
        watch.stop(state);
        delete page;
        settle();
    }
    watch.report(state);
    state.counters["sentences_said"] = said;
}
BENCHMARK(BM_first_example_sentence_to_say_returning)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_build_practice_page(benchmark::State& state)
{
    Household& family = household();
    const auto window = family.window(std::make_unique<SilentSpeaker>());
    window->learner_state().add(family.learner);
    Stopwatch watch;
    for (auto _ : state) {
        watch.start();
        PracticePage* page = build_practice_page(*window, nullptr);
        // Shown, laid out and painted.
        settle();
        watch.stop(state);
        delete page;
        settle();
    }
    watch.report(state);
}
BENCHMARK(BM_build_practice_page)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return run_benchmarks_with_full_size_resources(argc, argv);
}
