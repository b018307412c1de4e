#include "core/title_case.h"
#include "core/word_store.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> words_of(const WordStore& store)
{
    std::vector<std::string> words;
    for (const auto& item : store)
        words.push_back(item.word);
    return words;
}

std::shared_ptr<WordEntry> counted(int times)
{
    auto entry = std::make_shared<WordEntry>();
    entry->set_times_to_spell(times);
    return entry;
}
} // namespace

TEST(TitleCase, EveryRunOfLettersStartsUpperAndGoesOnLower)
{
    const std::pair<const char*, const char*> cases[] = {
        {"o'neil", "O'Neil"},
        {"mother-in-law", "Mother-In-Law"},
        {"don't", "Don'T"},
        {"naïve", "Naïve"},
        {"nai\u0308ve", "Nai\u0308ve"}, // a combining mark stays inside its word
        {"COLOUR", "Colour"},
        {"ice cream", "Ice Cream"},
        {"3d", "3D"},
        {"ÉCOLE", "École"},
        {"straße", "Straße"},
        {"ǆungla", "ǅungla"},
        {"", ""},
        {"bad\xff"
         "byte",
         "Bad\xff"
         "Byte"},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(to_title_case(typed), stored) << typed;
}

TEST(WordEntry, TellsAnAbsentKeyFromANullValue)
{
    WordEntry entry;
    EXPECT_FALSE(entry.has_definitions());
    EXPECT_EQ(entry.definitions(), nullptr);

    entry.set_null_definitions();
    EXPECT_TRUE(entry.has_definitions());
    EXPECT_TRUE(entry.definitions_are_null());
    EXPECT_EQ(entry.definitions(), nullptr);
    EXPECT_NE(entry, WordEntry());

    entry.set_definitions({{"verb", {"b", "a"}}, {"noun", {"c"}}});
    ASSERT_NE(entry.definitions(), nullptr);
    EXPECT_EQ((*entry.definitions())[0].first, "verb"); // given order, not sorted
    EXPECT_EQ((*entry.definitions())[0].second, (std::vector<std::string> {"b", "a"}));
    EXPECT_FALSE(entry.definitions_are_null());
}

TEST(WordStore, KeepsInsertionOrderReplacesInPlaceAndReAddsAtTheEnd)
{
    WordStore store;
    for (const char* word : {"Apple", "Kettle", "Zebra", "Colour"})
        store.set(word, counted(1));
    const auto replacement = counted(7);
    store.set("Kettle", replacement);
    EXPECT_EQ(words_of(store), (std::vector<std::string> {"Apple", "Kettle", "Zebra", "Colour"}));
    EXPECT_EQ(store.find("Kettle"), replacement); // the entry itself, not a copy

    EXPECT_TRUE(store.erase("Apple"));
    EXPECT_FALSE(store.erase("Apple"));
    store.set("Apple", counted(2));
    EXPECT_EQ(words_of(store), (std::vector<std::string> {"Kettle", "Zebra", "Colour", "Apple"}));
    EXPECT_EQ(store.size(), 4U);
    EXPECT_EQ(store.at(3).word, "Apple");
    EXPECT_FALSE(store.contains("apple")); // words compare exactly
    EXPECT_EQ(store.find("Nothing"), nullptr);
    EXPECT_THROW(store.record("Nothing"), std::out_of_range);

    const WordRecord record = store.record("Zebra");
    record.entry->set_spelling("BrE");
    EXPECT_EQ(store.find("Zebra")->spelling(), "BrE");
}

TEST(WordStore, ManyRemovalsKeepLookupsAndOrderConsistent)
{
    // Built by appending: GCC 12 warns wrongly about "W" + std::to_string(number) when optimising.
    const auto word = [](int number) { return std::string("W").append(std::to_string(number)); };
    WordStore store;
    for (int number = 0; number < 1000; ++number)
        store.set(word(number), counted(number + 1));
    for (int number = 0; number < 1000; number += 3)
        store.erase(word(number));
    store.set("W0", counted(1));
    ASSERT_EQ(store.size(), 667U);
    EXPECT_EQ(store.at(0).word, "W1");
    EXPECT_EQ(store.at(store.size() - 1).word, "W0");
    for (std::size_t index = 0; index + 1 < store.size(); ++index) {
        const auto& item = store.at(index);
        EXPECT_EQ(store.find(item.word), item.entry);
    }
}
