/*
 * Reads the process's own memory figures from /proc and runs the Qt event loop until it would
 * wait.
 */
#include "program_driving.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <fstream>
#include <string>

namespace {

// The kibibytes after `wanted` ("VmRSS:") in a /proc file of lines "Key: value kB".
double kib_in(const char* file, const std::string& wanted)
{
    std::ifstream lines(file);
    std::string key;
    while (lines >> key) {
        double value = 0;
        if (key == wanted && lines >> value)
            return value;
        // Skips the rest of a line whose key differs. A missing file or key ends in 0.
        lines.ignore(256, '\n');
    }
    return 0;
}

} // namespace

double resident_kib()
{
    return kib_in("/proc/self/status", "VmRSS:");
}

double anonymous_kib()
{
    return kib_in("/proc/self/smaps_rollup", "Anonymous:");
}

void run_until_idle()
{
    QEventLoop loop;
    // The dispatcher signals this just before it would sleep, when no events are pending.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, &QEventLoop::quit);
    loop.exec();
}
