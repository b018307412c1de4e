/*
 * Saves learners to a file and checks that what is read back equals the objects in memory.
 * Constructing a User already writes it, and later calls such as set_volume save again; reload()
 * then gives a SaveData whose learners are compared field by field with the live ones. The tests
 * reach the file through home_save_file(), which has to be closed before the file on disk is
 * replaced or a child process takes over. The failure tests take away write access, limit the file
 * size or break the word lists, then check that an error is raised and the stored data is as
 * before.
 */
#include "core/constants.h"
#include "core/damaged_save_file_error.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "core/word_list_error.h"
#include "platform/locations.h"
#include "save_data_dump.h"
#include "save_file_helpers.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Keeps the store's iteration order, so comparing the result with a list checks the order of the
// words as well as which ones are there.
std::vector<std::string> words_of(const WordStore& store)
{
    std::vector<std::string> words;
    for (const auto& item : store)
        words.push_back(item.word);
    return words;
}

// Uses EXPECT checks, so one run reports each field that differs. Dereferencing the dictionaries
// loads the stores of a learner read from the file, so a test that looks at loaded() has to do so
// before calling this.
void expect_same_record(User& saved, User& loaded)
{
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.avatar, saved.avatar);
    EXPECT_EQ(loaded.strict_spelling, saved.strict_spelling);
    EXPECT_EQ(loaded.attempts_correct, saved.attempts_correct);
    EXPECT_EQ(loaded.attempts_incorrect, saved.attempts_incorrect);
    EXPECT_EQ(loaded.volume, saved.volume);
    EXPECT_EQ(loaded.only_from_vocabulary, saved.only_from_vocabulary);
    EXPECT_TRUE(*loaded.dictionaries == *saved.dictionaries);
}

} // namespace

TEST_F(SaveFileTest, LearnersAreSavedAtOnceInFirstStoredOrder)
{
    LogCapture log;
    const fs::path path = get_savefile_path();
    // A missing file is no error: load_save gives back an empty result and logs the path it looked
    // in.
    EXPECT_FALSE(load_save(*home_save_file()));
    EXPECT_TRUE(log.contains("Save file not found in: " + path.string()));

    User ann(home_save_file(), "Ann", false, "fox.png");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(log.contains("Created savefile: " + SaveData::render({&ann}, "Ann")));
    User bob(home_save_file(), "Bob", true);
    EXPECT_TRUE(log.contains("Saved progress"));
    // Bob is constructed without an avatar, so one is chosen for him and either of these two is
    // right.
    EXPECT_TRUE(bob.avatar == "fox.png" || bob.avatar == "owl.png") << bob.avatar;

    SaveData data = reload();
    EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Ann", "Bob"}));
    EXPECT_EQ(data.last_user, "Bob");
    expect_same_record(ann, *data.find_user("Ann"));
    expect_same_record(bob, *data.find_user("Bob"));
    EXPECT_TRUE(log.contains("Loaded savefile: " + data.to_string()));

    // Saving Ann again makes her the last user but leaves her place in the list: the order comes
    // from when a learner was first stored, not from the latest save.
    ann.set_volume(0.25);
    data = reload();
    EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Ann", "Bob"}));
    EXPECT_EQ(data.last_user, "Ann");
    EXPECT_EQ(data.find_user("Ann")->volume, 0.25);
}

// Files made by earlier releases, each with two learners who practised, marked strict spellings
// and added words by hand (schema 1: the first release; schema 2: its successor, which wrote the
// same learners anew), and beside each what that release read back from it.
// With the lists of the learners' version, the step to shared lists takes them from the shipped
// files; without, from the learners' rows.
TEST_F(SaveFileTest, FilesOfEarlierReleasesReadBackAsThoseReleasesReadThem)
{
    const fs::path fixtures = QUILLBY_FIXTURES_DIR "/save_files";
    const fs::path no_lists = home.path() / "no lists";
    // Each file is read twice over, once with the word lists at hand and once with a resource
    // folder that this test never creates, so both sources of the shared lists are covered.
    for (const auto& [release, lists] :
         {std::pair {"schema_1_two_learners", fs::path(QUILLBY_FIXTURES_DIR "/word_lists")},
          std::pair {"schema_2_two_learners", fs::path(QUILLBY_FIXTURES_DIR "/word_lists")},
          std::pair {"schema_1_two_learners", no_lists},
          std::pair {"schema_2_two_learners", no_lists}}) {
        SCOPED_TRACE(std::string(release) + " with lists from " + lists.string());
        locations::set_resource_base(lists);
        // The file must be closed before it is swapped for the next fixture; otherwise the open
        // handle would still belong to the deleted file.
        home_save_file()->close();
        fs::remove(get_savefile_path());
        // ordered_json keeps keys in the order written and compares them in that order, so a
        // learner or word that comes back in another place fails the check too.
        const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(
            std::ifstream(fixtures / (std::string(release) + ".json")));
        fs::copy_file(fixtures / (std::string(release) + ".savefile"), get_savefile_path());
        EXPECT_EQ(dump_save_data(reload()), expected);
        home_save_file()->close();
        // The first read brings the old file up to the present schema. Closing and reading again
        // checks that the converted file on disk gives the same data, not just the objects made
        // during the conversion.
        EXPECT_EQ(dump_save_data(reload()), expected);
    }
}

TEST_F(SaveFileTest, TheLogShowsSizesNotWords)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    const std::string rendering = reload().to_string();
    // The adjacent literals join into a single line, so field order and spacing count to the
    // character. The word lists appear as a version and a count, such as 5 words, and no word from
    // them is shown.
    EXPECT_EQ(
        rendering,
        R"({"users": {"Ann": {"avatar": "fox.png", "strict_spelling": false, )"
        R"("attempts_correct": 0, "attempts_incorrect": 0, "volume": 0.5, )"
        R"("only_from_vocabulary": false, "dictionaries": {"high_priority_words": )"
        R"({"version": 1, "words": 5}, "low_priority_words": {"version": 1, "words": 3}, )"
        R"("vocabulary": {"words": 0}, "learned_words": {"words": 0}}}}, "last_user": "Ann"})");
}

// Each step changes the learner in one way and saves; the file must then hold exactly the
// learner as it is in memory, the other learner untouched.
TEST_F(SaveFileTest, EverySaveKeepsTheWholeRecordWhateverChanged)
{
    // Other is stored first and never saved again, so the expected order stays Other, Ann while
    // Ann is the last user after each step.
    User other(home_save_file(), "Other", false, "owl.png");
    User ann(home_save_file(), "Ann", false, "fox.png");
    Session session;
    Dictionaries& stores = *ann.dictionaries;
    // Taken before any step runs and used much later, to show that a record handed out before
    // several saves still leads to the live entry.
    const WordRecord kept = stores.high_priority_words.data.record("Apple");
    // The steps run in this order and build on one another: Colour enters the vocabulary in the
    // first, has its counter lowered in the third and is learned in the fifth. Each ends with a
    // call on ann that saves, because changing a store or an entry is a separate matter from
    // writing the file.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"practised list word",
         [&] {
             stores.add_word_to_vocab("Colour", stores.high_priority_words.data.record("Colour"),
                                      constants::INCORRECT, session);
             ann.increment_attempts_incorrect();
         }},
        {"strict mark through the record",
         [&] {
             // The entry is changed through the word list's record, without a call on ann or the
             // vocabulary, so the save that follows has to find the change by itself.
             stores.high_priority_words.data.record("Colour").entry->set_spelling("AmE");
             ann.increment_attempts_correct();
         }},
        {"counter down",
         [&] {
             stores.decrement_times_to_spell("Colour");
             ann.increment_attempts_correct();
         }},
        {"manual words",
         [&] {
             stores.add_word_to_vocab_manually("Quokka", {});
             stores.add_word_to_vocab_manually("Kettle", {});
             stores.add_word_to_vocab_manually("Theatre", "Theater");
             ann.save_progress();
         }},
        {"learned and deleted",
         [&] {
             const WordRecord colour = stores.vocabulary.record("Colour");
             colour.entry->set_times_to_spell(1);
             stores.mark_word_as_learned("Colour", colour, session);
             stores.delete_words({"Quokka"});
             ann.increment_attempts_correct();
         }},
        {"removed and put back",
         [&] {
             // Quokka was deleted and saved in the step before. Adding it again must store it as a
             // new last word, not at its former place.
             stores.add_word_to_vocab_manually("Quokka", {});
             ann.toggle_only_from_vocabulary(true);
         }},
        {"definitions dropped and nulled",
         [&] {
             stores.vocabulary.find("Kettle")->remove_definitions();
             stores.low_priority_words.data.find("Organise")->set_null_definitions();
             stores.low_priority_words.data.find("Organise")->remove_ame();
             ann.toggle_strict_spelling(true);
         }},
        {"a record kept from before the last save",
         [&] {
             kept.entry->set_spelling("BrE");
             ann.set_volume(0.4);
         }},
        {"through iteration and by place",
         [&] {
             // Iteration and at() are further ways to reach an entry besides find() and record();
             // changes made through them have to reach the file as well.
             for (const WordStore::Item& item : stores.vocabulary)
                 item.entry->set_times_to_spell(7);
             stores.high_priority_words.data.at(0).entry->set_ame("Colur");
             ann.set_volume(0.3);
         }},
        {"an entry the store let go of",
         [&] {
             // The record shares ownership of the entry, so the entry outlives its removal from
             // the store. Changing it after the save must neither bring Theatre back into the file
             // nor upset the next save.
             const WordRecord theatre = stores.vocabulary.record("Theatre");
             stores.vocabulary.erase("Theatre");
             ann.save_progress();
             theatre.entry->set_times_to_spell(2);
             ann.set_volume(0.2);
         }},
        {"word list replaced",
         [&] {
             // The new list has another version and a single word. The saved list must become
             // exactly this one, with none of the earlier words left over. Assigning into the
             // existing stores keeps the reference used by the steps valid.
             WordList fresh {2, {}};
             fresh.data.set("Mango", std::make_shared<WordEntry>());
             stores.low_priority_words = std::move(fresh);
             ann.edit_avatar("owl.png");
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        SaveData data = reload();
        EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Other", "Ann"}));
        EXPECT_EQ(data.last_user, "Ann");
        expect_same_record(ann, *data.find_user("Ann"));
        expect_same_record(other, *data.find_user("Other"));
    }
    // Traced through the steps: Colour is learned and leaves, Quokka is deleted, which leaves
    // Kettle and Theatre; Quokka comes back at the end, and Theatre is erased. That leaves Kettle
    // before Quokka, although Quokka was added first.
    EXPECT_EQ(words_of(stores.vocabulary), (std::vector<std::string> {"Kettle", "Quokka"}));
}

TEST_F(SaveFileTest, ALearnerReadBackSharesEntriesAndLoadsItsStoresOnFirstUse)
{
    {
        // This Ann lives only inside the block, so everything checked afterwards comes from the
        // file and not from the object that wrote it.
        User ann(home_save_file(), "Ann", false, "fox.png");
        Session session;
        Dictionaries& stores = *ann.dictionaries;
        stores.add_word_to_vocab("Apple", stores.high_priority_words.data.record("Apple"),
                                 constants::CORRECT, session);
        ann.increment_attempts_correct();
    }
    SaveData data = reload();
    User& ann = *data.find_user("Ann");
    EXPECT_FALSE(ann.dictionaries.loaded());
    // The summary knows the vocabulary size while the stores are still unloaded, so asking for it
    // does not count as first use.
    EXPECT_EQ(ann.dictionaries.summary().vocabulary_size, 1U);

    ann.set_volume(0.75); // saved without reading the stores
    EXPECT_FALSE(ann.dictionaries.loaded());
    // A second copy is read to show both halves: the volume was written, and saving with unloaded
    // stores did not empty the stored vocabulary.
    SaveData again = reload();
    EXPECT_EQ(again.find_user("Ann")->volume, 0.75);
    EXPECT_EQ(again.find_user("Ann")->dictionaries->vocabulary.size(), 1U);

    const WordRecord drawn = ann.dictionaries->high_priority_words.data.record("Apple");
    // The pointers themselves are compared: after loading, the word list and the vocabulary must
    // hold one shared entry for Apple. That is why the counter lowered through the dictionaries
    // reads 2 through the record drawn from the list.
    EXPECT_EQ(ann.dictionaries->vocabulary.find("Apple"), drawn.entry);
    ann.dictionaries->decrement_times_to_spell("Apple");
    EXPECT_EQ(drawn.entry->times_to_spell(), 2);
    ann.increment_attempts_correct();
    expect_same_record(ann, *reload().find_user("Ann"));
}

TEST_F(SaveFileTest, AnOlderCopyOfALearnerSavesItsWholeRecord)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    SaveData earlier = reload();
    // The stores of this copy are loaded here, before Apple is saved. If they were first used
    // later, they could be read from the newer file and the copy would no longer be out of date.
    User& stale = *earlier.find_user("Ann");
    *stale.dictionaries;

    ann.dictionaries->add_word_to_vocab_manually("Apple", {});
    ann.save_progress();
    // The older copy knows nothing of Apple. Its save replaces the whole record rather than
    // merging, so Kettle is the only word left in the file.
    stale.dictionaries->add_word_to_vocab_manually("Kettle", {});
    stale.save_progress();

    SaveData data = reload();
    User& saved = *data.find_user("Ann");
    expect_same_record(stale, saved);
    EXPECT_EQ(words_of(saved.dictionaries->vocabulary), (std::vector<std::string> {"Kettle"}));
}

TEST_F(SaveFileTest, RenamingMovesTheLearnerToTheEnd)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    User bob(home_save_file(), "Bob", false, "fox.png");
    User cid(home_save_file(), "Cid", false, "fox.png");
    // Started after the three learners are created, so that the messages hold just what the
    // renaming logs.
    LogCapture log;

    ann.edit_username("Anne");
    EXPECT_EQ(ann.name, "Anne");
    EXPECT_EQ(log.messages(), (std::vector<std::string> {"Updated savefile"}));
    SaveData data = reload();
    EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Bob", "Cid", "Anne"}));
    EXPECT_EQ(data.last_user, "Anne");
    expect_same_record(ann, *data.find_user("Anne"));

    // Renaming to the same name is accepted and still counts as a move: Bob goes from first to
    // last.
    bob.edit_username("Bob");
    EXPECT_EQ(reload().user_names(), (std::vector<std::string> {"Cid", "Anne", "Bob"}));

    // Another learner's name would overwrite that learner: refused, nothing changes.
    EXPECT_THROW(cid.edit_username("Bob"), SaveFileError);
    EXPECT_EQ(cid.name, "Cid");
    EXPECT_EQ(reload().user_names(), (std::vector<std::string> {"Cid", "Anne", "Bob"}));

    // This snapshot still holds Cid after the file has him as Cyd. Renaming the outdated copy
    // finds no such learner, so it logs a message, throws nothing and leaves both the copy's name
    // and the file alone.
    SaveData before = reload();
    User& ghost = *before.find_user("Cid");
    cid.edit_username("Cyd");
    ghost.edit_username("Ghost");
    EXPECT_EQ(ghost.name, "Cid");
    EXPECT_EQ(log.messages().back(), "User 'Cid' does not exist in the savefile.");
    EXPECT_EQ(reload().user_names(), (std::vector<std::string> {"Anne", "Bob", "Cyd"}));

    // A missing file is treated differently from a missing learner: here the renaming throws.
    fs::remove(get_savefile_path());
    EXPECT_THROW(ann.edit_username("Ann"), SaveFileError);
}

TEST_F(SaveFileTest, NamesComeBackExactly)
{
    // The names cover quotes, SQL text, multi-byte characters, outer spaces, pattern characters
    // and three spellings that differ only in case.
    const std::vector<std::string> names = {
        "O'Brien \"Ace\"",
        "'); DROP TABLE users;--",
        "Zoë 🦊🐻",
        "ABCDEFGHIJKLMNOPQRST",
        "  spaced out  ",
        "ann",
        "Ann",
        "ANN",
        "%_*?\\",
    };
    // Avatars alternate by index so that mixed-up names show: "ann" at 5 gets fox.png, "Ann" at 6
    // owl.png and "ANN" at 7 fox.png. A lookup that ignored case would return the wrong avatar for
    // at least one of them.
    for (std::size_t index = 0; index < names.size(); ++index)
        User learner(home_save_file(), names[index], false, index % 2 ? "fox.png" : "owl.png");
    SaveData data = reload();
    EXPECT_EQ(data.user_names(), names);
    EXPECT_EQ(data.last_user, names.back());
    for (std::size_t index = 0; index < names.size(); ++index)
        EXPECT_EQ(data.find_user(names[index])->avatar, index % 2 ? "fox.png" : "owl.png");
}

namespace {
// Runs `body` in a child process without write access to `folder`, and returns the child's exit
// status: as an ordinary user the folder is made read-only; as root (which ignores that) the
// child also gives up root.
int exit_status_without_write_access(const fs::path& folder, const std::function<int()>& body)
{
    // Closed before the fork so that the child opens the file itself under the reduced rights,
    // instead of inheriting a handle that was opened with write access.
    home_save_file()->close();
    fs::permissions(folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    if (child == 0) {
        // Status 100 means that root could not be given up, which keeps a setup problem apart from
        // the results of the body.
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(100);
        try {
            // _exit ends the child at once, without returning into the test runner or running the
            // parent's exit handlers. The line after the handlers is therefore reached only when
            // the body threw, and reports 101.
            _exit(body());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        } catch (...) { }
        _exit(101);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    // A child killed by a signal gives 128 plus the signal number, for example 137 for signal 9,
    // so a crash cannot pass for the success status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether `save` fails with SaveFileError without write access to `folder`.
bool fails_in_read_only_folder(const fs::path& folder, const std::function<void()>& save)
{
    // Status 0 stands for the expected SaveFileError alone. A save that goes through gives 1 and
    // another exception 101, and both make this return false.
    return exit_status_without_write_access(folder,
                                            [&] {
                                                try {
                                                    save();
                                                } catch (const SaveFileError&) {
                                                    return 0;
                                                }
                                                return 1;
                                            })
        == 0;
}

// The child that gives up root must still read the word lists, wherever the checkout lies.
void use_word_lists_anyone_can_read(const fs::path& home)
{
    const fs::path resources = home / "resources";
    fs::copy(QUILLBY_FIXTURES_DIR "/word_lists", resources, fs::copy_options::recursive);
    // The home folder itself must be open to others for reading and searching, or the child could
    // not get through it to the copied lists. Writing stays with the owner.
    fs::permissions(home,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                        | fs::perms::others_read | fs::perms::others_exec);
    locations::set_resource_base(resources);
}

} // namespace

TEST_F(SaveFileTest, ASaveThatCannotBeWrittenReportsItAndChangesNothing)
{
    use_word_lists_anyone_can_read(home.path());
    const fs::path path = get_savefile_path();
    EXPECT_TRUE(fails_in_read_only_folder(path.parent_path(),
                                          [] { User(home_save_file(), "Ann", false, "fox.png"); }));
    EXPECT_FALSE(fs::exists(path));

    User ann(home_save_file(), "Ann", false, "fox.png");
    // Closing writes the write-ahead log back into the file, so the bytes read next are the
    // complete state to compare with.
    home_save_file()->close();
    const std::string bytes = read_bytes(path);
    // The child changes its own copy of ann; in the parent her volume is still the one she was
    // created with.
    EXPECT_TRUE(fails_in_read_only_folder(path.parent_path(), [&ann] { ann.set_volume(1.0); }));
    EXPECT_EQ(read_bytes(path), bytes);

    {
        // Stands in for a full disk: writes that would take a file past the limit fail until the
        // block ends. Ann's changes are made inside it, so they stay in memory while the file
        // keeps the old record.
        FileSizeLimit full_disk(1024);
        EXPECT_THROW(User(home_save_file(), "Bob", false, "fox.png"), SaveFileError);
        ann.dictionaries->add_word_to_vocab_manually("Apple", {});
        ann.dictionaries->high_priority_words.data.find("Colour")->set_spelling("AmE");
        EXPECT_THROW(ann.set_volume(0.1), SaveFileError);
    }
    SaveData data = reload();
    EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Ann"}));
    // Still the starting volume: neither the 1.0 tried in the child nor the 0.1 refused here
    // reached the file.
    EXPECT_EQ(data.find_user("Ann")->volume, 0.5);
    EXPECT_TRUE(data.find_user("Ann")->dictionaries->vocabulary.empty());

    // The failed save is not forgotten: the next one writes it.
    ann.save_progress();
    expect_same_record(ann, *reload().find_user("Ann"));
}

TEST_F(SaveFileTest, AMissingOrBrokenWordListCreatesNoLearner)
{
    const fs::path path = get_savefile_path();
    const fs::path assets = home.path() / "assets";
    fs::create_directories(assets / "avatars");
    // One list is present and the other missing, so the error has to name the file that is really
    // absent.
    fs::copy_file(QUILLBY_FIXTURES_DIR "/word_lists/assets/high_priority_words",
                  assets / "high_priority_words");
    locations::set_resource_base(home.path());

    // Caught by hand rather than with EXPECT_THROW because the error's path and message are
    // checked as well.
    try {
        User(home_save_file(), "Ann", false, "fox.png");
        ADD_FAILURE() << "no error";
    } catch (const WordListError& error) {
        EXPECT_EQ(error.path, assets / "low_priority_words");
        EXPECT_NE(std::string(error.what()).find(error.path.string()), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path));

    // The JSON breaks off after a key, so the list exists but cannot be parsed. As with the
    // missing list, not even an empty save file may be left behind.
    write_bytes(assets / "low_priority_words", R"({"version": 1, "data": {"Apple": )");
    EXPECT_THROW(User(home_save_file(), "Ann", false, "fox.png"), WordListError);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SaveFileTest, PuttingBackTheLearnerInUseReplacesItsFreshCopyOrAddsIt)
{
    User(home_save_file(), "Ann", false, "fox.png");
    auto bob = std::make_shared<User>(home_save_file(), "Bob", false, "fox.png");
    User(home_save_file(), "Cid", false, "fox.png");

    SaveData fresh = reload();
    fresh.put_back(bob);
    // Compares pointers, not contents: changes made later to the object in use must show in this
    // SaveData. Bob also keeps his place between Ann and Cid.
    EXPECT_EQ(fresh.find_user("Bob"), bob) << "the object in use, not the copy read back";
    EXPECT_EQ(fresh.user_names(), (std::vector<std::string> {"Ann", "Bob", "Cid"}));

    // Read before Dee was saved, as after a save of Dee that failed.
    auto dee = std::make_shared<User>(home_save_file(), "Dee", false, "fox.png");
    fresh.put_back(dee);
    EXPECT_EQ(fresh.user_names(), (std::vector<std::string> {"Ann", "Bob", "Cid", "Dee"}));
    EXPECT_EQ(fresh.find_user("Dee"), dee);
}

TEST_F(SaveFileTest, OnAReadOnlyMediumTheLearnersLoadAndEverySaveIsRefused)
{
    use_word_lists_anyone_can_read(home.path());
    const fs::path path = get_savefile_path();
    // SQLite keeps its write-ahead log and the shared index of that log beside the database under
    // these two suffixes.
    const fs::path log = path.string() + "-wal";
    const fs::path index = path.string() + "-shm";
    const std::pair<const char*, std::function<void()>> media[] = {
        {"a file closed as the program ends",
         [&] {
             copy_first_release_file(path);
             reload();
         }},
        {"a file with its write-ahead log, as a crash leaves it",
         [&] {
             copy_first_release_file(path);
             // The new volume is still in the log while the file is open. All three files are
             // copied in that state and written back after close(), which would otherwise have
             // folded the log into the main file.
             reload().find_user("Ann")->set_volume(0.25);
             const std::string file = read_bytes(path);
             const std::string log_bytes = read_bytes(log);
             const std::string index_bytes = read_bytes(index);
             home_save_file()->close();
             write_bytes(path, file);
             write_bytes(log, log_bytes);
             write_bytes(index, index_bytes);
         }},
        {"a file of the first release", [&] { copy_first_release_file(path); }},
    };
    for (const auto& [name, make] : media) {
        SCOPED_TRACE(name);
        home_save_file()->close();
        // Clears leftovers of the previous case, since an old log must not be paired with the next
        // file.
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            fs::remove(entry.path());
        make();
        home_save_file()->close();
        const std::string bytes = read_bytes(path);
        // The child reports through its exit status: 0 when everything held, and 1 to 6 for the
        // check that failed. The learners must load, with four words in Ann's vocabulary, and both
        // a change and a new learner must be refused.
        const int status = exit_status_without_write_access(path.parent_path(), [] {
            std::optional<SaveData> data = load_save(*home_save_file());
            if (!data || data->user_names() != std::vector<std::string> {"Ann", "Bob"})
                return 1;
            User& ann = *data->find_user("Ann");
            if (ann.dictionaries->vocabulary.size() != 4)
                return 2;
            try {
                ann.set_volume(1.0);
                return 3;
            } catch (const DamagedSaveFileError&) {
                return 4;
            } catch (const SaveFileError&) { }
            try {
                User(home_save_file(), "Cid", false, "fox.png");
                return 5;
            } catch (const DamagedSaveFileError&) {
                return 6;
            } catch (const SaveFileError&) { }
            return 0;
        });
        EXPECT_EQ(status, 0);
        // Loading and the refused saves must leave the main file byte for byte as it was, even
        // where the file is of the old schema and its conversion cannot be stored.
        EXPECT_EQ(read_bytes(path), bytes);
    }
}

TEST_F(SaveFileTest, ANewLearnerUnderANameTheFileHoldsIsRefused)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    // Gives the stored Ann a word that a fresh record would lack, so replacing her by the second
    // Ann could not go unnoticed.
    ann.dictionaries->add_word_to_vocab_manually("Quokka", {});
    ann.save_progress();
    EXPECT_THROW(User(home_save_file(), "Ann", true, "owl.png"), SaveFileError);
    SaveData data = reload();
    EXPECT_EQ(data.user_names(), (std::vector<std::string> {"Ann"}));
    expect_same_record(ann, *data.find_user("Ann"));
}
