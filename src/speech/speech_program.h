#pragma once

#include "platform/random_engine.h"
#include "speech/speech_rate.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Speaks through the macOS speech program, on the calling thread: the call returns once the
// word has been spoken. The program is started directly with an argument vector, so no
// character of the word is ever seen by a shell.
class SpeechProgram
{
public:
    explicit SpeechProgram(std::filesystem::path program = "/usr/bin/say",
                           RandomEngine random = RandomEngine(unseeded_random_engine()()));

    // The English voices a word is spoken in, one picked at random each time.
    static constexpr std::array<std::string_view, 5> MACOS_VOICES
        = {"Daniel", "Karen", "Samantha", "Moira", "Tessa"};

    // The rate, in words per minute, that the voices speak at when not told otherwise.
    static constexpr int NORMAL_WORDS_PER_MINUTE = 175;

    // Picks a voice anew, runs the program and waits for it, then logs "{voice} is speaking".
    // A program that cannot be started is logged; its exit status is not looked at. The rate is
    // a share of the normal rate.
    void say(const std::string& word, double volume, double rate = speech::NORMAL_RATE);

    // "[[volm 0.5]]": the volume in its shortest decimal form that reads back as the same
    // number, always with a fraction (1.0, 0.0).
    static std::string volume_command(double volume);

    // The arguments after the program name: volume command, "-v", voice, word; at any other
    // than the normal rate "-r" and the words per minute come before the word.
    static std::vector<std::string> arguments(const std::string& word, double volume,
                                              std::string_view voice,
                                              double rate = speech::NORMAL_RATE);

private:
    void run_and_wait(const std::vector<std::string>& arguments) const;

    std::filesystem::path program;
    RandomEngine random;
};
