#include "gui/main_loop.h"
#include "platform/startup.h"

int main(int argc, char** argv)
{
    return run_program([&] { start_mainloop(argc, argv); });
}
