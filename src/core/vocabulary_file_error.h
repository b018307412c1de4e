#pragma once

#include <stdexcept>
#include <string>

// A word list that cannot be imported (not text, too large, too many words) or a file that
// cannot be read or written. The message is a sentence for the learner.
class VocabularyFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
