#pragma once

#include <stdexcept>
#include <string>

// The spelling dictionaries are missing or unreadable.
class SpellingDictionaryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
