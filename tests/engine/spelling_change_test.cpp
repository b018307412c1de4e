#include "core/spelling_change.h"

#include <gtest/gtest.h>

namespace {

using Kind = SpellingChange::Kind;

// The changes as "kind@start+length", in text order.
std::string marks(const std::vector<SpellingChange>& changes)
{
    std::string shown;
    for (const SpellingChange& change : changes) {
        static constexpr const char* NAMES[] = {"wrong", "extra", "missing", "swapped"};
        shown += (shown.empty() ? "" : " ") + std::string(NAMES[static_cast<int>(change.kind)])
            + "@" + std::to_string(change.typed_start) + "+" + std::to_string(change.typed_length);
    }
    return shown;
}

} // namespace

TEST(SpellingChangeTest, TheAlignmentMarksWhatDiffersAndSaysItInWords)
{
    const struct
    {
        const char* right;
        const char* typed;
        const char* marks;
        const char* description;
    } cases[] = {
        {"Colour", "Colr", "missing@3+0 missing@3+0", "Colr: o missing after l; u missing after o"},
        // A swap of neighbours is one change, not two wrong letters.
        {"Receive", "Recieve", "swapped@3+2", "Recieve: ie instead of ei after c"},
        {"Separate", "Seperate", "wrong@3+1", "Seperate: e instead of a after p"},
        // A doubled letter typed once misses the second one; one typed twice has the second extra.
        {"Accommodate", "Acomodate", "missing@2+0 missing@4+0",
         "Acomodate: c missing after c; m missing after m"},
        {"Until", "Untill", "extra@5+1", "Untill: extra l after l"},
        {"Necessary", "Neccessary", "extra@3+1", "Neccessary: extra c after c"},
        // Silent letters, also the first one.
        {"Knife", "Nife", "missing@0+0", "Nife: k missing at the start"},
        {"Wednesday", "Wensday", "missing@2+0 missing@3+0",
         "Wensday: d missing after e; e missing after n"},
        {"Listen", "Lisen", "missing@3+0", "Lisen: t missing after s"},
        {"Island", "Xisland", "extra@0+1", "Xisland: extra x at the start"},
        {"Ice Cream", "Icecream", "missing@3+0", "Icecream: space missing after e"},
        // Case alone is no change.
        {"Colour", "COLOUR", "", "COLOUR"},
        {"Balloon", "Baloon", "missing@3+0", "Baloon: l missing after l"},
        // Letters beyond the ASCII ones count one place each.
        {"Café", "Cafe", "wrong@3+1", "Cafe: e instead of é after f"},
        {"Naïve", "Naive", "wrong@2+1", "Naive: i instead of ï after a"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.right) + " / " + item.typed);
        const auto changes = spelling_changes(item.right, item.typed);
        EXPECT_EQ(marks(changes), item.marks);
        EXPECT_EQ(describe_spelling_changes(item.typed, changes), item.description);
    }
}

TEST(SpellingChangeTest, ALongAnswerIsAlignedWholeWithEachChangeAtItsTypedPlace)
{
    // Fifty letters, as many as the answer field takes, for a short word: everything after the
    // word is extra, each at its own place, and the count is the edit distance.
    const std::string typed = "Cat" + std::string(47, 'x');
    const auto changes = spelling_changes("Cat", typed);
    ASSERT_EQ(changes.size(), 47U);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        EXPECT_EQ(changes[index].kind, Kind::Extra);
        EXPECT_EQ(changes[index].typed_start, 3 + index);
    }
    EXPECT_EQ(spelling_changes("Establishment", "Estab").size(), 8U);
    EXPECT_EQ(marks(spelling_changes("Establishment", "Estab")),
              "missing@5+0 missing@5+0 missing@5+0 missing@5+0 missing@5+0 missing@5+0 "
              "missing@5+0 missing@5+0");
}
