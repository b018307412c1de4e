/*
 * Finds where a typed answer departs from the right spelling and puts the differences into words.
 * Both texts become arrays of code points, each with a case-folded copy: the folded copies decide
 * whether letters match, while the reported letters come from the unfolded ones. spelling_changes
 * fills a cost table from the ends backwards, then walks it from the start and records a change at
 * each step that costs one. describe_spelling_changes turns such a list into one sentence.
 */
#include "core/spelling_change.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

std::u32string code_points(std::string_view text)
{
    std::u32string points;
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        UChar32 point;
        U8_NEXT(text.data(), offset, length, point);
        // A byte that is not UTF-8 still takes one place, so positions stay in step.
        points.push_back(point < 0 ? U'\uFFFD' : static_cast<char32_t>(point));
    }
    return points;
}

// Simple case folding maps one code point to exactly one, so a folded copy keeps the length and
// indexes of its original.
char32_t folded(char32_t point)
{
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(point), U_FOLD_CASE_DEFAULT));
}

std::string utf8(std::u32string_view points)
{
    std::string text;
    for (const char32_t point : points) {
        char buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        // The macro checks nothing, so `point` must be a valid code point; code_points ensures
        // that by putting U+FFFD in place of ill-formed bytes.
        U8_APPEND_UNSAFE(buffer, written, static_cast<UChar32>(point));
        text.append(buffer, static_cast<std::size_t>(written));
    }
    return text;
}

std::string letters_name(std::u32string_view points)
{
    std::u32string lower;
    for (const char32_t point : points)
        lower.push_back(folded(point));
    // A lone space gets a name because a bare blank could not be seen in the sentence.
    return points == U" " ? "space" : utf8(lower);
}

std::string place_name(const SpellingChange& change)
{
    return change.after ? "after " + letters_name(std::u32string(1, *change.after))
                        : "at the start";
}

} // namespace

std::vector<SpellingChange> spelling_changes(std::string_view right_text,
                                             std::string_view typed_text)
{
    const std::u32string right = code_points(right_text);
    const std::u32string typed = code_points(typed_text);
    std::u32string right_folded = right;
    std::u32string typed_folded = typed;
    std::ranges::transform(right_folded, right_folded.begin(), folded);
    std::ranges::transform(typed_folded, typed_folded.begin(), folded);
    const std::size_t rows = right.size();
    const std::size_t columns = typed.size();

    // cost[i][j]: the fewest changes from the spelling's letters from i on to the typed ones
    // from j on. Built from the ends, so the walk from the start can take the earliest match.
    std::vector<std::size_t> cost((rows + 1) * (columns + 1));
    // Each row holds columns + 1 cells, the last for an empty rest of the typed text. With 4 typed
    // letters, cell (1, 2) is at 1 * 5 + 2 = 7.
    const auto at = [columns](std::size_t i, std::size_t j) { return i * (columns + 1) + j; };
    // The bounds are tested first, so neither the letters nor cost (i + 2, j + 2) is read past the
    // end. The two letters must differ: a doubled letter typed correctly is no swap.
    const auto swapped = [&](std::size_t i, std::size_t j) {
        return i + 1 < rows && j + 1 < columns && right_folded[i] == typed_folded[j + 1]
            && right_folded[i + 1] == typed_folded[j] && right_folded[i] != right_folded[i + 1];
    };
    for (std::size_t i = rows + 1; i-- > 0;) {
        for (std::size_t j = columns + 1; j-- > 0;) {
            // With one text used up, whatever is left of the other is all missing or all extra,
            // one change per letter.
            if (i == rows || j == columns) {
                cost[at(i, j)] = (rows - i) + (columns - j);
                continue;
            }
            std::size_t best
                = cost[at(i + 1, j + 1)] + (right_folded[i] == typed_folded[j] ? 0 : 1);
            best = std::min({best, cost[at(i + 1, j)] + 1, cost[at(i, j + 1)] + 1});
            if (swapped(i, j))
                best = std::min(best, cost[at(i + 2, j + 2)] + 1);
            cost[at(i, j)] = best;
        }
    }

    std::vector<SpellingChange> changes;
    // Taken from the spelling, not from the typed text, and with its own letter case. Nothing
    // stands before the first letter.
    const auto before = [&](std::size_t i) {
        return i == 0 ? std::nullopt : std::optional<char32_t>(right[i - 1]);
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows || j < columns) {
        // A branch is taken only if its step explains the cost of this cell, so the walk stays on
        // a cheapest path, and the order of the branches settles ties. For "Colour" typed as
        // "Colr", C, o and l match; at "our" against "r" the cost is 2, a wrong letter would lead
        // to 3, so o is missing, then u, and r matches.
        const std::size_t here = cost[at(i, j)];
        if (i < rows && j < columns && right_folded[i] == typed_folded[j]
            && cost[at(i + 1, j + 1)] == here) {
            ++i;
            ++j;
        } else if (swapped(i, j) && cost[at(i + 2, j + 2)] + 1 == here) {
            changes.push_back({SpellingChange::Kind::Swapped, j, 2, right.substr(i, 2),
                               typed.substr(j, 2), before(i)});
            i += 2;
            j += 2;
        } else if (i < rows && j < columns && cost[at(i + 1, j + 1)] + 1 == here) {
            changes.push_back({SpellingChange::Kind::Wrong, j, 1, right.substr(i, 1),
                               typed.substr(j, 1), before(i)});
            ++i;
            ++j;
        } else if (i < rows && cost[at(i + 1, j)] + 1 == here) {
            changes.push_back(
                {SpellingChange::Kind::Missing, j, 0, right.substr(i, 1), {}, before(i)});
            ++i;
        } else {
            // The remaining case needs no test: the other steps did not account for the cost, or
            // the spelling is used up. "Untill" for "until" ends here with an extra l after l.
            changes.push_back(
                {SpellingChange::Kind::Extra, j, 1, {}, typed.substr(j, 1), before(i)});
            ++j;
        }
    }
    return changes;
}

std::string describe_spelling_changes(std::string_view typed,
                                      const std::vector<SpellingChange>& changes)
{
    std::string description(typed);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const SpellingChange& change = changes[index];
        // Without changes the loop does not run and the typed text comes back alone. "Recieve"
        // gives "Recieve: ie instead of ei after c".
        description += index == 0 ? ": " : "; ";
        switch (change.kind) {
        case SpellingChange::Kind::Wrong:
        case SpellingChange::Kind::Swapped:
            description
                += letters_name(change.typed) + " instead of " + letters_name(change.expected);
            break;
        case SpellingChange::Kind::Extra:
            description += "extra " + letters_name(change.typed);
            break;
        case SpellingChange::Kind::Missing:
            description += letters_name(change.expected) + " missing";
            break;
        }
        description += ' ';
        description += place_name(change);
    }
    return description;
}
