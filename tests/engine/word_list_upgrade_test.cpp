/*
 * Drives verify_dicts_version through real save files and checks what it merges, logs and stores
 * again. Each test writes old word lists, makes users that take them over and are saved, puts
 * newer lists in their place, then loads the save and runs the upgrade. The save is loaded once
 * more afterwards, so the final checks see what reached the file and not just the objects in
 * memory. The order matters: a user holds the lists that were on disk when it was made, so lists
 * written later leave the saved ones stale. Words a learner already practises or has learned must
 * leave the replaced list but keep their progress.
 */
#include "core/config.h"
#include "core/constants.h"
#include "core/load_dictionary.h"
#include "core/load_save.h"
#include "core/word_list_upgrade.h"
#include "support/log_capture.h"
#include "test_resources.h"

#include <filesystem>
#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

// The key is there with a null value, which is not the same as an entry without the key: the
// upgrade treats the two as different, as Cid's Table shows below.
const ordered_json no_definitions = {{"definitions", nullptr}};
// The versions the shipped lists carry; a saved list of version 0 is always stale.
constexpr int high_version = config::HIGH_PRIORITY_DICT_VERSION;
constexpr int low_version = config::LOW_PRIORITY_DICT_VERSION;

// The old version is fixed at 0, so this line fits only lists that were saved with version 0.
std::string stale_line(const std::string& list, int version)
{
    return list + " is stale. Updating from 0 to " + std::to_string(version) + ".";
}

// One noun heading with one gloss: definitions("a yard") gives {"definitions": {"noun": ["a
// yard"]}}.
ordered_json definitions(const char* text)
{
    return {{"definitions", {{"noun", {text}}}}};
}

// The definitions start out null, so a gloss found in such an entry after the upgrade can only
// have come from the fresh list.
std::shared_ptr<WordEntry> vocabulary_entry(int times, const char* american, const char* mark)
{
    auto entry = std::make_shared<WordEntry>();
    entry->set_null_definitions();
    entry->set_ame(american);
    entry->set_times_to_spell(times);
    entry->set_spelling(mark);
    return entry;
}

// Words come in the store's own order, so comparing the result checks the order as well as the
// membership.
std::vector<std::string> words_of(const WordStore& store)
{
    std::vector<std::string> words;
    for (const WordStore::Item& item : store)
        words.push_back(item.word);
    return words;
}

// Loads the whole save into memory. It throws when there is no save because the fatal ASSERT
// macros of GoogleTest work only in functions that return void.
SaveData read_save()
{
    std::optional<SaveData> saved = load_save(*home_save_file());
    if (!saved)
        throw std::runtime_error("no save file");
    for (const std::shared_ptr<User>& user : saved->users)
        *user->dictionaries; // read every store now, so reading logs nothing later
    return std::move(*saved);
}

} // namespace

// Ann has two practised words and a learned one, Ben has none and Cid has a learned one, so a
// single upgrade passes through a merge into the vocabulary, a merge into the learned words and a
// plain replacement.
TEST(WordListUpgrade, MergesFreshListsIntoEveryLearnerAndKeepsTheLastUser)
{
    TestResources resources;
    // Honour has an AmE value here and none in the fresh list, which makes the upgrade take a
    // value away; Garden has null definitions here and gains a gloss.
    resources.write_word_list(
        constants::HIGH_PRIORITY_WORDS, 0,
        {{"Colour", {{"definitions", {{"noun", {"old hue"}}}}, {"AmE", "Color"}}},
         {"Honour", {{"definitions", nullptr}, {"AmE", "Honor"}}},
         {"Table", no_definitions},
         {"Garden", no_definitions}});
    resources.write_word_list(constants::LOW_PRIORITY_WORDS, 0, {{"River", no_definitions}});
    {
        // Ben never calls save_progress and is still expected in the save: making a User is enough
        // to put it there.
        User ann(home_save_file(), "Ann", false, "fox.png");
        User ben(home_save_file(), "Ben", false, "fox.png");
        User cid(home_save_file(), "Cid", false, "fox.png");
        Dictionaries& stores = *ann.dictionaries;
        // The counters 4 and 2 and the marks are the learner's own data and appear in no list, so
        // the merge has to tell them apart from the fields that the list supplies.
        stores.vocabulary.set("Colour", vocabulary_entry(4, "Color", "BrE"));
        stores.vocabulary.set("Honour", vocabulary_entry(2, "Honor", "AmE"));
        // The learned word takes over the entry from the list, null definitions included. The
        // counter set next must still be 1 once the new gloss has been merged in.
        stores.learned_words.set("Garden", stores.high_priority_words.data.find("Garden"));
        stores.learned_words.find("Garden")->set_times_to_spell(1);
        // A default entry has no definitions key at all. The fresh Table has a null one, so the
        // two differ and an update is logged although neither has a gloss.
        cid.dictionaries->learned_words.set("Table", std::make_shared<WordEntry>());
        // The user saved last becomes the last user, so Cid has to be saved before Ann.
        cid.save_progress();
        ann.save_progress();
    }

    // The users are saved by now, so this changes only the files on disk; the save keeps its
    // version 0 lists until the upgrade runs.
    resources.write_word_list(
        constants::HIGH_PRIORITY_WORDS, high_version,
        {{"Colour", {{"definitions", {{"noun", {"a hue"}}}}, {"AmE", "Color"}}},
         {"Honour", no_definitions},
         {"Table", no_definitions},
         {"Garden", definitions("a yard")},
         {"Lantern", no_definitions}});
    // No learner has a word from this list, so its upgrade logs no merge lines, just the stale
    // line and three saves.
    resources.write_word_list(constants::LOW_PRIORITY_WORDS, low_version,
                              {{"River", no_definitions}, {"Stone", no_definitions}});

    SaveData saved = read_save();
    ASSERT_EQ(saved.last_user, "Ann");
    // Capturing starts after read_save, so messages from loading are not among those compared
    // below.
    LogCapture log;
    EXPECT_TRUE(verify_dicts_version(saved.users, *saved.find_user("Ann")));
    // The high list is finished for all three learners before the low one starts, which gives two
    // rounds of three saves. Colour gets an AmE line although its value was "Color" before and
    // after. Honour gets no "Updated value" line, because its definitions are null on both sides.
    // Ann's merge lines come first, but her save closes the round.
    EXPECT_EQ(log.messages(),
              (std::vector<std::string> {
                  stale_line("high_priority_words", high_version),
                  "Added/Updated 'AmE' value for word Colour",
                  "Updated value of word Colour",
                  "Removed 'AmE' value for word Honour",
                  "Removed 'spelling' value for word Honour",
                  "Removed Colour from dict",
                  "Removed Honour from dict",
                  "Updated value of word Garden",
                  "Removed Garden from dict",
                  "Saved progress", // Ben
                  "Updated value of word Table", // Cid's entry had none
                  "Removed Table from dict",
                  "Saved progress", // Cid
                  "Saved progress", // Ann, last so that she stays the last user
                  stale_line("low_priority_words", low_version),
                  "Saved progress",
                  "Saved progress",
                  "Saved progress",
              }));

    const SaveData reread = read_save();
    EXPECT_EQ(reread.last_user, "Ann");
    // The order of the users stays as it was made, although the upgrade saves Ann after the
    // others.
    EXPECT_EQ(reread.user_names(), (std::vector<std::string> {"Ann", "Ben", "Cid"}));

    Dictionaries& ann = *reread.find_user("Ann")->dictionaries;
    EXPECT_EQ(ann.high_priority_words.version, high_version);
    // Of the five fresh words, Colour and Honour are in Ann's vocabulary and Garden is in her
    // learned words, which leaves Table and Lantern.
    EXPECT_EQ(words_of(ann.high_priority_words.data),
              (std::vector<std::string> {"Table", "Lantern"}));
    EXPECT_EQ(words_of(ann.low_priority_words.data), (std::vector<std::string> {"River", "Stone"}));
    EXPECT_EQ(words_of(ann.vocabulary), (std::vector<std::string> {"Colour", "Honour"}));

    // The counter and the mark come from the learner, the gloss from the fresh list: "a hue" has
    // replaced the null definitions.
    const WordEntry& colour = *ann.vocabulary.find("Colour");
    EXPECT_EQ(colour.times_to_spell(), 4);
    EXPECT_EQ(colour.ame(), "Color");
    EXPECT_EQ(colour.spelling(), constants::BrE);
    ASSERT_NE(colour.definitions(), nullptr);
    EXPECT_EQ(*colour.definitions(), (WordEntry::Definitions {{"noun", {"a hue"}}}));

    // The mark tells which of two spellings was meant, so it goes when the AmE value goes; the
    // counter does not depend on it and stays at 2.
    const WordEntry& honour = *ann.vocabulary.find("Honour");
    EXPECT_EQ(honour.times_to_spell(), 2);
    EXPECT_FALSE(honour.ame());
    EXPECT_FALSE(honour.spelling());

    const WordEntry& garden = *ann.learned_words.find("Garden");
    EXPECT_EQ(garden.times_to_spell(), 1);
    ASSERT_NE(garden.definitions(), nullptr);
    EXPECT_EQ(*garden.definitions(), (WordEntry::Definitions {{"noun", {"a yard"}}}));

    // Ben has no words of his own, so nothing is taken out and his lists equal the files.
    Dictionaries& ben = *reread.find_user("Ben")->dictionaries;
    EXPECT_EQ(ben.high_priority_words, load_dictionary(constants::HIGH_PRIORITY_WORDS));
    EXPECT_EQ(ben.low_priority_words, load_dictionary(constants::LOW_PRIORITY_WORDS));

    // Only Table is missing, Cid's one learned word: what Ann practises has no effect on his list.
    Dictionaries& cid = *reread.find_user("Cid")->dictionaries;
    EXPECT_EQ(words_of(cid.high_priority_words.data),
              (std::vector<std::string> {"Colour", "Honour", "Garden", "Lantern"}));
}

// Only the last user's versions decide; each stale list is upgraded for everyone.
TEST(WordListUpgrade, ComparesTheLastUsersVersionsOnly)
{
    struct Case
    {
        std::string name;
        int other_high, other_low, last_high, last_low; // 1: the shipped version, 0: stale
        // A single expected line means that nothing was upgraded; the check of the return value
        // below relies on this.
        std::vector<std::string> log;
        int high_after, low_after; // the other learner's lists afterwards, as above
    };
    // In "current" the other learner's lists are stale and stay so, because the last user's are
    // not. In "high stale" the other's low list stays at 0 for the same reason. In "both stale"
    // the other is already current and is still saved once for each list, which gives four saves
    // in all.
    const std::vector<Case> cases = {
        {"current", 0, 0, 1, 1, {"Users' dictionaries are up to date"}, 0, 0},
        {"high stale",
         0,
         0,
         0,
         1,
         {stale_line("high_priority_words", high_version), "Saved progress", "Saved progress"},
         1,
         0},
        {"both stale",
         1,
         1,
         0,
         0,
         {stale_line("high_priority_words", high_version), "Saved progress", "Saved progress",
          stale_line("low_priority_words", low_version), "Saved progress", "Saved progress"},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestResources resources;
        // The single word changes together with the version, so a store shows by its content which
        // file it was filled from, whatever version number it carries.
        const auto write_lists = [&](int high, int low) {
            resources.write_word_list(constants::HIGH_PRIORITY_WORDS, high ? high_version : 0,
                                      {{high ? "Fresh" : "Stale", no_definitions}});
            resources.write_word_list(constants::LOW_PRIORITY_WORDS, low ? low_version : 0,
                                      {{low ? "Fresh" : "Stale", no_definitions}});
        };
        write_lists(c.other_high, c.other_low);
        // The temporary takes the lists as they are on disk at this moment. Writing the files
        // again before the next user is made gives the two users different versions in one save.
        User(home_save_file(), "Other", false, "fox.png");
        write_lists(c.last_high, c.last_low);
        User(home_save_file(), "Last", false, "fox.png");
        // From here on the disk holds the current versions, which the upgrade compares with those
        // of the last user.
        write_lists(1, 1);

        SaveData saved = read_save();
        LogCapture log;
        // The stale cases expect three or six lines and the current one expects one, so more than
        // one line stands for a return value of true.
        EXPECT_EQ(verify_dicts_version(saved.users, *saved.find_user(saved.last_user)),
                  c.log.size() > 1);
        EXPECT_EQ(log.messages(), c.log);

        const SaveData reread = read_save();
        EXPECT_EQ(reread.last_user, "Last");
        Dictionaries& other = *reread.find_user("Other")->dictionaries;
        EXPECT_EQ(other.high_priority_words.version, c.high_after ? high_version : 0);
        EXPECT_EQ(other.low_priority_words.version, c.low_after ? low_version : 0);
        // The version alone could change without the words, so the content of the high list is
        // checked too.
        EXPECT_EQ(other.high_priority_words.data.contains("Fresh"), c.high_after == 1);
    }
}

// A learner saved with the first lists that shipped (entries as they read then) starts with the
// lists that ship now: both are stale, the practised word gets its new glosses and keeps its
// counter, and the lists are the shipped ones less the learner's words.
TEST(WordListUpgrade, ShippedListsReplaceTheFirstVersionAndBringTheirGlosses)
{
    namespace fs = std::filesystem;
    TestResources resources;
    resources.write_word_list(
        constants::HIGH_PRIORITY_WORDS, 1,
        {{"Freely", definitions("in a free manner")},
         {"Naughty",
          {{"definitions",
            {{"adjective", {"suggestive of sexual impropriety", "badly behaved"}}}}}}});
    resources.write_word_list(
        constants::LOW_PRIORITY_WORDS, 1,
        {{"Hanger",
          {{"definitions",
            {{"noun",
              {"a worker who hangs something", "anything from which something can be hung"}}}}}}});
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        Dictionaries& stores = *ann.dictionaries;
        // The word is put into the vocabulary with its old gloss, so the upgrade has to replace an
        // existing gloss here and not just fill in a null one.
        stores.vocabulary.set("Freely", stores.high_priority_words.data.find("Freely"));
        stores.vocabulary.find("Freely")->set_times_to_spell(3);
        ann.save_progress();
    }
    // The files written above already exist under these names, and copy_file reports an error for
    // an existing target unless overwrite_existing is given.
    for (const char* name : {"high_priority_words", "low_priority_words"})
        fs::copy_file(fs::path(QUILLBY_SHIPPED_ASSETS) / name, resources.path() / "assets" / name,
                      fs::copy_options::overwrite_existing);

    SaveData saved = read_save();
    EXPECT_TRUE(verify_dicts_version(saved.users, *saved.find_user("Ann")));

    const SaveData reread = read_save();
    Dictionaries& ann = *reread.find_user("Ann")->dictionaries;
    const WordList shipped_high = load_dictionary(constants::HIGH_PRIORITY_WORDS);
    const WordList shipped_low = load_dictionary(constants::LOW_PRIORITY_WORDS);
    EXPECT_EQ(ann.high_priority_words.version, high_version);
    EXPECT_EQ(ann.low_priority_words.version, low_version);
    // Exactly one word, Freely, was taken out of the shipped list.
    EXPECT_EQ(ann.high_priority_words.data.size() + 1, shipped_high.data.size());
    EXPECT_FALSE(ann.high_priority_words.data.contains("Freely"));
    EXPECT_EQ(ann.low_priority_words, shipped_low);

    const WordEntry& freely = *ann.vocabulary.find("Freely");
    EXPECT_EQ(freely.times_to_spell(), 3);
    ASSERT_NE(freely.definitions(), nullptr);
    EXPECT_EQ(*freely.definitions(), *shipped_high.data.find("Freely")->definitions());
    // The comparison above only shows that the entry equals the shipped one. This looks at the
    // shipped text itself: no gloss may contain "free", as the old "in a free manner" did.
    for (const auto& [heading, glosses] : *freely.definitions())
        for (const std::string& gloss : glosses)
            EXPECT_EQ(gloss.find("free"), std::string::npos) << gloss;

    // Takes the first gloss under the first heading, so the entry must have definitions that are
    // not empty. In the old lists both expected glosses stood second, so a match also shows that
    // the order has changed.
    const auto first_gloss
        = [](const WordEntry& entry) { return entry.definitions()->front().second.front(); };
    EXPECT_EQ(first_gloss(*ann.high_priority_words.data.find("Naughty")), "badly behaved");
    EXPECT_EQ(first_gloss(*ann.low_priority_words.data.find("Hanger")),
              "anything from which something can be hung");
}

// A learner saved with the lists one version back keeps the counter and the spelling mark of a
// practised word and its learned words, and reads the new glosses: the unfit sense of Union is
// gone, and the curriculum's inflected forms (Caught) are in the list.
TEST(WordListUpgrade, ThePreviousVersionKeepsProgressAndGetsTheNewGlosses)
{
    namespace fs = std::filesystem;
    TestResources resources;
    // One less than the current version, so the saved list stays stale when the constant is
    // raised.
    resources.write_word_list(
        constants::HIGH_PRIORITY_WORDS, high_version - 1,
        {{"Union",
          {{"definitions",
            {{"noun",
              {"an organization of employees formed to bargain with the employer",
               "the act of pairing a male and female for reproductive purposes"}}}}}},
         {"Execute", definitions("kill as a means of socially sanctioned punishment")}});
    resources.write_word_list(constants::LOW_PRIORITY_WORDS, low_version - 1,
                              {{"River", no_definitions}});
    {
        User ann(home_save_file(), "Ann", false, "fox.png");
        Dictionaries& stores = *ann.dictionaries;
        stores.vocabulary.set("Union", stores.high_priority_words.data.find("Union"));
        stores.vocabulary.find("Union")->set_times_to_spell(4);
        // Union has no AmE value in the saved entry, so none is removed and the mark survives,
        // unlike Honour's in the first test.
        stores.vocabulary.find("Union")->set_spelling("BrE");
        stores.learned_words.set("Execute", stores.high_priority_words.data.find("Execute"));
        ann.save_progress();
    }
    for (const char* name : {"high_priority_words", "low_priority_words"})
        fs::copy_file(fs::path(QUILLBY_SHIPPED_ASSETS) / name, resources.path() / "assets" / name,
                      fs::copy_options::overwrite_existing);

    SaveData saved = read_save();
    EXPECT_TRUE(verify_dicts_version(saved.users, *saved.find_user("Ann")));

    const SaveData reread = read_save();
    Dictionaries& ann = *reread.find_user("Ann")->dictionaries;
    const WordList shipped_high = load_dictionary(constants::HIGH_PRIORITY_WORDS);
    EXPECT_EQ(ann.high_priority_words.version, high_version);
    EXPECT_EQ(ann.low_priority_words.version, low_version);
    // The saved list had just Union and Execute, so Caught can only come from the shipped file.
    EXPECT_TRUE(ann.high_priority_words.data.contains("Caught"));
    // Union is in the vocabulary and Execute in the learned words; either one is enough to keep a
    // word out of the new list.
    EXPECT_FALSE(ann.high_priority_words.data.contains("Union"));
    EXPECT_FALSE(ann.high_priority_words.data.contains("Execute"));
    EXPECT_TRUE(ann.learned_words.contains("Execute"));

    const WordEntry& union_entry = *ann.vocabulary.find("Union");
    EXPECT_EQ(union_entry.times_to_spell(), 4);
    EXPECT_EQ(union_entry.spelling(), "BrE");
    ASSERT_NE(union_entry.definitions(), nullptr);
    EXPECT_EQ(*union_entry.definitions(), *shipped_high.data.find("Union")->definitions());
    // This checks the shipped glosses themselves, since the comparison above would pass with any
    // text that both sides share.
    for (const auto& [heading, glosses] : *union_entry.definitions())
        for (const std::string& gloss : glosses)
            EXPECT_EQ(gloss.find("reproductive"), std::string::npos) << gloss;
}
