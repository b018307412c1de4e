#include "core/gui/main_loop.h"
#include "util/startup.h"

int main(int argc, char** argv)
{
    return run_program([&] { start_mainloop(argc, argv); });
}
