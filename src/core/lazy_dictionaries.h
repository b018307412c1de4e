#pragma once

#include "core/dictionaries.h"

#include <cstddef>
#include <functional>
#include <optional>

// A learner's Dictionaries, read from the save file on first use. A save file holds a full copy
// of both word lists for every learner, so reading them all at start would cost time and memory
// for learners nobody opens. The sizes and list versions are known without reading.
class LazyDictionaries
{
public:
    struct Summary
    {
        int high_priority_version = 0;
        int low_priority_version = 0;
        std::size_t high_priority_size = 0;
        std::size_t low_priority_size = 0;
        std::size_t vocabulary_size = 0;
        std::size_t learned_words_size = 0;
    };

    explicit LazyDictionaries(Dictionaries ready);
    LazyDictionaries(std::function<Dictionaries()> loader, Summary summary);

    // Reads the stores on first use; a failing read throws and is tried again next time.
    Dictionaries& operator*();
    Dictionaries* operator->() { return &**this; }

    bool loaded() const { return value.has_value(); }
    // Current figures, read or not.
    Summary summary() const;

private:
    std::optional<Dictionaries> value;
    std::function<Dictionaries()> loader;
    Summary stored_summary;
};
