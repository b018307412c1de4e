#include "platform/rotating_log_sink.h"

namespace fs = std::filesystem;

RotatingLogSink::RotatingLogSink(fs::path file, std::size_t max_size, int max_backups)
    : file(std::move(file))
    , max_size(max_size)
    , max_backups(max_backups)
{
    // The system's own form of the name, wide on Windows (spdlog built for wide file names), so
    // a folder named in any script opens there too.
    output.open(this->file.native());
    current_size = output.size();
}

void RotatingLogSink::sink_it_(const spdlog::details::log_msg& message)
{
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    // An empty file takes any record, however long, so one huge record cannot rotate forever.
    if (current_size > 0 && current_size + line.size() >= max_size)
        rotate();
    output.write(line);
    current_size += line.size();
}

void RotatingLogSink::flush_()
{
    output.flush();
}

fs::path RotatingLogSink::backup(int number) const
{
    fs::path name = file;
    name += '.';
    name += std::to_string(number);
    return name;
}

void RotatingLogSink::rotate()
{
    output.close();
    std::error_code ignored;
    fs::remove(backup(max_backups), ignored);
    for (int number = max_backups - 1; number >= 1; --number) {
        if (fs::exists(backup(number)))
            fs::rename(backup(number), backup(number + 1), ignored);
    }
    if (max_backups > 0)
        fs::rename(file, backup(1), ignored);
    output.open(file.native(), true);
    current_size = 0;
}
