/*
 * Checks the word types from the bottom up: title casing, a single entry, a store that keeps its
 * words in order, and a parsed list that several stores share. The shared list is never changed; a
 * store built on it hands out the list's entries for reading and makes its own copy before one can
 * be written to. The later tests therefore hold such a store against a plain one with the same
 * words, filled by plain_copy, and expect no difference in behaviour. The list can also be turned
 * into a byte record and read back, and damaged records must be refused.
 */
#include "core/shared_word_list.h"
#include "core/title_case.h"
#include "core/word_store.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Gives the words in the order of iteration, so a comparison also catches a word in the wrong
// place.
std::vector<std::string> words_of(const WordStore& store)
{
    std::vector<std::string> words;
    for (const auto& item : store)
        words.push_back(item.word);
    return words;
}

// An entry with a counter and nothing else; different counters make entries unequal, so a test can
// tell which one a store holds.
std::shared_ptr<WordEntry> counted(int times)
{
    auto entry = std::make_shared<WordEntry>();
    entry->set_times_to_spell(times);
    return entry;
}

// The four entries cover the cases that matter: definitions with an AmE value, null definitions,
// no definitions key, and plain definitions. Tests address them by position, 0 for Colour to 3 for
// Zebra, so their order must stay.
constexpr std::string_view SHIPPED_TEXT = R"({"version": 3, "data": {
    "Colour": {"definitions": {"noun": ["hue"], "verb": ["add hue to"]}, "AmE": "Color"},
    "Apple": {"definitions": null},
    "Kettle": {},
    "Zebra": {"definitions": {"noun": ["striped horse"]}}}})";

// Each call parses the same text and is expected to return the same object as long as one is held,
// which the tests below rely on.
std::shared_ptr<const SharedWordList> shipped_list()
{
    return SharedWordList::from_text(SHIPPED_TEXT);
}

// A store without a list holding a copy of each of the list's entries.
WordStore plain_copy(const SharedWordList& list)
{
    // Each entry is copied into a new object, so later writes to the list or to a store based on
    // it would not show here.
    WordStore store;
    for (std::size_t position = 0; position < list.size(); ++position)
        store.set(std::string(list.word(position)),
                  std::make_shared<WordEntry>(list.entry(position)));
    return store;
}
} // namespace

// A letter becomes upper case when no letter comes before it in its run, and lower case otherwise;
// an apostrophe, hyphen, space or digit ends the run.
TEST(TitleCase, EveryRunOfLettersStartsUpperAndGoesOnLower)
{
    // The apostrophe ends a run, so "don't" becomes "Don'T", and the digit in "3d" leaves d as the
    // start of one. The digraph ǆ becomes the title case ǅ, not the upper case Ǆ. A byte that is
    // not valid UTF-8 is kept and ends the run too. Its literals are split because b is a hex
    // digit and would otherwise be read as part of the \xff escape.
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

// An entry has three states: no key, a null value, and definitions given. The pointer is null in
// the first two, so has_definitions and definitions_are_null are needed to tell them apart.
TEST(WordEntry, TellsAnAbsentKeyFromANullValue)
{
    WordEntry entry;
    EXPECT_FALSE(entry.has_definitions());
    EXPECT_EQ(entry.definitions(), nullptr);

    entry.set_null_definitions();
    EXPECT_TRUE(entry.has_definitions());
    EXPECT_TRUE(entry.definitions_are_null());
    EXPECT_EQ(entry.definitions(), nullptr);
    // Equality counts the null key as well, so an entry with null definitions is not equal to an
    // empty one.
    EXPECT_NE(entry, WordEntry());

    // Giving definitions ends the null state; the headings and the glosses are out of alphabetical
    // order on purpose, to show that neither gets sorted.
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
    // Setting a word that is already there swaps the entry and keeps the place: Kettle stays
    // second.
    store.set("Kettle", replacement);
    EXPECT_EQ(words_of(store), (std::vector<std::string> {"Apple", "Kettle", "Zebra", "Colour"}));
    EXPECT_EQ(store.find("Kettle"), replacement); // the entry itself, not a copy

    // The result tells whether the word was there, so erasing it a second time gives false and
    // changes nothing.
    EXPECT_TRUE(store.erase("Apple"));
    EXPECT_FALSE(store.erase("Apple"));
    // The erased word has lost its old place, so Apple moves from first to last, position 3.
    store.set("Apple", counted(2));
    EXPECT_EQ(words_of(store), (std::vector<std::string> {"Kettle", "Zebra", "Colour", "Apple"}));
    EXPECT_EQ(store.size(), 4U);
    EXPECT_EQ(store.at(3).word, "Apple");
    EXPECT_FALSE(store.contains("apple")); // words compare exactly
    // For an unknown word find gives a null pointer, whereas record throws.
    EXPECT_EQ(store.find("Nothing"), nullptr);
    EXPECT_THROW(store.record("Nothing"), std::out_of_range);

    // The record is const but its entry is shared with the store, so a write through it is seen by
    // the next find.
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
    // This erases 0, 3 and so on up to 999, which is 334 words and leaves 666. Putting W0 back
    // makes 667, with W1 now first and W0 last.
    for (int number = 0; number < 1000; number += 3)
        store.erase(word(number));
    store.set("W0", counted(1));
    ASSERT_EQ(store.size(), 667U);
    EXPECT_EQ(store.at(0).word, "W1");
    EXPECT_EQ(store.at(store.size() - 1).word, "W0");
    // Removals shift the places of the words behind them, so the lookup by word and the lookup by
    // place must still lead to the same entry.
    for (std::size_t index = 0; index + 1 < store.size(); ++index) {
        const auto& item = store.at(index);
        EXPECT_EQ(store.find(item.word), item.entry);
    }
}

TEST(SharedWordList, TheSameListReadTwiceIsOneObjectAndItsRecordReadsBackAsIt)
{
    const std::shared_ptr<const SharedWordList> list = shipped_list();
    // Compares pointers, not contents: reading equal text again must give the object that already
    // exists.
    EXPECT_EQ(shipped_list(), list);
    // The byte record leads back to the same object too, so a list restored from a save is shared
    // with one read from text.
    EXPECT_EQ(
        SharedWordList::from_content(list->version(), SharedWordList::Record(list->content())),
        list);
    EXPECT_EQ(list->version(), 3);
    EXPECT_EQ(SharedWordList::version_in_text(SHIPPED_TEXT), 3);
    // No version, a negative version, a document that is not an object, and text that breaks off
    // all give no version instead of an exception.
    for (const char* text : {R"({"data": {}})", R"({"version": -1, "data": {}})", "[3]", "{"})
        EXPECT_EQ(SharedWordList::version_in_text(text), std::nullopt) << text;
    ASSERT_EQ(list->size(), 4U);
    EXPECT_EQ(list->word(2), "Kettle");
    // Positions follow the file and count from 0, so Zebra, the fourth entry, is 3. Words compare
    // exactly, so "zebra" is not found.
    EXPECT_EQ(list->position_of("Zebra"), 3U);
    EXPECT_EQ(list->position_of("zebra"), std::nullopt);
    EXPECT_EQ(list->entry(0).ame(), "Color");
    EXPECT_TRUE(list->entry(1).definitions_are_null());
    EXPECT_FALSE(list->entry(2).has_definitions());
    ASSERT_NE(list->entry(3).definitions(), nullptr);
    EXPECT_EQ((*list->entry(3).definitions())[0].second,
              (std::vector<std::string> {"striped horse"}));
}

// A record is read from a save file whose digest may have been made to match it: every part
// out of place is refused when the record is read.
TEST(SharedWordList, ARecordDamagedAnywhereIsRefused)
{
    // The words stand out of alphabetical order in the text, so the record's order by word, Ant,
    // Bee, Cat, is the positions 1, 0, 2 and differs from the file order.
    const std::shared_ptr<const SharedWordList> list = SharedWordList::from_text(
        R"({"version": 1, "data": {"Bee": {"definitions": {"noun": ["insect"]}},
            "Ant": {"times_to_spell": 2, "spelling": "BrE"}, "Cat": {"definitions": null}}})");
    const std::string record(list->content());
    // The record: the count, the entries in file order, their order by word, the definitions.
    const std::size_t order = record.find("Cat") + 3 + 1;
    // Confirms the layout that the offsets below depend on: three positions of four bytes, then
    // the 20 characters of Bee's definitions and a line break, 33 bytes in all.
    ASSERT_EQ(order + 3 * 4 + std::string_view(R"({"noun": ["insect"]})").size() + 1,
              record.size());
    // Overwrites as many bytes as it is given in a copy, so the length and the other offsets stay
    // valid and the original record can serve every case.
    const auto with = [&record](std::size_t at, std::string_view bytes) {
        std::string damaged = record;
        return damaged.replace(at, bytes.size(), bytes);
    };
    // Offsets are taken from the words themselves: the flags follow the word directly, and Ant's
    // four-byte counter follows its flags. The last case ends at order - 2, in the middle of Cat,
    // so that "Ca" is all that remains of the word.
    const struct
    {
        const char* damage;
        std::string record;
    } cases[] = {
        {"more entries than the record holds", with(0, "\x09")},
        {"a flag of no meaning", with(record.find("Cat") + 3, "\x20")},
        {"definitions both null and given", with(record.find("Cat") + 3, "\x03")},
        {"a counter of nought", with(record.find("Ant") + 3 + 1, std::string(4, '\0'))},
        {"a spelling mark of neither spelling", with(record.find("BrE"), "BrX")},
        {"a position beyond the entries", with(order, "\x07")},
        {"a position twice", with(order + 4, "\x01")},
        {"words out of order", with(order, "\x00").replace(order + 4, 1, "\x01")},
        {"definitions without their line break", with(record.size() - 1, " ")},
        {"definitions cut short", record.substr(0, record.size() - 1)},
        {"more than the definitions", record + "{}\n"},
        {"a record cut short in its entries", record.substr(0, order - 2)},
    };
    for (const auto& [damage, damaged] : cases)
        EXPECT_THROW(SharedWordList::from_content(1, SharedWordList::Record(damaged)),
                     std::invalid_argument)
            << damage;
    // The undamaged record is still accepted and gives the same object, so the refusals above are
    // due to the damage.
    EXPECT_EQ(SharedWordList::from_content(1, SharedWordList::Record(record)), list);
}

// Every way to an entry that may be written through gives the store's own copy first; the list,
// and so every other store of it, stays as shipped.
TEST(WordStore, AStoreOfASharedListWritesOnlyIntoCopiesOfItsOwn)
{
    const std::shared_ptr<const SharedWordList> list = shipped_list();
    // Taken before any write and with entries of its own, so it keeps the original state even if a
    // write did reach the list.
    const WordStore shipped = plain_copy(*list);
    WordStore ann(list);
    const WordStore ben(list);
    // Each way writes to a different word, so all four results can be checked together at the end:
    // Colour by find, Apple by record, Kettle by its place 2, Zebra by iteration.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"found", [&] { ann.find("Colour")->set_spelling("AmE"); }},
        {"record", [&] { ann.record("Apple").entry->set_times_to_spell(3); }},
        {"by place", [&] { ann.at(2).entry->set_ame("Kettel"); }},
        {"iterated",
         [&] {
             for (const WordStore::Item& item : ann)
                 if (item.word == "Zebra")
                     item.entry->remove_definitions();
         }},
    };
    // After each write the store that already existed and one made just now must both still equal
    // the original, which shows that neither ben nor the list was touched.
    for (const auto& [way, write] : writes) {
        SCOPED_TRACE(way);
        write();
        EXPECT_TRUE(ben == shipped);
        EXPECT_TRUE(WordStore(list) == shipped);
        EXPECT_FALSE(ann == shipped);
    }
    EXPECT_EQ(ann.find("Colour")->spelling(), "AmE");
    EXPECT_EQ(ann.find("Apple")->times_to_spell(), 3);
    EXPECT_EQ(ann.find("Kettle")->ame(), "Kettel");
    EXPECT_FALSE(ann.find("Zebra")->has_definitions());
    // The copy is made once and then is the entry: a record handed out earlier sees later writes.
    EXPECT_EQ(ann.find("Colour"), ann.record("Colour").entry);
    EXPECT_EQ(list->entry(0).spelling(), std::nullopt);

    // Read only, the list's own entries: nothing copied.
    std::vector<const WordEntry*> read;
    // The visitor gets const entries, so no copy is needed; comparing addresses shows that ben
    // hands out the list's own objects, which equal contents would not prove.
    ben.for_each_word([&](std::string_view, const WordEntry& entry) { read.push_back(&entry); });
    ASSERT_EQ(read.size(), list->size());
    for (std::size_t position = 0; position < read.size(); ++position)
        EXPECT_EQ(read[position], &list->entry(position));
    // Visiting ann must give her own copies where she has them: only Apple, second in order, has a
    // counter, the 3 written above.
    std::vector<std::optional<int>> times;
    ann.for_each_word(
        [&](std::string_view, const WordEntry& entry) { times.push_back(entry.times_to_spell()); });
    EXPECT_EQ(times,
              (std::vector<std::optional<int>> {std::nullopt, 3, std::nullopt, std::nullopt}));
}

// Each step is done to a store of the list and to a plain store of the same words; they must
// stay alike in words, order, places and entries.
TEST(WordStore, AStoreOfASharedListRemovesReplacesAndAddsAsAPlainStoreDoes)
{
    const std::shared_ptr<const SharedWordList> list = shipped_list();
    WordStore listed(list);
    WordStore plain = plain_copy(*list);
    // The steps build on each other. Apple is erased and put back at the end, Kettle is replaced
    // in place, Mango comes and goes, then Colour and Kettle are erased, which leaves Zebra and
    // Apple. Colour is written to first, so erasing it must drop the store's copy without the
    // list's entry showing through again.
    const std::pair<const char*, std::function<void(WordStore&)>> steps[] = {
        {"list word erased", [](WordStore& store) { EXPECT_TRUE(store.erase("Apple")); }},
        {"erased again", [](WordStore& store) { EXPECT_FALSE(store.erase("Apple")); }},
        {"list word replaced", [](WordStore& store) { store.set("Kettle", counted(4)); }},
        {"erased word put back", [](WordStore& store) { store.set("Apple", counted(2)); }},
        {"word added", [](WordStore& store) { store.set("Mango", counted(5)); }},
        {"added word erased", [](WordStore& store) { EXPECT_TRUE(store.erase("Mango")); }},
        {"own copy erased",
         [](WordStore& store) {
             store.find("Colour")->set_times_to_spell(9);
             EXPECT_TRUE(store.erase("Colour"));
         }},
        {"first word erased", [](WordStore& store) { EXPECT_TRUE(store.erase("Kettle")); }},
    };
    // Every step runs on both stores, and the checks inside it must hold for each of them.
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step(listed);
        step(plain);
        EXPECT_TRUE(listed == plain);
        ASSERT_EQ(words_of(listed), words_of(plain));
        // Equal sizes are required before the loop, since it uses the places of one store to index
        // the other.
        ASSERT_EQ(listed.size(), plain.size());
        for (std::size_t index = 0; index < plain.size(); ++index) {
            EXPECT_EQ(listed.at(index).word, plain.at(index).word);
            EXPECT_TRUE(*listed.at(index).entry == *plain.at(index).entry);
        }
        // Erased words are asked for as well: a word that is still in the list must not be found
        // once the store has dropped it.
        for (const char* word : {"Colour", "Apple", "Kettle", "Zebra", "Mango"})
            EXPECT_EQ(listed.contains(word), plain.contains(word)) << word;
    }
    EXPECT_EQ(words_of(listed), (std::vector<std::string> {"Zebra", "Apple"}));
    // A copy of the store holds the same entries, not copies of them.
    const WordStore copy(listed);
    // Apple was set by a step and Zebra comes from the list; for both the copied store must return
    // the very same pointer.
    EXPECT_EQ(copy.find("Apple"), listed.find("Apple"));
    EXPECT_EQ(copy.find("Zebra"), listed.find("Zebra"));
}
