// From starting a program to its first window mapped on a virtual X server of the benchmark's
// own, for minimal_window (an empty 800x600 Qt Widgets window), for minimal_window with a menu bar
// (the fonts loaded and a text measured first), and for the program itself with 50 learners in
// its save file, one after the other in one run, and the ratio of the last two to the first.
#include "core/save_file.h"
#include "core/user.h"
#include "full_size_resources.h"
#include "stopwatch.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

pid_t spawn(const std::string& program, std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    arguments.insert(arguments.begin(), program);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int result
        = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? child : -1;
}

void end(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

// An X server of its own, watched for windows mapped on its root window; no window manager, so a
// program's window is mapped as soon as it asks.
class VirtualScreen
{
public:
    VirtualScreen()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const std::string descriptor = std::to_string(ready[1]);
        server
            = spawn("/usr/bin/Xvfb",
                    {"-displayfd", descriptor, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        close(ready[1]);
        char number[16] = {};
        const ssize_t length = server > 0 ? read(ready[0], number, sizeof number - 1) : -1;
        close(ready[0]);
        if (length <= 0)
            return;
        display = std::to_string(std::strtoul(number, nullptr, 10));
        display.insert(display.begin(), ':');
        connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection))
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    ~VirtualScreen()
    {
        if (connection)
            xcb_disconnect(connection);
        if (server > 0)
            end(server);
    }

    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool usable() const { return connection && !xcb_connection_has_error(connection); }
    const std::string& name() const { return display; }

    // Forgets what earlier programs did.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
    }

    // Waits up to ten seconds for a window to be mapped.
    bool wait_for_map()
    {
        pollfd server_events {xcb_get_file_descriptor(connection), POLLIN, 0};
        while (true) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return true;
            }
            if (xcb_connection_has_error(connection) || poll(&server_events, 1, 10000) <= 0)
                return false;
        }
    }

private:
    pid_t server = -1;
    std::string display;
    xcb_connection_t* connection = nullptr;
};

VirtualScreen& screen()
{
    static VirtualScreen shared;
    return shared;
}

fs::path own_folder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

double minimal_window_ms = 0;

// What each figure starts: the yardstick, the yardstick with a menu bar, and the program.
enum class Started { MinimalWindow, MinimalWindowWithMenuBar, Quillby };

void BM_start_to_window_mapped(benchmark::State& state)
{
    const auto started = static_cast<Started>(state.range(0));
    VirtualScreen& x = screen();
    if (!x.usable()) {
        state.SkipWithError("no virtual X server");
        return;
    }
    if (started == Started::Quillby
        && !fs::exists(fs::path(std::getenv("XDG_DATA_HOME")) / "Quillby" / "savefile")) {
        for (int index = 1; index <= 50; ++index)
            User(bench_save_file(), "Learner " + std::to_string(index), false, "fox.png");
        bench_save_file()->close();
    }
    setenv("DISPLAY", x.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const std::string program
        = (own_folder() / (started == Started::Quillby ? "quillby" : "minimal_window")).string();
    std::vector<std::string> arguments;
    if (started == Started::MinimalWindowWithMenuBar)
        arguments.push_back("--menu-bar");
    Stopwatch watch;
    for (auto _ : state) {
        x.drain();
        watch.start();
        const pid_t child = spawn(program, arguments);
        const bool mapped = child > 0 && x.wait_for_map();
        watch.stop(state);
        if (child > 0)
            end(child);
        if (!mapped) {
            state.SkipWithError("no window was mapped");
            break;
        }
    }
    watch.report(state);
    switch (started) {
    case Started::MinimalWindow:
        state.SetLabel("minimal Qt Widgets window");
        minimal_window_ms = watch.median_ms();
        return;
    case Started::MinimalWindowWithMenuBar:
        state.SetLabel("minimal window with a menu bar");
        break;
    case Started::Quillby:
        state.SetLabel("Quillby, 50 learners");
        break;
    }
    if (minimal_window_ms > 0)
        state.counters["ratio_to_minimal_window"] = watch.median_ms() / minimal_window_ms;
}
BENCHMARK(BM_start_to_window_mapped)
    ->Arg(static_cast<int>(Started::MinimalWindow))
    ->Arg(static_cast<int>(Started::MinimalWindowWithMenuBar))
    ->Arg(static_cast<int>(Started::Quillby))
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks_with_full_size_resources(argc, argv);
}
