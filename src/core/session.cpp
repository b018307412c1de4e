/*
 * Each increment method raises its own counter by one, then writes a debug log line;
 * total_attempts adds up the two attempt counters whenever it is asked.
 */
#include "core/session.h"

#include <spdlog/spdlog.h>

Session::Session()
{
    spdlog::debug("New session created");
}

void Session::increment_attempts_correct()
{
    ++attempts_correct;
    spdlog::debug("Session correct attempts +1");
}

void Session::increment_attempts_incorrect()
{
    ++attempts_incorrect;
    spdlog::debug("Session incorrect attempts +1");
}

void Session::increment_learned_words()
{
    ++learned_words;
    spdlog::debug("Session learned words +1");
}

void Session::increment_new_words()
{
    ++new_words;
    spdlog::debug("Session new words +1");
}
