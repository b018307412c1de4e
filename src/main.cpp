#include "gui/main_loop.h"
#include "platform/startup.h"

int main(int argc, char** argv)
{
    return run_program([&] { start_mainloop(argc, argv); }, platform::system_name(),
                       [&] { ask_running_copy_to_show(argc, argv); });
}
