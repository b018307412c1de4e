/*
 * Builds the shared engine on the first call, with a seed sequence spreading four entropy draws
 * over its large state.
 */
#include "platform/random_engine.h"

RandomEngine& unseeded_random_engine()
{
    static RandomEngine engine = [] {
        std::random_device entropy;
        std::seed_seq seed {entropy(), entropy(), entropy(), entropy()};
        return RandomEngine(seed);
    }();
    return engine;
}
