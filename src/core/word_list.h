#pragma once

#include "core/word_store.h"

// A shipped word list as a learner holds it: its version and its words.
struct WordList
{
    int version = 0;
    WordStore data;

    bool operator==(const WordList& other) const = default;
};
