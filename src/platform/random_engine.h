#pragma once

#include <random>

// Every random draw of the engine goes through one engine type, so tests can hand a seeded
// engine to the code under test while the program draws differently on every run.
using RandomEngine = std::mt19937_64;

// The program's own engine, seeded once from the system's entropy source. Event thread only.
RandomEngine& unseeded_random_engine();
