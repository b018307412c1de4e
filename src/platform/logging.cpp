#include "platform/logging.h"

#include "platform/rotating_log_sink.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <string_view>

namespace logging {

namespace {

class LevelNameFlag : public spdlog::custom_flag_formatter
{
public:
    void format(const spdlog::details::log_msg& message, const std::tm&,
                spdlog::memory_buf_t& destination) override
    {
        const std::string_view name = level_name(message.level);
        destination.append(name.data(), name.data() + name.size());
    }

    std::unique_ptr<custom_flag_formatter> clone() const override
    {
        return std::make_unique<LevelNameFlag>();
    }

private:
    static std::string_view level_name(spdlog::level::level_enum level)
    {
        switch (level) {
        case spdlog::level::trace:
            return "TRACE";
        case spdlog::level::debug:
            return "DEBUG";
        case spdlog::level::info:
            return "INFO";
        case spdlog::level::warn:
            return "WARNING";
        case spdlog::level::err:
            return "ERROR";
        case spdlog::level::critical:
            return "CRITICAL";
        default:
            return "NOTSET";
        }
    }
};

} // namespace

std::unique_ptr<spdlog::formatter> make_log_formatter()
{
    // Lines end in a line feed on every system, so the file reads and rotates alike everywhere.
    auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::local,
                                                                 std::string("\n"));
    formatter->add_flag<LevelNameFlag>('*').set_pattern("%Y-%m-%d %H:%M:%S,%e: [%*] %v");
    return formatter;
}

void install_log_outputs(const std::filesystem::path& log_file)
{
    auto logger = std::make_shared<spdlog::logger>(
        "quillby",
        spdlog::sinks_init_list {std::make_shared<RotatingLogSink>(log_file),
                                 std::make_shared<spdlog::sinks::stderr_sink_mt>()});
    logger->set_formatter(make_log_formatter());
    logger->set_level(spdlog::level::debug);
    // Warnings and errors reach the file at once; the rest within a second, so a crash loses at
    // most the last second of the lines before it, and an answer does not wait for the disk.
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(std::move(logger));
    spdlog::flush_every(std::chrono::seconds(1));
}

} // namespace logging
