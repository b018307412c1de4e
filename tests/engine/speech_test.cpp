/*
 * Asks for speech under system names that have no speech support and expects one error line per
 * request, at the normal and at the slow rate.
 */
#include "speech/speech.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

TEST(Speech, UnsupportedSystemsLogAnErrorForEveryRequest)
{
    for (const char* system : {"Plan9", "FreeBSD"}) {
        LogCapture log;
        speech::say("Colour", 0.5, speech::NORMAL_RATE, system);
        speech::say("Colour", 0.5, speech::SLOW_RATE, system);
        const std::string line = "Sorry, your operating system is not supported.";
        EXPECT_EQ(log.messages(), (std::vector<std::string> {line, line})) << system;
    }
}
