/*
 * Drives the start of the program from different states of the save file and checks which page
 * comes up, or which error is told. Successful starts go through the fixture's start_window, after
 * a test has created learners, closed the save file and, where needed, altered it on disk. Failing
 * starts construct a second window directly, because its constructor throws; their error texts are
 * collected in a vector owned by the test.
 */
#include "core/config.h"
#include "core/constants.h"
#include "core/save_file_error.h"
#include "core/sqlite_connection.h"
#include "core/strings.h"
#include "core/word_list_error.h"
#include "gui/qt_text.h"
#include "support/log_capture.h"
#include "user_screens.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <algorithm>
#include <fstream>
#include <map>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

using FirstPageTest = UserScreensTest;

// Every file of the folder with its bytes.
std::map<std::string, std::string> folder_contents(const fs::path& folder)
{
    // Keyed by file name, so comparing two of these maps finds changed bytes as well as a file
    // added or removed. Subfolders are not descended into.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()]
            = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

// Dialogs that outlive the window, which a failed start takes down with it.
struct OutlivingDialogs : Dialogs
{
    explicit OutlivingDialogs(std::vector<QString>& errors)
        : errors(errors)
    { }
    void inform(const QString&, const QString&) override { }
    void show_error(const QString& text) override { errors.push_back(text); }
    // Questions get the declining reply: no, Cancel, or no file chosen. A failing start therefore
    // never goes on because of an answer given here.
    bool ask_yes_no(const QString&, const QString&) override { return false; }
    Answer ask_yes_no_cancel(const QString&, const QString&, QuestionLook) override
    {
        return Answer::Cancel;
    }
    std::optional<QString> choose_file_to_open(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> choose_file_to_save(const QString&, const QString&,
                                               const QString&) override
    {
        return std::nullopt;
    }
    // A reference to the test's own vector, so the texts can still be read after the window and
    // these dialogs are gone. The vector must outlive both.
    std::vector<QString>& errors;
};

} // namespace

TEST_F(FirstPageTest, WithoutASaveFileTheWelcomePageIsOnTopWithItsRegistrationPageBeneath)
{
    start_window();
    auto* welcome = top_page<WelcomePage>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(find<QLabel>(*welcome, "title")->text(), "Welcome to the Quillby!");
    EXPECT_EQ(find<QAbstractButton>(*welcome, "cta_button")->text(), "Start Learning");
    EXPECT_EQ(find<WelcomeBlock>(*welcome, "welcome_block")->size(), QSize(700, 350));
    // Looked up before the click. The comparison with top() afterwards shows that the button
    // uncovers this very page instead of building another.
    auto* registration = find<UserRegistrationPage>(window->pages(), "user_registration_page");
    EXPECT_FALSE(fs::exists(get_savefile_path())) << "nothing is saved before a learner exists";
    click(find<QAbstractButton>(*welcome, "cta_button"));
    EXPECT_EQ(top(), registration);
}

TEST_F(FirstPageTest, AReturningStartShowsTheMainPageOfTheLastUserWithItsOwnProfile)
{
    // Bob is made last, so he is the one the start is expected to pick, although Ann comes first
    // in the file.
    make_learner("Ann");
    make_learner("Bob");
    home_save_file()->close();
    // Begins after both learners are made, so the messages counted below come from the start
    // alone.
    LogCapture log;
    start_window();

    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(in_use()->name, "Bob");
    expect_identity();
    EXPECT_EQ(learners().saved().user_names(), (std::vector<std::string> {"Ann", "Bob"}));
    const std::vector<std::string> messages = log.messages();
    // Counted rather than merely searched for: a second match would mean that Bob's session was
    // created twice during one start.
    const auto creating
        = std::count(messages.begin(), messages.end(), "Creating session for user: Bob");
    EXPECT_EQ(creating, 1);

    const WelcomeBlock& block = *find<WelcomeBlock>(*main, "welcome_block");
    // The title label holds rich text; reducing it to plain text lets the prefix and the closing
    // emoji be compared without markup.
    const QString title
        = QTextDocumentFragment::fromHtml(find<QLabel>(block, "title")->text()).toPlainText();
    EXPECT_TRUE(title.startsWith("Welcome back! ")) << title.toStdString();
    EXPECT_TRUE(std::any_of(strings::GREETING_EMOJI.begin(), strings::GREETING_EMOJI.end(),
                            [&](std::string_view emoji) { return title.endsWith(qt_text(emoji)); }))
        << "one of the nine emoji: " << title.toStdString();
    EXPECT_EQ(find<QLabel>(block, "username")->text(), "Bob");
    EXPECT_EQ(find<QLabel>(block, "avatar_label")->pixmap().size(), QSize(100, 100));
    // The tip may be any entry of the list, so the check asks for membership and not for a certain
    // text.
    const QString tip = find<PictureLabel>(block, "tip")->text();
    EXPECT_TRUE(std::any_of(strings::SPELLING_TIPS.begin(), strings::SPELLING_TIPS.end(),
                            [&](std::string_view listed) { return tip == qt_text(listed); }));
    EXPECT_EQ(find<QAbstractButton>(block, "cta_button")->text(), "Continue Learning");
    EXPECT_EQ(find<QAbstractButton>(*main, "change_user_btn")->text(), "Change user");
    EXPECT_EQ(find<QAbstractButton>(*main, "user_profile_btn")->text(), "Go to my profile");

    click(find<QAbstractButton>(block, "cta_button"));
    auto* practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    // Same pointer as before the practice page was opened: going back returns to the existing main
    // page.
    EXPECT_EQ(top(), main);
}

TEST_F(FirstPageTest, ALastUserWithoutARecordFallsBackToTheFirstLearnerAndNoLearnerToWelcome)
{
    make_learner("Ann");
    make_learner("Bob");
    home_save_file()->close();
    {
        // Only a damaged or foreign file names a learner it does not hold.
        SqliteConnection file(get_savefile_path(), SQLITE_OPEN_READWRITE);
        // Afterwards last_user matches neither Ann nor Bob. The enclosing braces end this
        // connection before start_window opens the file.
        file.statement("UPDATE save_file SET value = ?1 WHERE key = 'last_user'")
            .bind(1, std::string_view("Nobody"))
            .step();
    }
    start_window();
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(in_use()->name, "Ann") << "the first learner in file order";
    expect_identity();

    home_save_file()->close();
    {
        SqliteConnection file(get_savefile_path(), SQLITE_OPEN_READWRITE);
        // These statements leave the save_file table alone, so a last_user value can remain while
        // there is no learner left to match it.
        file.execute("DELETE FROM words");
        file.execute("DELETE FROM users");
    }
    start_window();
    EXPECT_NE(top_page<WelcomePage>(), nullptr) << "a file without learners";
}

TEST_F(FirstPageTest, AfterAnUpgradeTheMainPageIsBuiltFromTheFileReadAgain)
{
    // The order of the next three calls matters: Ann has to be created while the list has version
    // 0 and holds Apple. Only then is the newer list with Pear written, so that the start finds
    // her record behind the list.
    write_word_list(constants::HIGH_PRIORITY_WORDS, {{"Apple", nlohmann::ordered_json::object()}},
                    0);
    make_learner("Ann");
    write_word_list(constants::HIGH_PRIORITY_WORDS, {{"Pear", nlohmann::ordered_json::object()}},
                    config::HIGH_PRIORITY_DICT_VERSION);
    home_save_file()->close();
    start_window();
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(in_use()->dictionaries.summary().high_priority_version,
              config::HIGH_PRIORITY_DICT_VERSION);
    // The version number alone could be raised without new words; finding Pear shows that the
    // content was taken over too.
    EXPECT_TRUE(in_use()->dictionaries->high_priority_words.data.contains("Pear"));
    expect_identity();
}

TEST_F(FirstPageTest, AnUnreadableSaveFileIsNamedLeftUntouchedAndEndsTheStart)
{
    const fs::path path = get_savefile_path();
    // The first sample lacks the SQLite header. The second has the correct 16 bytes, 15 characters
    // and a null, followed by 200 bytes of filler, 216 in all. The explicit length keeps the null,
    // at which a plain literal would be cut off.
    const std::string damaged[] = {"not a save file at all",
                                   std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')};
    for (const std::string& bytes : damaged) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // Taken after the damaged bytes are written and before the start, so a difference later on
        // can only come from the failed start.
        const auto before = folder_contents(path.parent_path());
        window.reset();
        std::vector<QString> errors;
        WindowSeams seams;
        seams.dialogs = std::make_unique<OutlivingDialogs>(errors);
        // The constructor throws, so no window object ever exists; the dialogs moved into it are
        // lost, and only the errors vector remains to be checked.
        EXPECT_THROW(QuillbyApp window_to_fail(std::move(seams)), SaveFileError);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_TRUE(errors[0].contains(QString::fromStdString(path.string())))
            << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains("left untouched"));
        EXPECT_TRUE(errors[0].contains("move it out of the folder"));
        home_save_file()->close();
        // An extra file left behind, such as a SQLite journal, would make the maps differ just as
        // a changed byte would.
        EXPECT_EQ(folder_contents(path.parent_path()), before) << "byte for byte, no file more";
    }
}

TEST_F(FirstPageTest, ARecordTheFileRefusesOnItsFirstReadIsToldAtStartAsARefusedFile)
{
    const std::shared_ptr<User> ann = make_learner("Ann");
    ann->dictionaries->add_word_to_vocab_manually("Quokka", std::nullopt);
    ann->save_progress();
    home_save_file()->close();
    const fs::path path = get_savefile_path();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    // Removes rows through plain SQLite, without the program's own code. The file is still a
    // well-formed database, so unlike in the test above the refusal has to come from reading the
    // record, not from the file format.
    sqlite3_exec(database, "DELETE FROM words WHERE store = 2", nullptr, nullptr, nullptr);
    sqlite3_close(database);

    window.reset();
    std::vector<QString> errors;
    WindowSeams seams;
    seams.dialogs = std::make_unique<OutlivingDialogs>(errors);
    EXPECT_THROW(QuillbyApp window_to_fail(std::move(seams)), SaveFileError);
    ASSERT_EQ(errors.size(), 1U) << "told at start, not at the first word drawn";
    EXPECT_TRUE(errors[0].startsWith("Quillby cannot start, because its save file cannot be read."))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QString::fromStdString(path.string())));
}

TEST_F(FirstPageTest, AFailedUpgradeIsToldAndEndsTheStart)
{
    write_word_list(constants::LOW_PRIORITY_WORDS, {{"Apple", nlohmann::ordered_json::object()}},
                    0);
    make_learner("Ann");
    home_save_file()->close();
    // Ann was created with list version 0, so the start has to upgrade her and needs this file.
    // Its absence is reported as a WordListError, while the save file itself is in order.
    fs::remove(resources / "assets" / "low_priority_words");
    window.reset();
    std::vector<QString> errors;
    WindowSeams seams;
    seams.dialogs = std::make_unique<OutlivingDialogs>(errors);
    EXPECT_THROW(QuillbyApp window_to_fail(std::move(seams)), WordListError);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].contains("low_priority_words")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("left untouched"));
}

TEST_F(FirstPageTest, WithoutAnyAvatarPictureThePagesBuildAndALearnerCanRegister)
{
    // The pictures here are symbolic links, and remove_all deletes links without following them,
    // so the shipped pictures stay. The folder is made again to test an empty folder, not a
    // missing one.
    fs::remove_all(avatars_folder());
    fs::create_directories(avatars_folder());
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(in_use()->avatar, "");
    EXPECT_EQ(saved_names(), std::vector<std::string> {"Ann"});
    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(find<QLabel>(*main, "avatar_label")->pixmap().isNull()) << "a neutral disc";
}
