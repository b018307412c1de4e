/*
 * Hangs a ring buffer on the default logger for the object's lifetime and gives back what it holds
 * as bare message lines.
 */
#include "support/log_capture.h"

#include <algorithm>
#include <spdlog/spdlog.h>

// After 4096 messages the ring drops the oldest.
LogCapture::LogCapture()
    : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096))
{
    sink->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(sink);
    spdlog::set_level(spdlog::level::debug);
}

LogCapture::~LogCapture()
{
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

std::vector<std::string> LogCapture::messages() const
{
    auto lines = sink->last_formatted();
    // The formatter ends lines with the platform's newline, which would spoil exact comparison.
    for (auto& line : lines) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
    }
    return lines;
}

bool LogCapture::contains(const std::string& message) const
{
    const auto all = messages();
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& line) { return line == message; });
}
