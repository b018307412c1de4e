/*
 * Checks the four word stores of Dictionaries, the loading of word list files and the session
 * counters. make_dictionaries builds the stores from plain word lists and stamps each entry with
 * its word and store, such as Colour@high. After a call, contents_of and describe turn the result
 * back into words and short strings, which show both where a word ended up and whose entry it
 * carries. The loading tests point the shared resource base at fixtures or a temporary folder and
 * reset it afterwards.
 */
#include "core/constants.h"
#include "core/dictionaries.h"
#include "core/load_dictionary.h"
#include "core/word_list_error.h"
#include "platform/locations.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
using Words = std::vector<std::string>;
// In the same order as Contents::stores(), because make_dictionaries uses one index for both. The
// name becomes the part after @ in an entry's stamp.
const char* const store_names[] = {"high", "low", "vocabulary", "learned"};

// The words of the four stores, in search order.
struct Contents
{
    Words high, low, vocabulary, learned;

    // Compares the order of the words too, so a word that moved to the end of its store counts as
    // a change.
    bool operator==(const Contents&) const = default;
    // The pointers lead into this object and are valid only while it lives. The position is the
    // store number, from 0 for high to 3 for learned.
    std::array<const Words*, 4> stores() const { return {&high, &low, &vocabulary, &learned}; }
};

// GoogleTest finds this overload by its name and uses it when a comparison fails. Colour alone in
// the high list prints as [ Colour ][ ][ ][ ].
void PrintTo(const Contents& contents, std::ostream* out)
{
    for (const Words* words : contents.stores()) {
        *out << "[";
        for (const std::string& word : *words)
            *out << " " << word;
        *out << " ]";
    }
}

// Every entry says where it started, so a test sees which entry ended up where.
Dictionaries make_dictionaries(const Contents& contents)
{
    std::array<WordStore, 4> stores;
    for (std::size_t store = 0; store < 4; ++store) {
        for (const std::string& word : *contents.stores()[store]) {
            auto entry = std::make_shared<WordEntry>();
            entry->set_definitions({{"noun", {word + "@" + store_names[store]}}});
            // Stores 2 and 3 are the vocabulary and the learned words. Their 5 differs from the 10
            // a manual add sets, so a test can tell a reset counter from an untouched one.
            if (store >= 2)
                entry->set_times_to_spell(5);
            stores[store].set(word, entry);
        }
    }
    return Dictionaries(WordList {1, std::move(stores[0])}, WordList {1, std::move(stores[1])},
                        std::move(stores[2]), std::move(stores[3]));
}

// Keeps the store's own order, on which the cases about staying in place and moving to the end
// depend.
Words words_of(const WordStore& store)
{
    Words words;
    for (const auto& item : store)
        words.push_back(item.word);
    return words;
}

Contents contents_of(const Dictionaries& dictionaries)
{
    return {words_of(dictionaries.high_priority_words.data),
            words_of(dictionaries.low_priority_words.data), words_of(dictionaries.vocabulary),
            words_of(dictionaries.learned_words)};
}

// "definitions origin | AmE | times_to_spell", "-" for an absent key.
std::string describe(const std::shared_ptr<WordEntry>& entry)
{
    if (!entry)
        return "no entry";
    // Shows the first text of the first group, which is where make_dictionaries puts its stamp;
    // at() throws if the definitions are empty.
    const std::string definitions = !entry->has_definitions() ? "-"
        : entry->definitions_are_null()                       ? "null"
                                        : entry->definitions()->at(0).second.at(0);
    return definitions + " | " + entry->ame().value_or("-") + " | "
        + (entry->times_to_spell() ? std::to_string(*entry->times_to_spell()) : "-");
}

// One manual add with the stores before and after it. vocabulary_entry is what describe gives for
// word, not for alternative.
struct ManualCase
{
    const char* name;
    Contents before;
    std::string word;
    std::optional<std::string> alternative;
    std::string_view result;
    Contents after;
    std::string vocabulary_entry;
};
} // namespace

TEST(Dictionaries, AddWordToVocabManuallyFollowsEveryCase)
{
    // Without a second spelling, or with an empty one, a word held only by the vocabulary stays as
    // it is, counter 5 included. From another store its entry moves to the vocabulary with the
    // counter at 10, and an unknown word gets an entry without definitions. With a second spelling
    // the entry has no definitions, the second spelling as AmE and the counter at 10. The store
    // that holds the second spelling loses it; if none does, the word itself is taken out of its
    // store, which is why it can move to the end.
    const ManualCase cases[] = {
        {"only in the vocabulary",
         {{}, {}, {"Apple", "Colour"}, {}},
         "Apple",
         {},
         constants::ALREADY_EXISTS,
         {{}, {}, {"Apple", "Colour"}, {}},
         "Apple@vocabulary | - | 5"},
        {"empty second spelling",
         {{}, {}, {"Apple"}, {}},
         "Apple",
         "",
         constants::ALREADY_EXISTS,
         {{}, {}, {"Apple"}, {}},
         "Apple@vocabulary | - | 5"},
        {"in a list and the vocabulary: taken from the list, in place",
         {{"Colour"}, {}, {"Colour", "Apple"}, {}},
         "Colour",
         {},
         constants::OK,
         {{}, {}, {"Colour", "Apple"}, {}},
         "Colour@high | - | 10"},
        {"in the low list",
         {{"Apple"}, {"Kettle"}, {"Zebra"}, {}},
         "Kettle",
         {},
         constants::OK,
         {{"Apple"}, {}, {"Zebra", "Kettle"}, {}},
         "Kettle@low | - | 10"},
        {"only in the learned words",
         {{}, {}, {"Apple"}, {"Kettle"}},
         "Kettle",
         {},
         constants::OK,
         {{}, {}, {"Apple", "Kettle"}, {}},
         "Kettle@learned | - | 10"},
        {"unknown",
         {{"Apple"}, {}, {"Zebra"}, {}},
         "Quokka",
         {},
         constants::OK,
         {{"Apple"}, {}, {"Zebra", "Quokka"}, {}},
         "- | - | 10"},
        {"second spelling in the vocabulary",
         {{"Colour"}, {}, {"Color", "Apple"}, {}},
         "Colour",
         "Color",
         constants::OK,
         {{"Colour"}, {}, {"Apple", "Colour"}, {}},
         "- | Color | 10"},
        {"second spelling in a list",
         {{"Colour"}, {"Color"}, {"Apple"}, {}},
         "Colour",
         "Color",
         constants::OK,
         {{"Colour"}, {}, {"Apple", "Colour"}, {}},
         "- | Color | 10"},
        {"second spelling in the learned words",
         {{}, {}, {"Colour", "Apple"}, {"Color"}},
         "Colour",
         "Color",
         constants::OK,
         {{}, {}, {"Colour", "Apple"}, {}},
         "- | Color | 10"},
        {"second spelling nowhere, word in a list",
         {{"Apple", "Colour"}, {}, {"Zebra"}, {}},
         "Colour",
         "Color",
         constants::OK,
         {{"Apple"}, {}, {"Zebra", "Colour"}, {}},
         "- | Color | 10"},
        {"second spelling nowhere, word only in the vocabulary: moves to the end",
         {{}, {}, {"Colour", "Apple"}, {}},
         "Colour",
         "Color",
         constants::OK,
         {{}, {}, {"Apple", "Colour"}, {}},
         "- | Color | 10"},
        {"neither spelling anywhere",
         {{"Apple"}, {}, {}, {}},
         "Colour",
         "Color",
         constants::OK,
         {{"Apple"}, {}, {"Colour"}, {}},
         "- | Color | 10"},
        {"identical spellings in a list",
         {{"Apple", "Colour"}, {}, {"Zebra"}, {}},
         "Colour",
         "Colour",
         constants::OK,
         {{"Apple"}, {}, {"Zebra", "Colour"}, {}},
         "- | Colour | 10"},
        {"identical spellings in the vocabulary",
         {{}, {}, {"Colour", "Apple"}, {}},
         "Colour",
         "Colour",
         constants::OK,
         {{}, {}, {"Apple", "Colour"}, {}},
         "- | Colour | 10"},
    };
    for (const ManualCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Built anew for each row, since the call changes the stores.
        Dictionaries dictionaries = make_dictionaries(test.before);
        EXPECT_EQ(dictionaries.add_word_to_vocab_manually(test.word, test.alternative),
                  test.result);
        EXPECT_EQ(contents_of(dictionaries), test.after);
        // The word lists alone would also match if the wrong entry had moved; the stamp tells
        // Colour@high from Colour@vocabulary.
        EXPECT_EQ(describe(dictionaries.vocabulary.find(test.word)), test.vocabulary_entry);
    }
}

TEST(Dictionaries, ManualAddOfAListWordKeepsItsAmericanSpellingAndMark)
{
    Dictionaries dictionaries = make_dictionaries({{"Colour"}, {}, {}, {}});
    const auto listed = dictionaries.high_priority_words.data.find("Colour");
    listed->set_ame("Color");
    listed->set_spelling("AmE");
    dictionaries.add_word_to_vocab_manually("Colour", {});
    // Compares pointers: the vocabulary must hold the very entry the list had, not a copy, and so
    // the American spelling and the mark come along with it.
    EXPECT_EQ(dictionaries.vocabulary.find("Colour"), listed);
    EXPECT_EQ(describe(listed), "Colour@high | Color | 10");
    EXPECT_EQ(listed->spelling(), "AmE");
}

TEST(Dictionaries, CheckWordInDictsFindsTheFirstStoreInSearchOrder)
{
    // Neighbouring stores share a word: Apple is in high and low, Kettle in low and vocabulary,
    // Zebra in vocabulary and learned. A search in the wrong order would therefore return the
    // wrong store.
    Dictionaries dictionaries = make_dictionaries(
        {{"Apple"}, {"Apple", "Kettle"}, {"Kettle", "Zebra"}, {"Zebra", "Owl"}});
    // The rows hold the addresses of the stores, so the result must point at the member itself.
    const std::pair<const char*, WordStore*> cases[] = {
        {"Apple", &dictionaries.high_priority_words.data},
        {"Kettle", &dictionaries.low_priority_words.data},
        {"Zebra", &dictionaries.vocabulary},
        {"Owl", &dictionaries.learned_words},
    };
    for (const auto& [word, store] : cases) {
        const Dictionaries::Found found = dictionaries.check_word_in_dicts(word);
        EXPECT_EQ(found.store, store) << word;
        EXPECT_EQ(found.entry, store->find(word)) << word;
    }
    // Lookup respects letter case: Apple is held but apple is not. A miss converts to false and
    // has a null entry.
    const Dictionaries::Found missing = dictionaries.check_word_in_dicts("apple");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.entry, nullptr);
}

TEST(Dictionaries, AddWordToVocabSharesTheRecordsEntryAndCountsTheNewWordFirst)
{
    // A correct first answer starts the counter at 3, an incorrect one at 10.
    const std::pair<std::string_view, int> cases[]
        = {{constants::CORRECT, 3}, {constants::INCORRECT, 10}};
    for (const auto& [status, times] : cases) {
        Dictionaries dictionaries = make_dictionaries({{"Colour", "Apple"}, {}, {}, {}});
        Session session;
        const WordRecord record = dictionaries.high_priority_words.data.record("Colour");
        dictionaries.add_word_to_vocab("Colour", record, status, session);
        // The list and the vocabulary now share one entry, so the counter set by the call also
        // shows through the record taken before it.
        EXPECT_EQ(dictionaries.vocabulary.find("Colour"), record.entry);
        EXPECT_EQ(record.entry->times_to_spell(), times);
        // The word stays in the list here, unlike with a manual add, which takes it out.
        EXPECT_TRUE(dictionaries.high_priority_words.data.contains("Colour"));
        EXPECT_EQ(session.new_words, 1);
    }

    Dictionaries dictionaries = make_dictionaries({{"Colour"}, {}, {}, {}});
    Session session;
    try {
        dictionaries.add_word_to_vocab(
            "Colour", dictionaries.high_priority_words.data.record("Colour"), "right", session);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     R"(Invalid status value. Must be either "correct" or "incorrect")");
    }
    // The new word is counted before the status is checked, and the status is checked before the
    // vocabulary changes. A refused status therefore leaves the count at 1 and the vocabulary
    // empty.
    EXPECT_EQ(session.new_words, 1);
    EXPECT_TRUE(dictionaries.vocabulary.empty());
}

TEST(Dictionaries, CountersDeletionAndLearningMoveTheVocabularysEntries)
{
    Dictionaries dictionaries
        = make_dictionaries({{"Colour"}, {}, {"Apple", "Kettle", "Zebra", "Owl"}, {"Kettle"}});
    // Counters start at 5 from make_dictionaries, so one raise gives 6 for Apple and two
    // decrements give 3 for Zebra.
    dictionaries.increment_times_to_spell("Apple");
    dictionaries.decrement_times_to_spell("Zebra");
    dictionaries.decrement_times_to_spell("Zebra");
    EXPECT_EQ(dictionaries.vocabulary.find("Apple")->times_to_spell(), 6);
    EXPECT_EQ(dictionaries.vocabulary.find("Zebra")->times_to_spell(), 3);
    // Counters are changed through the vocabulary only. Colour is in the high list alone, so the
    // call throws.
    EXPECT_THROW(dictionaries.increment_times_to_spell("Colour"), std::out_of_range);

    // Taken before the deletion, since both the vocabulary and the learned words hold a Kettle and
    // the check below must tell the two entries apart.
    const auto kettle = dictionaries.vocabulary.find("Kettle");
    // Deleted words go to the learned words. Zebra is named first but ends up second, because
    // Kettle already has a place there.
    dictionaries.delete_words({"Zebra", "Kettle"});
    EXPECT_EQ(words_of(dictionaries.vocabulary), (Words {"Apple", "Owl"}));
    // Kettle was learned before: its new entry replaces the old one in place.
    EXPECT_EQ(words_of(dictionaries.learned_words), (Words {"Kettle", "Zebra"}));
    EXPECT_EQ(dictionaries.learned_words.find("Kettle"), kettle);

    Session session;
    const WordRecord owl = dictionaries.vocabulary.record("Owl");
    // Set to 1 so the checks below can show that learning a word moves its entry without touching
    // the counter.
    owl.entry->set_times_to_spell(1);
    dictionaries.mark_word_as_learned("Owl", owl, session);
    EXPECT_EQ(words_of(dictionaries.vocabulary), (Words {"Apple"}));
    EXPECT_EQ(dictionaries.learned_words.find("Owl"), owl.entry);
    EXPECT_EQ(owl.entry->times_to_spell(), 1);
    EXPECT_EQ(session.learned_words, 1);
}

TEST(LoadDictionary, ReadsTheAssetFileInOrderWithNullAndAbsentKeys)
{
    locations::set_resource_base(QUILLBY_FIXTURES_DIR "/word_lists");
    const WordList high = load_dictionary(constants::HIGH_PRIORITY_WORDS);
    // Reset before the checks, because a failing ASSERT leaves the test at once and would keep the
    // fixture folder set for later tests.
    locations::set_resource_base({});

    EXPECT_EQ(high.version, 1);
    // The words aren't in alphabetical order, so this also shows that the file's order is kept.
    EXPECT_EQ(words_of(high.data), (Words {"Colour", "Apple", "Theatre", "Zebra", "O'Neil"}));
    const auto colour = high.data.find("Colour");
    EXPECT_EQ(colour->ame(), "Color");
    // Ends the test on a null pointer, which the next check would otherwise dereference.
    ASSERT_NE(colour->definitions(), nullptr);
    EXPECT_EQ(
        *colour->definitions(),
        (WordEntry::Definitions {{"noun", {"a visual attribute of things", "interest and variety"}},
                                 {"verb", {"add colour to"}}}));
    EXPECT_FALSE(colour->times_to_spell());
    // A null definitions value is recorded as such, while a key the file leaves out, like AmE for
    // Apple, reads as an empty optional.
    EXPECT_TRUE(high.data.find("Zebra")->definitions_are_null());
    EXPECT_FALSE(high.data.find("Apple")->ame());
}

TEST(LoadDictionary, MissingOrMalformedFilesRaiseAnErrorNamingTheFile)
{
    TempHome home;
    locations::set_resource_base(home.path());
    fs::create_directories(home.path() / "assets");
    // A null content means that no file is written, while an empty string creates an empty file.
    // The rows fail at different stages: the missing file on loading, the cut short one in the
    // JSON parser, and the repeated word in the check for duplicates.
    const std::pair<const char*, const char*> cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not json", "version 1"},
        {"cut short", R"({"version": 1, "data": {"Apple": {"definitions": nu)"},
        {"no data", R"({"version": 1})"},
        {"data not a mapping", R"({"version": 1, "data": []})"},
        {"definitions not lists",
         R"({"version": 1, "data": {"Apple": {"definitions": {"noun": 3}}}})"},
        {"word twice", R"({"version": 1, "data": {"Apple": {}, "Apple": {}}})"},
        {"a list", R"([1, 2])"},
    };
    for (const auto& [name, content] : cases) {
        // The row's name is also its file name, so each row has its own file and the error's path
        // shows which one was read.
        const fs::path file = home.path() / "assets" / name;
        if (content)
            std::ofstream(file) << content;
        try {
            load_dictionary(name);
            ADD_FAILURE() << name << ": no error";
        } catch (const WordListError& error) {
            EXPECT_EQ(error.path, file) << name;
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << name;
        }
    }
    locations::set_resource_base({});
}

TEST(Session, StartsAtZeroAndLogsEveryRaise)
{
    // Must come before the session, whose construction already logs the first expected line.
    LogCapture log;
    Session session;
    session.increment_attempts_correct();
    session.increment_attempts_correct();
    session.increment_attempts_incorrect();
    session.increment_learned_words();
    session.increment_new_words();
    EXPECT_EQ(session.attempts_correct, 2);
    EXPECT_EQ(session.attempts_incorrect, 1);
    // The total is 2 correct plus 1 incorrect attempts; learned and new words don't count towards
    // it.
    EXPECT_EQ(session.total_attempts(), 3);
    EXPECT_EQ(session.learned_words, 1);
    EXPECT_EQ(session.new_words, 1);
    // Compares the whole log, so an extra line, a missing one or a different order fails.
    EXPECT_EQ(
        log.messages(),
        (std::vector<std::string> {"New session created", "Session correct attempts +1",
                                   "Session correct attempts +1", "Session incorrect attempts +1",
                                   "Session learned words +1", "Session new words +1"}));
}
