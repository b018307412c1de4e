// lock_holder PATH: takes the single-instance lock on PATH as a starting copy does. Holding it,
// it writes "held" to its standard output and waits until it is killed; refused, it writes
// "refused" and ends with status 1, as the program does.
#include "platform/instance_lock.h"

#include <cstdio>
#include <windows.h>

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2)
        return 2;
    InstanceLock lock {std::filesystem::path(arguments[1])};
    LocalFree(arguments);
    switch (lock.acquire()) {
    case InstanceLock::Result::Acquired:
        std::puts("held");
        std::fflush(stdout);
        Sleep(INFINITE);
        return 0;
    case InstanceLock::Result::HeldElsewhere:
        std::puts("refused");
        return 1;
    case InstanceLock::Result::CannotOpen:
        std::printf("cannot open: %s\n", lock.error().c_str());
        return 1;
    }
    return 2;
}
