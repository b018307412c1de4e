#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One place where a typed answer differs from the right spelling, found by a case-blind
// alignment of the two in which a swap of two neighbouring letters counts as one change
// ("Recieve"). Positions count code points of the typed text.
struct SpellingChange
{
    enum class Kind {
        Wrong, // one typed letter stands for another
        Extra, // a typed letter the spelling does not have
        Missing, // a letter of the spelling that was not typed
        Swapped, // two neighbouring letters typed the other way round
    };

    Kind kind;
    // The typed letters concerned (1 for Wrong and Extra, 2 for Swapped); for Missing the place
    // before which the letter is missing, with length 0.
    std::size_t typed_start;
    std::size_t typed_length;
    // What the spelling has there (empty for Extra), and what was typed (empty for Missing).
    std::u32string expected;
    std::u32string typed;
    // The spelling's letter before the place; none at its start.
    std::optional<char32_t> after;

    bool operator==(const SpellingChange&) const = default;
};

// The fewest changes that turn the right spelling into the typed text, in the order of the
// text. Where several alignments are as short, letters count as typed as early as possible, so
// a gap falls after a run of equal letters: "Acomodate" misses a c after the c. Empty when the
// two agree but for case.
std::vector<SpellingChange> spelling_changes(std::string_view right, std::string_view typed);

// The changes in words, after the typed text: "Colr: o missing after l; u missing after o".
std::string describe_spelling_changes(std::string_view typed,
                                      const std::vector<SpellingChange>& changes);
