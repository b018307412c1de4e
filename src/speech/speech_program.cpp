/*
 * Speaks a word by running an external program once per call and blocking until it ends. A voice
 * is drawn first, the request is then turned into an argument list, and the child is spawned with
 * that list and reaped. A program that cannot be started is logged, not thrown.
 */
#include "speech/speech_program.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

extern char** environ;

SpeechProgram::SpeechProgram(std::filesystem::path program, RandomEngine random)
    : program(std::move(program))
    , random(random)
{ }

void SpeechProgram::say(const std::string& word, double volume, double rate)
{
    const auto& voices = MACOS_VOICES;
    const std::string_view voice
        = voices[std::uniform_int_distribution<std::size_t>(0, voices.size() - 1)(random)];
    run_and_wait(arguments(word, volume, voice, rate));
    spdlog::info("{} is speaking", voice);
}

std::string SpeechProgram::volume_command(double volume)
{
    // Fixed notation without a precision is the shortest form that reads back the same.
    char digits[400];
    // The largest double has 309 digits in fixed notation, so the buffer suffices and the error
    // code is not checked.
    const auto end
        = std::to_chars(digits, digits + sizeof digits, volume, std::chars_format::fixed);
    std::string number(digits, end.ptr);
    // The shortest form of 1.0 is "1", which becomes "1.0"; 0.5 already has its point.
    if (number.find('.') == std::string::npos)
        number += ".0";
    return "[[volm " + number + "]]";
}

std::vector<std::string> SpeechProgram::arguments(const std::string& word, double volume,
                                                  std::string_view voice, double rate)
{
    std::vector<std::string> result {volume_command(volume), "-v", std::string(voice)};
    if (rate != speech::NORMAL_RATE) {
        result.emplace_back("-r");
        // A rate of 0.6 gives 175 * 0.6 = 105 words per minute.
        result.push_back(std::to_string(std::lround(NORMAL_WORDS_PER_MINUTE * rate)));
    }
    result.push_back(word);
    return result;
}

void SpeechProgram::run_and_wait(const std::vector<std::string>& arguments) const
{
    std::string program_name = program.string();
    std::vector<char*> argv {program_name.data()};
    // The argument vector needs mutable pointers, so it points into this copy, which must stay
    // unchanged until the spawn returns.
    std::vector<std::string> owned = arguments;
    for (auto& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int failure
        = posix_spawn(&child, program_name.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (failure != 0) {
        spdlog::error("Could not start {}: {}", program_name, std::strerror(failure));
        return;
    }
    int status = 0;
    // A signal can interrupt the wait; retrying keeps the call blocked until the child has ended
    // and been reaped.
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) { }
}
