#pragma once

namespace speech {

// Speaking rates as shares of a voice's normal rate.
constexpr double NORMAL_RATE = 1.0;
// Slow enough to hear every letter's sound, as a teacher says a word slowly.
constexpr double SLOW_RATE = 0.6;

} // namespace speech
