/*
 * Hands `run_program` the system name and two callbacks, one starting the main loop with the save
 * file, one asking a running copy to show itself.
 */
#include "core/startup.h"
#include "gui/main_loop.h"

int main(int argc, char** argv)
{
    return run_program(
        [&](const std::shared_ptr<SaveFile>& save_file) { start_mainloop(argc, argv, save_file); },
        platform::system_name(), [&] { ask_running_copy_to_show(argc, argv); });
}
