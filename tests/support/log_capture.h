#pragma once

#include <memory>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <string>
#include <vector>

// Records the messages sent to the default logger while it lives, to check exact log lines.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Messages only, without time or level, oldest first.
    std::vector<std::string> messages() const;
    bool contains(const std::string& message) const;

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};
