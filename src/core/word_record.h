#pragma once

#include "core/word_entry.h"

#include <memory>
#include <string>

// One word and its entry as stored: the entry is shared with the store it came from, so writing
// into it (a counter, a "spelling" mark) writes into that store.
struct WordRecord
{
    std::string word;
    std::shared_ptr<WordEntry> entry;
};
