/*
 * Checks the layout of log lines, when they reach the file and how files rotate, by writing
 * through spdlog into a temporary home and reading the files back. The rotation tests use
 * SmallLog, whose lines have a fixed size, so small limits make the moment of rotation a matter of
 * counting bytes. They keep the log in an inner block, so it is destroyed before the final checks
 * read its files.
 */
#include "platform/logging.h"
#include "platform/rotating_log_sink.h"
#include "support/temp_home.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <spdlog/spdlog.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string.
std::string read_file(const fs::path& path)
{
    std::ifstream input(path);
    std::stringstream content;
    content << input.rdbuf();
    return content.str();
}

// A logger whose one output is a rotating sink at the given limit; messages become lines of
// exactly 40 bytes ("YYYY-MM-DD HH:MM:SS,mmm: [INFO] " is 32 bytes, then 7 and a newline).
class SmallLog
{
public:
    SmallLog(const fs::path& file, std::size_t max_size)
        : logger("small", std::make_shared<RotatingLogSink>(file, max_size))
    {
        // The 40-byte count depends on this layout; spdlog's default one has a different length.
        logger.set_formatter(logging::make_log_formatter());
    }
    void line(int number) { logger.info("line {:02}", number); }

private:
    spdlog::logger logger;
};

fs::path backup(const fs::path& file, int number)
{
    return fs::path(file.string() + "." + std::to_string(number));
}

} // namespace

TEST(Logging, LineLayoutAndLevelNames)
{
    TempHome home;
    const fs::path file = home.path() / "Quillby.log";
    spdlog::logger logger("layout", std::make_shared<RotatingLogSink>(file));
    logger.set_formatter(logging::make_log_formatter());
    // A new spdlog logger starts at info, which would drop the debug line.
    logger.set_level(spdlog::level::debug);
    logger.debug("one");
    logger.info("two");
    logger.warn("three");
    logger.error("four: {}", 4);
    // The logger is still open when the file is read, so its buffer has to be written out first.
    logger.flush();

    std::istringstream lines(read_file(file));
    const std::pair<const char*, const char*> expected[]
        = {{"DEBUG", "one"}, {"INFO", "two"}, {"WARNING", "three"}, {"ERROR", "four: 4"}};
    for (const auto& [level, message] : expected) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        const std::regex layout(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3}: \[)" + std::string(level)
                                + R"(\] )" + message);
        EXPECT_TRUE(std::regex_match(line, layout)) << line;
    }
}

TEST(Logging, TheProgramsLogHasWarningsAtOnceAndOtherLinesWithinASecond)
{
    TempHome home;
    const fs::path file = home.path() / "Quillby.log";
    // Kept so that the process-wide default logger can be put back for later tests.
    const std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
    logging::install_log_outputs(file);
    spdlog::info("before the warning");
    spdlog::warn("a warning");
    // Nothing is flushed by hand here: the warning itself must bring the earlier info line to the
    // file with it.
    const std::string at_once = read_file(file);
    EXPECT_NE(at_once.find("[INFO] before the warning\n"), std::string::npos) << at_once;
    EXPECT_NE(at_once.find("[WARNING] a warning\n"), std::string::npos) << at_once;

    // A short line stays in the file's buffer until a flush: only the periodic one comes.
    spdlog::debug("a debug line");
    bool arrived = false;
    // Up to 100 waits of 50 ms allow five seconds, which leaves a slow machine room beyond the one
    // second, and the loop ends as soon as the line arrives.
    for (int wait = 0; wait < 100 && !arrived; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        arrived = read_file(file).find("[DEBUG] a debug line\n") != std::string::npos;
    }
    EXPECT_TRUE(arrived) << "flushed while the log is open, without a warning after it";
    spdlog::set_default_logger(previous);
}

TEST(Logging, RotatesBeforeARecordWouldReachTheLimit)
{
    TempHome home;
    const fs::path file = home.path() / "Quillby.log";
    {
        SmallLog log(file, 120);
        log.line(1);
        log.line(2);
        EXPECT_FALSE(fs::exists(backup(file, 1))) << "80 bytes stay below the limit";
        log.line(3); // 120 bytes would reach the limit exactly
    }
    EXPECT_EQ(fs::file_size(backup(file, 1)), 80U);
    // Skips the 32 bytes of time and level, which leaves the text and its newline.
    EXPECT_EQ(read_file(file).substr(32), "line 03\n");
}

TEST(Logging, KeepsOnlyTheFiveNewestBackups)
{
    TempHome home;
    const fs::path file = home.path() / "Quillby.log";
    {
        // A second line would bring the file to 40 + 40 = 80, the limit, so each line after the
        // first rotates.
        SmallLog log(file, 80); // one 40-byte line per file
        for (int number = 1; number <= 8; ++number)
            log.line(number);
    }
    EXPECT_EQ(read_file(file).substr(32), "line 08\n");
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(read_file(backup(file, number)).substr(32),
                  "line 0" + std::to_string(8 - number) + "\n")
            << "backup " << number;
    EXPECT_FALSE(fs::exists(backup(file, 6)));
}

TEST(Logging, AppendsToAnExistingFileAndCountsItsSize)
{
    TempHome home;
    const fs::path file = home.path() / "Quillby.log";
    // 59 characters and a newline make 60 bytes; binary mode keeps Windows from writing the
    // newline as two.
    std::ofstream(file, std::ios::binary) << std::string(59, 'x') << '\n';
    {
        SmallLog log(file, 120);
        log.line(1); // 60 + 40 stays below 120
        log.line(2); // 100 + 40 would not
    }
    EXPECT_EQ(read_file(backup(file, 1)).substr(0, 60), std::string(59, 'x') + "\n");
    EXPECT_EQ(fs::file_size(backup(file, 1)), 100U);
    EXPECT_EQ(fs::file_size(file), 40U);
}

TEST(Logging, RealLimitsAreTenMebibytesAndFiveBackups)
{
    // 10 * 1024 * 1024 = 10485760 bytes.
    EXPECT_EQ(RotatingLogSink::DEFAULT_MAX_SIZE, 10485760U);
    EXPECT_EQ(RotatingLogSink::DEFAULT_MAX_BACKUPS, 5);
}
