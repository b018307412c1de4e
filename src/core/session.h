#pragma once

// The counters of one practice run. Never saved.
class Session
{
public:
    Session();

    int attempts_correct = 0;
    int attempts_incorrect = 0;
    int learned_words = 0;
    int new_words = 0;

    int total_attempts() const { return attempts_correct + attempts_incorrect; }

    void increment_attempts_correct();
    void increment_attempts_incorrect();
    void increment_learned_words();
    void increment_new_words();
};
