/*
 * Checks how a word to be spoken becomes the argument list of an external program, and what is
 * logged around that call. Plain tests look at the built arguments and the volume text without
 * starting anything. The fixture runs a small shell script in the program's place, which writes
 * down the arguments it got, so that they can be compared with the word once say has returned. The
 * remaining tests point say at a path that does not exist or at /bin/true and read the outcome
 * from the captured log.
 */
#include "speech/speech_program.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>

namespace fs = std::filesystem;

TEST(SpeechProgram, ArgumentsAreTheVolumeCommandTheVoiceAndTheWholeWord)
{
    struct Case
    {
        std::string word;
        double volume;
        std::string voice;
        std::string volume_command;
    };
    // The text has to name the double exactly, in plain decimal: 0.1 + 0.2 is not the double 0.3
    // and so shows its long tail, 1.0 keeps its point, and 0.00001 must not turn into an exponent.
    const Case cases[] = {
        {"Colour", 0.5, "Daniel", "[[volm 0.5]]"},
        {"O'Neil", 0.735, "Karen", "[[volm 0.735]]"},
        {"Ice Cream", 1.0, "Samantha", "[[volm 1.0]]"},
        {"Mother-In-Law", 0.0, "Moira", "[[volm 0.0]]"},
        {"Colour", 0.1, "Tessa", "[[volm 0.1]]"},
        {"Colour", 0.1 + 0.2, "Tessa", "[[volm 0.30000000000000004]]"},
        {"Colour", 0.00001, "Tessa", "[[volm 0.00001]]"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> expected {c.volume_command, "-v", c.voice, c.word};
        EXPECT_EQ(SpeechProgram::arguments(c.word, c.volume, c.voice), expected) << c.volume;
    }
    // Slowly: the rate in words per minute comes before the word, which stays last and whole.
    EXPECT_EQ(SpeechProgram::arguments("Ice Cream", 0.5, "Karen", speech::SLOW_RATE),
              (std::vector<std::string> {"[[volm 0.5]]", "-v", "Karen", "-r", "105", "Ice Cream"}));
}

TEST(SpeechProgram, VolumeReadsBackAsTheSameNumber)
{
    std::vector<double> volumes;
    for (int step = 0; step <= 1000; ++step)
        volumes.push_back(step / 1000.0);
    // The fixed seed gives the same volumes on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any_volume(0.0, 1.0);
    std::generate_n(std::back_inserter(volumes), 1000, [&] { return any_volume(random); });

    for (const double volume : volumes) {
        const std::string command = SpeechProgram::volume_command(volume);
        ASSERT_TRUE(command.starts_with("[[volm ") && command.ends_with("]]")) << command;
        // The opening takes 7 characters and the closing 2: "[[volm 0.5]]" has 12, which leaves 3
        // for the number.
        const std::string number = command.substr(7, command.size() - 9);
        ASSERT_NE(number.find('.'), std::string::npos) << command;
        ASSERT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << command;
        // Outside the volume range, so a text that cannot be parsed leaves a value that matches no
        // volume.
        double read_back = -1;
        std::from_chars(number.data(), number.data() + number.size(), read_back);
        ASSERT_EQ(read_back, volume) << command;
    }
}

// The stand-in waits a moment before writing, so a caller that does not wait for it finds no
// file yet.
class SpeechProgramRun : public ::testing::Test
{
protected:
    SpeechProgramRun()
    {
        std::ofstream(stand_in) << "#!/bin/sh\nsleep 0.2\nprintf '%s\\0' \"$@\" > '"
                                << received.string() << "'\n";
        fs::permissions(stand_in, fs::perms::owner_all);
    }

    std::vector<std::string> received_arguments() const
    {
        std::ifstream file(received, std::ios::binary);
        std::vector<std::string> arguments;
        // Each argument ends in a zero byte, so spaces and quotes inside a word do not split it. A
        // file that does not exist gives an empty list.
        for (std::string argument; std::getline(file, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }

    TempHome home;
    // Both paths are built from home, so it has to be declared before them; all three are ready
    // when the constructor body writes the script.
    fs::path stand_in = home.path() / "say";
    fs::path received = home.path() / "arguments";
};

TEST_F(SpeechProgramRun, WordArrivesAsOneArgumentAndTheVoiceIsLoggedAfterwards)
{
    const fs::path touched = home.path() / "touched";
    // The last two words would create the file touched if a shell evaluated them.
    const std::string words[] = {"O'Neil", "Ice Cream", "$(touch " + touched.string() + ")",
                                 "`touch " + touched.string() + "`; touch " + touched.string()};
    SpeechProgram program(stand_in, RandomEngine(1));
    for (const auto& word : words) {
        // Without this the file left by the previous word could pass for the current one.
        fs::remove(received);
        LogCapture log;
        program.say(word, 0.735);

        const auto arguments = received_arguments();
        ASSERT_EQ(arguments.size(), 4u) << word;
        EXPECT_EQ(arguments[0], "[[volm 0.735]]");
        EXPECT_EQ(arguments[1], "-v");
        const auto& voices = SpeechProgram::MACOS_VOICES;
        EXPECT_NE(std::find(voices.begin(), voices.end(), arguments[2]), voices.end());
        EXPECT_EQ(arguments[3], word);
        EXPECT_EQ(log.messages(), std::vector<std::string> {arguments[2] + " is speaking"});
    }
    EXPECT_FALSE(fs::exists(touched));
}

TEST(SpeechProgram, MissingProgramIsLoggedAndTheVoiceLineWrittenAllTheSame)
{
    LogCapture log;
    SpeechProgram("/nonexistent/say", RandomEngine(1)).say("Colour", 0.5);
    const auto messages = log.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Could not start /nonexistent/say: No such file or directory");
    EXPECT_TRUE(messages[1].ends_with(" is speaking")) << messages[1];
}

TEST(SpeechProgram, EveryVoiceIsDrawnOverManyCalls)
{
    LogCapture log;
    SpeechProgram program("/bin/true", RandomEngine(3));
    for (int call = 0; call < 60; ++call)
        program.say("Colour", 0.5);

    std::set<std::string> heard;
    for (const auto& message : log.messages())
        heard.insert(message);
    std::set<std::string> expected;
    for (const auto voice : SpeechProgram::MACOS_VOICES)
        expected.insert(std::string(voice) + " is speaking");
    EXPECT_EQ(heard, expected);
}
