// Figures of the user screens with the full-size word lists:
// - start-up: from starting the program's process to its first page shown and the event loop
//   idle, offscreen, with 1 and with 50 learners in the save file, and the ratio of the two;
// - a change of user through the change-user page, 50 learners in the file: from "Change user"
//   on the main page to the chosen learner's practice page shown and the loop idle;
// - registering a learner: from "Create user" to the new learner's practice page shown and the
//   loop idle;
// - the resident memory of the program, as main runs it offscreen (but on a clock moved by hand,
//   in answers_child, which is linked as the program is) with 50 learners, after 250 answers on
//   its practice page at a learner's pace, and the anonymous part of it (the rest is pages shared
//   with the libraries and fonts it maps);
// - a learner's long day: 200 rounds of Finish and Back to learning with 50 changes of user,
//   the widgets alive and the resident memory after the first round and at the end.
#include "core/save_file.h"
#include "core/startup.h"
#include "core/user.h"
#include "full_size_resources.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/registration_edit_block.h"
#include "gui/blocks/welcome_block.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/play_button.h"
#include "gui/main_loop.h"
#include "gui/page_stack.h"
#include "gui/quillby.h"
#include "gui/views/change_user_view.h"
#include "gui/views/main_view.h"
#include "gui/views/page_builder.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/user_registration_view.h"
#include "program_driving.h"
#include "stopwatch.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The program itself, as main runs it, until its first page is shown and its event loop is
// about to wait for input; then it writes one byte to `report` and closes its window.
int run_start_up_child(int argc, char** argv, int report)
{
    bool reported = false;
    return run_program([&](const auto& save_file) {
        start_mainloop(argc, argv, save_file, [&](QApplication& application) {
            QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, &application, [&] {
                                 if (reported)
                                     return;
                                 reported = true;
                                 (void)!write(report, "1", 1);
                                 QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
                             });
        });
    });
}

std::string own_executable()
{
    return fs::read_symlink("/proc/self/exe").string();
}

// Saves go to a folder of each figure's own, which holds `learners` learners the first time the
// figure is taken; the benchmark library runs a figure more than once.
void use_data_folder(const std::string& name, int learners)
{
    bench_save_file()->close();
    const fs::path folder = fs::path(std::getenv("HOME")) / name;
    const bool made = fs::exists(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    if (made)
        return;
    for (int index = 1; index <= learners; ++index)
        User(bench_save_file(), "Learner " + std::to_string(index), false, "fox.png");
    bench_save_file()->close();
}

// The start-up figure with one learner, for the ratio.
double one_learner_start_up_ms = 0;

void BM_start_up_to_first_page_idle(benchmark::State& state)
{
    const int learners = static_cast<int>(state.range(0));
    use_data_folder("start_up_" + std::to_string(learners), learners);
    const std::string program = own_executable();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Stopwatch watch;
    for (auto _ : state) {
        int report[2];
        if (pipe(report) != 0)
            state.SkipWithError("no pipe");
        const std::string descriptor = std::to_string(report[1]);
        char* arguments[]
            = {const_cast<char*>(program.c_str()), const_cast<char*>("--start-up-child"),
               const_cast<char*>(descriptor.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, report[0]);
        // The console lines go nowhere, so a terminal's speed is not what is measured.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        watch.start();
        const int spawned
            = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
        close(report[1]);
        char byte = 0;
        const bool idle = spawned == 0 && read(report[0], &byte, 1) == 1;
        watch.stop(state);
        close(report[0]);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned == 0)
            waitpid(child, &status, 0);
        if (!idle || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not come up and end normally");
            break;
        }
    }
    watch.report(state);
    if (learners == 1)
        one_learner_start_up_ms = watch.median_ms();
    else if (one_learner_start_up_ms > 0)
        state.counters["ratio_to_1_learner"] = watch.median_ms() / one_learner_start_up_ms;
}
BENCHMARK(BM_start_up_to_first_page_idle)
    ->Arg(1)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_resident_memory_after_answers(benchmark::State& state)
{
    constexpr int answers = 250;
    use_data_folder("answers_50", 50);
    const std::string program
        = (fs::path(own_executable()).parent_path() / "answers_child").string();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (auto _ : state) {
        int report[2];
        if (pipe(report) != 0)
            state.SkipWithError("no pipe");
        const std::string descriptor = std::to_string(report[1]);
        const std::string count = std::to_string(answers);
        char* arguments[]
            = {const_cast<char*>(program.c_str()), const_cast<char*>(descriptor.c_str()),
               const_cast<char*>(count.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, report[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned
            = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
        close(report[1]);
        char text[64] = {};
        const ssize_t length = spawned == 0 ? read(report[0], text, sizeof text - 1) : -1;
        close(report[0]);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned == 0)
            waitpid(child, &status, 0);
        if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not answer and end normally");
            break;
        }
        char* anonymous = nullptr;
        state.counters["resident_MiB"] = std::strtod(text, &anonymous) / 1024.0;
        state.counters["anonymous_MiB"] = std::strtod(anonymous, nullptr) / 1024.0;
    }
    state.counters["answers"] = answers;
}
BENCHMARK(BM_resident_memory_after_answers)->Iterations(1)->Unit(benchmark::kMillisecond);

// A returning start's window, shown, on the real seams and the benchmark's save file.
std::unique_ptr<QuillbyApp> started_window()
{
    WindowSeams seams;
    seams.save_file = bench_save_file();
    auto window = std::make_unique<QuillbyApp>(std::move(seams));
    window->show_first_page(build_first_page(*window));
    window->show();
    run_until_idle();
    return window;
}

MainPage* main_page_on_top(QuillbyApp& window)
{
    return qobject_cast<MainPage*>(window.pages().top());
}

void BM_change_of_user(benchmark::State& state)
{
    use_data_folder("change_of_user", 50);
    const auto window = started_window();
    MainPage* main = main_page_on_top(*window);
    if (!main) {
        state.SkipWithError("no main page at start");
        return;
    }
    Stopwatch watch;
    int turn = 0;
    for (auto _ : state) {
        watch.start();
        main->findChild<QAbstractButton*>("change_user_btn")->click();
        auto* change = qobject_cast<ChangeUserPage*>(window->pages().top());
        change->findChild<QComboBox*>("dropdown")->setCurrentIndex(turn++ % 50);
        change->findChild<QAbstractButton*>("continue_learning_btn")->click();
        run_until_idle();
        watch.stop(state);
        window->pages().raise(main);
        run_until_idle();
    }
    watch.report(state);
}
BENCHMARK(BM_change_of_user)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_create_user_to_practice_page(benchmark::State& state)
{
    use_data_folder("registration", 1);
    const auto window = started_window();
    MainPage* main = main_page_on_top(*window);
    Stopwatch watch;
    // Names stay new across the runs of this figure.
    static int registered = 0;
    for (auto _ : state) {
        main->findChild<QAbstractButton*>("change_user_btn")->click();
        auto* change = qobject_cast<ChangeUserPage*>(window->pages().top());
        change->findChild<QAbstractButton*>("create_new_user_btn")->click();
        auto* registration = qobject_cast<UserRegistrationPage*>(window->pages().top());
        registration->findChild<EntryField*>("username_field")
            ->setText(QString("New learner %1").arg(++registered));
        run_until_idle();
        watch.start();
        registration->findChild<QAbstractButton*>("save_btn")->click();
        run_until_idle();
        watch.stop(state);
        // The next registration starts from the new learner's main page.
        auto* practice = qobject_cast<PracticePage*>(window->pages().top());
        if (!practice) {
            state.SkipWithError("the practice page of the new learner is not on top");
            break;
        }
        practice->findChild<QAbstractButton*>("back_to_main_btn")->click();
        run_until_idle();
        main = qobject_cast<MainPage*>(window->pages().top());
        if (!main) {
            state.SkipWithError("\"Back to main\" does not lead to a main page");
            break;
        }
    }
    watch.report(state);
}
BENCHMARK(BM_create_user_to_practice_page)->UseManualTime()->Unit(benchmark::kMillisecond);

// A learner's long day, 50 learners in the file: 200 rounds of "Finish" and "Back to learning"
// from the practice page, with a change of user after every fourth round (50 in all). Reported:
// the widgets alive and the resident memory after the first round and at the end, and the
// median time of "Finish" to the profile page shown over the first and the last 20 rounds.
void BM_long_day_of_rounds(benchmark::State& state)
{
    constexpr int rounds = 200;
    use_data_folder("long_day", 50);
    for (auto _ : state) {
        const auto window = started_window();
        MainPage* main = main_page_on_top(*window);
        if (!main) {
            state.SkipWithError("no main page at start");
            return;
        }
        main->findChild<QAbstractButton*>("cta_button")->click();
        run_until_idle();
        std::vector<double> finish_ms;
        double first_widgets = 0;
        double first_kib = 0;
        for (int round = 0; round < rounds; ++round) {
            auto* practice = qobject_cast<PracticePage*>(window->pages().top());
            if (!practice) {
                state.SkipWithError("no practice page on top");
                return;
            }
            const auto pressed = std::chrono::steady_clock::now();
            practice->findChild<QAbstractButton*>("finish_button")->click();
            run_until_idle();
            finish_ms.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - pressed)
                                    .count());
            auto* profile = qobject_cast<ProfilePage*>(window->pages().top());
            if (!profile) {
                state.SkipWithError("no profile page on top");
                return;
            }
            profile->findChild<QAbstractButton*>("back_to_learning")->click();
            run_until_idle();
            if (round % 4 == 3) {
                window->pages().raise(main);
                main->findChild<QAbstractButton*>("change_user_btn")->click();
                auto* change = qobject_cast<ChangeUserPage*>(window->pages().top());
                change->findChild<QComboBox*>("dropdown")->setCurrentIndex((round / 4 + 1) % 50);
                change->findChild<QAbstractButton*>("continue_learning_btn")->click();
                run_until_idle();
            }
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (round == 0) {
                first_widgets = static_cast<double>(QApplication::allWidgets().size());
                first_kib = resident_kib();
            }
        }
        const auto median_of = [](std::vector<double> part) {
            std::nth_element(part.begin(), part.begin() + part.size() / 2, part.end());
            return part[part.size() / 2];
        };
        state.counters["widgets_after_round_1"] = first_widgets;
        state.counters["widgets_at_end"] = static_cast<double>(QApplication::allWidgets().size());
        state.counters["resident_MiB_after_round_1"] = first_kib / 1024.0;
        state.counters["resident_MiB_at_end"] = resident_kib() / 1024.0;
        state.counters["finish_ms_first_20"]
            = median_of({finish_ms.begin(), finish_ms.begin() + 20});
        state.counters["finish_ms_last_20"] = median_of({finish_ms.end() - 20, finish_ms.end()});
    }
}
BENCHMARK(BM_long_day_of_rounds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--start-up-child") {
        int child_argc = 1;
        return run_start_up_child(child_argc, argv, std::atoi(argv[2]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return run_benchmarks_with_full_size_resources(argc, argv);
}
