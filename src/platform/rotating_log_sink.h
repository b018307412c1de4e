#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

// The log file output. Unlike spdlog's own rotating sink it rotates before a record would bring
// the file to the limit or beyond, and names its backups NAME.1 (newest) to NAME.N.
class RotatingLogSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    static constexpr std::size_t DEFAULT_MAX_SIZE = 10485760;
    static constexpr int DEFAULT_MAX_BACKUPS = 5;

    // Appends to an existing file; creates a missing one.
    explicit RotatingLogSink(std::filesystem::path file, std::size_t max_size = DEFAULT_MAX_SIZE,
                             int max_backups = DEFAULT_MAX_BACKUPS);

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    std::filesystem::path backup(int number) const;
    void rotate();

    std::filesystem::path file;
    std::size_t max_size;
    int max_backups;
    spdlog::details::file_helper output;
    std::size_t current_size = 0;
};
