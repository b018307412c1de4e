/*
 * Tests the import of a word list from raw bytes to the learner's save file. Bytes are decoded to
 * text, the text is split into words in their stored form, and a review gives each row a state,
 * takes spelling suggestions and choices, and works out what to add. Adding then stores the words
 * in one save, and an exported vocabulary has to survive the way back. The suggestions come from
 * worker threads, so those tests share their results under a lock. Tests that save a learner use a
 * fixture that closes the shared save file and restores the resource base afterwards.
 */
#include "core/check_spelling.h"
#include "core/import_review.h"
#include "core/listed_word.h"
#include "core/load_save.h"
#include "core/save_data.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/spelling_suggester.h"
#include "core/strings.h"
#include "core/user.h"
#include "core/visible_text.h"
#include "core/vocabulary_file_error.h"
#include "core/word_list_file.h"
#include "platform/locations.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

namespace fs = std::filesystem;
using testing::HasSubstr;
using State = ImportReview::State;
using Choice = ImportReview::Choice;

namespace {

// The expected form of one listed word. The defaults let a table write {"Cat"} for a word with
// neither a second spelling nor a refusal.
struct Parsed
{
    Parsed(std::string word, std::string alternative = "", std::string refusal = "")
        : word(std::move(word))
        , alternative(std::move(alternative))
        , refusal(std::move(refusal))
    { }

    std::string word;
    std::string alternative;
    std::string refusal;
    bool operator==(const Parsed&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the rows of
// a failed comparison.
void PrintTo(const Parsed& parsed, std::ostream* out)
{
    *out << '{' << parsed.word << " | " << parsed.alternative << " | " << parsed.refusal << '}';
}

std::vector<Parsed> parsed(std::string_view text)
{
    std::vector<Parsed> words;
    for (const ListedWord& listed : ListedWord::parse(text))
        words.push_back({listed.word, listed.alternative, listed.refusal});
    return words;
}

// Five bytes a word, so 2,001 words make 10,005 bytes: the limit on the number of words is reached
// long before the one on size.
std::string words(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "word\n";
    return text;
}

// A dictionary that knows every word but these.
ImportReview::IsKnown knows_all_but(std::set<std::string> unknown)
{
    // The set is moved into the returned function, which therefore outlives this call. It has to
    // hold words in title case, the form in which the review looks them up.
    return [unknown = std::move(unknown)](std::string_view word) {
        return !unknown.contains(std::string(word));
    };
}

std::vector<State> states(const ImportReview& review)
{
    std::vector<State> seen;
    for (const ImportReview::Row& row : review.rows())
        seen.push_back(row.state);
    return seen;
}

WordStore store_of(std::initializer_list<std::string> words)
{
    WordStore store;
    for (const std::string& word : words) {
        auto entry = std::make_shared<WordEntry>();
        entry->set_times_to_spell(4);
        store.set(word, entry);
    }
    return store;
}

class LearnerTest : public ::testing::Test
{
protected:
    void SetUp() override { locations::set_resource_base(QUILLBY_FIXTURES_DIR "/word_lists"); }
    // Runs before the temporary home is destroyed, so the save file is closed while its folder is
    // still there.
    void TearDown() override
    {
        home_save_file()->close();
        locations::set_resource_base({});
    }

    // Closing the file first makes the learner come from what was written to disk, not from
    // objects the test still holds.
    static std::shared_ptr<User> saved(const std::string& name)
    {
        home_save_file()->close();
        return load_save(*home_save_file())->find_user(name);
    }

    TempHome home;
};

// Binary mode and an explicit length keep line ends and zero bytes exactly as given, which the
// UTF-16 cases depend on.
void write_bytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(ListedWordTest, ListsAreSplitIntoWordsAsTheyWouldBeStored)
{
    const std::string long_word(46, 'a');
    const std::string longest(45, 'a');
    // Newlines, commas, semicolons and tabs separate words, and blank items vanish, even one made
    // of a no-break space. A slash or bar joins two spellings, but each side needs text and a
    // second slash is refused. A curly apostrophe becomes a straight one and the letter after it
    // is capitalised, whereas a combining mark does not start a new word.
    const struct
    {
        std::string text;
        std::vector<Parsed> expected;
    } cases[] = {
        {"cat\ndog\r\nbird", {{"Cat"}, {"Dog"}, {"Bird"}}},
        {"cat, dog;bird\tfish", {{"Cat"}, {"Dog"}, {"Bird"}, {"Fish"}}},
        {"\n\n  cat ,, ;\n\n", {{"Cat"}}},
        {"colour / color", {{"Colour", "Color"}}},
        {"colour|color\ntheatre/theater", {{"Colour", "Color"}, {"Theatre", "Theater"}}},
        {"  mother-in-law  ", {{"Mother-In-Law"}}},
        {"ICE cream", {{"Ice Cream"}}},
        {"don\u2019t, o'neil", {{"Don'T"}, {"O'Neil"}}},
        {"nai\u0308ve", {{"Nai\u0308ve"}}},
        {longest, {{"A" + std::string(44, 'a')}}},
        {long_word, {{"", "", "longer than 45 characters"}}},
        {"cat2; a&b; \x07"
         "cat; a/b/c; \u00A0",
         {{"", "", "digits or symbols"},
          {"", "", "digits or symbols"},
          {"", "", "digits or symbols"},
          {"", "", "digits or symbols"}}},
        {"colour /\n/ color", {{"", "", "empty"}, {"", "", "empty"}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parsed(text), expected) << text;
    // The literal is split after \x07 because c and a are hexadecimal digits and would otherwise
    // be read as part of the escape.
    EXPECT_EQ(ListedWord::parse(" \x07"
                                "cat ")
                  .front()
                  .typed,
              "\x07"
              "cat")
        << "the typed text is trimmed only";
}

TEST(ListedWordTest, AListOverTheLimitsIsRefusedWithItsReason)
{
    EXPECT_EQ(ListedWord::parse(words(2000)).size(), 2000U);
    // The limit counts words and not separators, so a full list may still end in empty lines and
    // commas.
    EXPECT_EQ(ListedWord::parse(words(2000) + "\n\n,,").size(), 2000U) << "blanks are no words";
    try {
        ListedWord::parse(words(2001));
        ADD_FAILURE() << "2,001 words were taken";
    } catch (const VocabularyFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("more than 2,000 words"));
    }
    try {
        // Spaces alone hold no words, so only the size check can refuse this text.
        ListedWord::parse(std::string(word_list_file::MAX_BYTES + 1, ' '));
        ADD_FAILURE() << "a list over 1 MiB was taken";
    } catch (const VocabularyFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("larger than 1 MiB"));
    }
}

TEST(WordListFileTest, FilesAreReadAsUtf8OrUtf16WithItsMarkAndAnythingElseIsRefused)
{
    // Cases with zero bytes pass their length, since a plain literal would end at the first zero.
    // The bytes D8 3D DE 00 are a surrogate pair for U+1F600, which takes four bytes in UTF-8. The
    // same first half followed by a letter is damaged text, an odd number of bytes after the mark
    // leaves half a character, and a zero character counts as binary data even in valid UTF-16.
    const struct
    {
        std::string bytes;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"cat\ncolour / color\n", "cat\ncolour / color\n", ""},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9", ""},
        {std::string("\xFF\xFE"
                     "c\0a\0t\0\n\0\xE9\0",
                     12),
         "cat\n\xC3\xA9", ""},
        {std::string("\xFE\xFF\0c\0a\0t\xD8\x3D\xDE\x00", 12), "cat\xF0\x9F\x98\x80", ""},
        {std::string("c\0a\0t\0", 6), "", "UTF-16 text without a byte-order mark"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "", "binary data"},
        {"caf\xE9", "", "not UTF-8 text"},
        {std::string("\xFF\xFE"
                     "c\0a",
                     5),
         "", "half a character"},
        {std::string("\xFF\xFE\x3D\xD8"
                     "a\0",
                     6),
         "", "damaged"},
        {std::string("\xFF\xFE"
                     "a\0\0\0",
                     6),
         "", "binary data"},
        {std::string(word_list_file::MAX_BYTES + 1, 'a'), "", "larger than 1 MiB"},
    };
    for (const auto& [bytes, text, refusal] : cases) {
        const std::string shown = visible_text(bytes, 20);
        try {
            EXPECT_EQ(word_list_file::decode(bytes), text) << shown;
            EXPECT_EQ(refusal, "") << shown << " was taken";
        } catch (const VocabularyFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr(refusal)) << shown;
            // An empty refusal is a substring of any message, so this check is the one that fails
            // when a good file is refused.
            EXPECT_NE(refusal, "") << shown << " was refused: " << error.what();
        }
    }
    // Exactly the limit is still accepted, while one byte more is refused in the table above.
    EXPECT_EQ(word_list_file::decode(std::string(word_list_file::MAX_BYTES, 'a')).size(),
              word_list_file::MAX_BYTES);
}

TEST(WordListFileTest, FilesThatCannotBeReadOrWrittenAreToldAndAnOldFileSurvivesAFullDisk)
{
    TempHome home;
    const fs::path list = home.path() / "list.txt";
    write_bytes(list,
                std::string("\xFF\xFE"
                            "a\0",
                            4));
    EXPECT_EQ(word_list_file::read(list), "a");
    // A folder is tried as well as a missing file, because opening and reading can fail at
    // different points.
    for (const fs::path& unreadable : {home.path() / "missing.txt", home.path()}) {
        try {
            word_list_file::read(unreadable);
            ADD_FAILURE() << unreadable << " was read";
        } catch (const VocabularyFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr(unreadable.string() + " cannot be read"));
        }
    }
    write_bytes(list, std::string(word_list_file::MAX_BYTES + 10, 'a'));
    EXPECT_THROW(word_list_file::read(list), VocabularyFileError);

    const fs::path exported = home.path() / "vocabulary.txt";
    word_list_file::write(exported, "Apple\n");
    {
        // The block ends the limit's life before the checks that follow. The new text of 4,096
        // bytes does not fit in 1,024, so the write breaks off partway, when a file written in
        // place would already have lost its old content.
        FileSizeLimit full_disk(1024);
        EXPECT_THROW(word_list_file::write(exported, std::string(4096, 'a')), VocabularyFileError);
    }
    EXPECT_EQ(word_list_file::read(exported), "Apple\n") << "the old file is kept";
    EXPECT_FALSE(fs::exists(exported.string() + ".part"));
    // A missing parent folder is an error and is not created.
    EXPECT_THROW(word_list_file::write(home.path() / "no folder" / "v.txt", "Apple\n"),
                 VocabularyFileError);
}

TEST(VisibleTextTest, ControlCharactersAreWrittenOutAndLongTextIsCut)
{
    const struct
    {
        std::string text;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"Apple", 10, "Apple"},
        {"a\tb\nc\x07", 10, "a\\u0009b\\u000Ac\\u0007"},
        {"\u202Eevil\u2028", 10, "\\u202Eevil\\u2028"},
        {"caf\xE9!", 10, "caf\\xE9!"},
        {"na\u00EFve words", 5, "na\u00EFve…"},
        {std::string(10000, 'x'), 3, "xxx…"},
    };
    for (const auto& [text, max, shown] : cases)
        EXPECT_EQ(visible_text(text, max), shown);
}

TEST(ImportReviewTest, EveryRowHasItsState)
{
    const WordStore vocabulary = store_of({"Bread"});
    // The last row repeats row 3 by its first spelling alone; bringing a second spelling does not
    // make it a new word. Apple repeats apple because rows are compared in their stored form.
    const ImportReview review("apple\nbread\nApple\nrecieve\nxq1\ncolour / colr\n"
                              "recieve / received",
                              vocabulary, knows_all_but({"Recieve", "Colr"}));
    EXPECT_EQ(
        states(review),
        (std::vector {State::Ready, State::InVocabulary, State::Repeated, State::NotInDictionary,
                      State::Refused, State::Ready, State::Repeated}));
    EXPECT_EQ(review.rows()[5].stored_form(), "Colour / Colr")
        << "a word with its second spelling is not looked up, as in the double-spelling dialog";
    EXPECT_EQ(review.rows()[4].listed.refusal, "digits or symbols");
    // Only the row missing from the dictionary waits for a suggestion; refused and repeated rows
    // do not.
    EXPECT_EQ(review.awaiting_suggestion(), std::vector<std::size_t> {3});
    EXPECT_EQ(
        review.additions(vocabulary),
        (std::vector<ImportReview::Addition> {{"Apple", ""}, {"Recieve", ""}, {"Colour", "Colr"}}))
        << "an unknown word is kept as typed until the learner chooses";
}

TEST(ImportReviewTest, TheChoicesOfAWordNotInTheDictionary)
{
    const WordStore vocabulary = store_of({"Receive"});
    ImportReview review("recieve\nteh\nzqx\nnasa\nthe", vocabulary,
                        knows_all_but({"Recieve", "Teh", "Zqx", "Nasa"}));
    // Suggestions are put in stored form on arrival. NASA becomes Nasa, which is what the row
    // already holds, so nothing is left to choose and the row turns ready.
    review.set_suggestion(0, "receive");
    review.set_suggestion(1, "the");
    review.set_suggestion(2, std::nullopt);
    review.set_suggestion(3, "NASA");
    EXPECT_EQ(review.rows()[0].suggestion, "Receive");
    EXPECT_EQ(review.rows()[2].suggestion, std::nullopt);
    EXPECT_EQ(review.rows()[3].state, State::Ready) << "a suggestion of another case only";
    EXPECT_TRUE(review.awaiting_suggestion().empty());
    // Row 2 has no suggestion to take, and row 4 is a known word that offers no choice.
    EXPECT_THROW(review.choose(2, Choice::TakeSuggestion), std::invalid_argument);
    EXPECT_THROW(review.choose(4, Choice::LeaveOut), std::invalid_argument);

    // Taking both suggestions turns row 0 into Receive, which the vocabulary holds, and row 1 into
    // The, which then stands in for the last row. Leaving row 1 out brings the last row's The
    // back.
    const struct
    {
        Choice first, second;
        std::vector<std::string> added;
    } cases[] = {
        {Choice::Keep, Choice::Keep, {"Recieve", "Teh", "Zqx", "Nasa", "The"}},
        {Choice::TakeSuggestion, Choice::TakeSuggestion, {"The", "Zqx", "Nasa"}},
        {Choice::LeaveOut, Choice::LeaveOut, {"Zqx", "Nasa", "The"}},
        {Choice::LeaveOut, Choice::TakeSuggestion, {"The", "Zqx", "Nasa"}},
        {Choice::Keep, Choice::LeaveOut, {"Recieve", "Zqx", "Nasa", "The"}},
    };
    // One review serves all the cases, so a later choice has to replace the earlier one, and the
    // additions have to be worked out afresh from the current choices.
    for (const auto& [first, second, added] : cases) {
        review.choose(0, first);
        review.choose(1, second);
        std::vector<std::string> stored;
        for (const ImportReview::Addition& addition : review.additions(vocabulary))
            stored.push_back(addition.word);
        EXPECT_EQ(stored, added)
            << "a taken suggestion the vocabulary or an earlier row holds is added once";
    }
    review.stop_waiting();
}

TEST(ImportReviewTest, RowsWaitingWhenTheSuggestionsStopGetNone)
{
    ImportReview review("recieve\nteh", {}, knows_all_but({"Recieve", "Teh"}));
    review.set_suggestion(1, "the");
    // Row 0 is settled without a suggestion, while the one row 1 has already received stays.
    review.stop_waiting();
    EXPECT_TRUE(review.awaiting_suggestion().empty());
    EXPECT_EQ(review.rows()[0].suggestion, std::nullopt);
    EXPECT_EQ(review.rows()[1].suggestion, "The");
}

TEST_F(LearnerTest, AddingStoresEveryWordAsAddedByHandInOneSave)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    Dictionaries& stores = *ann.dictionaries;
    // Kiwi is learned already and Bread is in the vocabulary: the first has to move back to the
    // vocabulary, the second has to be skipped.
    stores.learned_words.set("Kiwi", std::make_shared<WordEntry>());
    stores.add_word_to_vocab_manually("Bread", std::nullopt);
    ann.save_progress();
    const ImportReview review("apple\nkiwi\nbread\nfig / figg\ncolour / color\nxyzzy",
                              stores.vocabulary, knows_all_but({}));
    // Started after the save above, so the count covers only what the import itself writes.
    LogCapture log;
    EXPECT_EQ(review.add_to(ann),
              (std::vector<std::string> {"Apple", "Kiwi", "Fig", "Colour", "Xyzzy"}));
    const std::vector<std::string> messages = log.messages();
    EXPECT_EQ(std::ranges::count(messages, "Saved progress"), 1) << "one save";

    const std::shared_ptr<User> read = saved("Ann");
    WordStore& vocabulary = read->dictionaries->vocabulary;
    // Bread and the five words added.
    EXPECT_EQ(vocabulary.size(), 6U);
    for (const char* word : {"Apple", "Kiwi", "Fig", "Colour", "Xyzzy"})
        EXPECT_EQ(vocabulary.find(word)->times_to_spell(), 10) << word;
    EXPECT_EQ(vocabulary.find("Fig")->ame(), "Figg");
    EXPECT_TRUE(vocabulary.find("Apple")->has_definitions()) << "taken from its list";
    EXPECT_TRUE(vocabulary.find("Colour")->has_definitions())
        << "a list word with the same American spelling keeps its definitions";
    EXPECT_EQ(vocabulary.find("Colour")->ame(), "Color");
    EXPECT_FALSE(read->dictionaries->learned_words.contains("Kiwi"));
}

TEST_F(LearnerTest, AFailedSaveAddsNothingToTheFile)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    const ImportReview review("apple\nfig\nkiwi", ann.dictionaries->vocabulary, knows_all_but({}));
    {
        // The learner is created before the limit applies, so the file already holds Ann and only
        // the import's save fails.
        FileSizeLimit full_disk(1024);
        EXPECT_THROW(review.add_to(ann), SaveFileError);
    }
    EXPECT_TRUE(saved("Ann")->dictionaries->vocabulary.empty());
}

TEST_F(LearnerTest, AnExportedVocabularyImportedIntoAnEmptyOneGivesTheSameWordsBack)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    Dictionaries& stores = *ann.dictionaries;
    // Given without a second spelling, yet exported as Theatre / Theater: adding a word takes the
    // American form from the word list.
    stores.add_word_to_vocab_manually("Theatre", std::nullopt);
    stores.add_word_to_vocab_manually("Zebra", std::nullopt);
    stores.add_word_to_vocab_manually("Grey", "Gray");
    stores.add_word_to_vocab_manually("O'Neil", std::nullopt);
    stores.add_word_to_vocab_manually("Mother-In-Law", std::nullopt);
    // With counts of 2 and 12 these two sit at the ends of the orders by count, and the three
    // words between them tie.
    stores.vocabulary.find("Zebra")->set_times_to_spell(2);
    stores.vocabulary.find("Grey")->set_times_to_spell(12);
    ann.save_progress();

    // An empty order keeps the order of adding. Words with equal counts keep it too in both
    // directions, so the ascending list is not simply the descending one reversed.
    const struct
    {
        std::string_view order;
        std::string text;
    } orders[] = {
        {"", "Theatre / Theater\nZebra\nGrey / Gray\nO'Neil\nMother-In-Law\n"},
        {strings::AZ, "Grey / Gray\nMother-In-Law\nO'Neil\nTheatre / Theater\nZebra\n"},
        {strings::ZA, "Zebra\nTheatre / Theater\nO'Neil\nMother-In-Law\nGrey / Gray\n"},
        {strings::TIMES_TO_SPELL_DESC,
         "Grey / Gray\nTheatre / Theater\nO'Neil\nMother-In-Law\nZebra\n"},
        {strings::TIMES_TO_SPELL_ASC,
         "Zebra\nTheatre / Theater\nO'Neil\nMother-In-Law\nGrey / Gray\n"},
    };
    for (const auto& [order, text] : orders)
        EXPECT_EQ(word_list_file::vocabulary_text(stores.vocabulary, order), text) << order;

    const fs::path file = home.path() / "exported.txt";
    word_list_file::write(file, word_list_file::vocabulary_text(stores.vocabulary, strings::AZ));
    User bob(home_save_file(), "Bob", false, "fox.png");
    const ImportReview review(word_list_file::read(file), bob.dictionaries->vocabulary,
                              knows_all_but({}));
    EXPECT_EQ(review.add_to(bob).size(), 5U);
    std::vector<std::pair<std::string, std::optional<std::string>>> expected, imported;
    for (const WordStore::Item& item : stores.vocabulary)
        expected.emplace_back(item.word, item.entry->ame());
    const std::shared_ptr<User> read = saved("Bob");
    for (const WordStore::Item& item : read->dictionaries->vocabulary)
        imported.emplace_back(item.word, item.entry->ame());
    // Only the expected words are sorted, as Ann's are in the order of adding. Bob's are left as
    // read, so the comparison also proves that the import kept the order of the file.
    std::ranges::sort(expected);
    EXPECT_EQ(imported, expected) << "in the file's order, A to Z";
}

TEST(SpellingSuggesterTest, SuggestionsComeFromTheWorkersAsCheckSpellingGivesThem)
{
    set_spelling_dictionary_folders({"/usr/share/hunspell"});
    const std::vector<std::string> typed
        = {"recieve", "teh", "Englnd", "qzxjvqzxjvqzxjv", "becuase"};
    // Declared outside the block so that they outlive the suggester, whose callbacks use them from
    // its worker threads.
    std::mutex lock;
    std::condition_variable answered;
    std::map<std::string, std::optional<std::string>> answers;
    {
        SpellingSuggester suggester(3);
        for (const std::string& word : typed) {
            suggester.suggest(word, [&, word](std::optional<std::string> suggestion) {
                const std::scoped_lock held(lock);
                // A word without a suggestion still gets a key with an empty value, so the wait
                // below can count answers. The map also makes the order in which the workers
                // finish irrelevant.
                answers[word] = std::move(suggestion);
                answered.notify_all();
            });
        }
        // Declared after the suggester and so released before it is destroyed, which keeps a
        // callback from waiting for a lock that this thread holds.
        std::unique_lock held(lock);
        answered.wait(held, [&] { return answers.size() == typed.size(); });
    }
    // The direct call gives the reference, so the test depends on both paths agreeing and not on
    // what the installed dictionary suggests.
    for (const std::string& word : typed)
        EXPECT_EQ(answers[word], check_spelling(word)) << word;
    set_spelling_dictionary_folders({});
}

TEST(SpellingSuggesterTest, CancelDropsTheRequestsNotStarted)
{
    set_spelling_dictionary_folders({"/usr/share/hunspell"});
    std::mutex lock;
    std::condition_variable answered;
    std::vector<std::string> answers;
    {
        SpellingSuggester suggester(1);
        const auto record = [&](const std::string& word) {
            const std::scoped_lock held(lock);
            answers.push_back(word);
            answered.notify_all();
        };
        for (int i = 0; i < 20; ++i) {
            suggester.suggest("recieve", [&](const std::optional<std::string>&) {
                // Cancelling comes before recording, so once the test sees an answer the cancel
                // has already been made.
                suggester.cancel();
                record("recieve");
            });
        }
        std::unique_lock held(lock);
        answered.wait(held, [&] { return !answers.empty(); });
        // Released before calling the suggester, because its callbacks take the same lock.
        held.unlock();
        // A request made after the cancel is still answered, so cancelling clears what is waiting
        // without ending the suggester.
        suggester.suggest("teh", [&](const std::optional<std::string>&) { record("teh"); });
        held.lock();
        // The first wait ended with at least one answer and none is removed, so back() has an
        // element to return.
        answered.wait(held, [&] { return answers.back() == "teh"; });
    }
    EXPECT_EQ(answers, (std::vector<std::string> {"recieve", "teh"}))
        << "one worker: the first request ran, the other 19 were dropped";
    set_spelling_dictionary_folders({});
}
