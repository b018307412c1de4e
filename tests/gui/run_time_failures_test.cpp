/*
 * Breaks the program's files under a window that is already running, then checks what the user is
 * told and what is kept. A test brings the window to a page, removes, spoils or limits a file, and
 * goes on through the page's own buttons. The boxes recorded in `dialogs->shown` are then compared
 * with the learner in use and the page on top. The break comes after the start, so what is tested
 * is a change at run time and not a failed start.
 */
#include "gui/views/change_user_view.h"
#include "gui/views/edit_profile_view.h"
#include "support/file_size_limit.h"
#include "user_screens.h"

#include <QComboBox>

namespace fs = std::filesystem;

namespace {

// Files that change or go while the program runs: each failure is told in one box, the action
// stops, and what is saved stays.
class RunTimeFailuresTest : public UserScreensTest
{
protected:
    // A returning start with Ann, then Bob, who saved last.
    MainPage* start_with_ann_and_bob()
    {
        // The order matters: the tests expect Bob, made last, to be the learner in use after the
        // start, and Ann to be the one to switch to.
        make_learner("Ann");
        make_learner("Bob");
        home_save_file()->close();
        start_window();
        return top_page<MainPage>();
    }

    void expect_one_error(const QString& start, const QString& naming)
    {
        // The count covers the whole test so far, so a stray earlier box fails here too. A failed
        // ASSERT leaves this helper but not the calling test; it keeps shown[0] from being read in
        // an empty list.
        ASSERT_EQ(dialogs->shown.size(), 1U);
        EXPECT_EQ(dialogs->shown[0].kind, "error");
        EXPECT_TRUE(dialogs->shown[0].text.startsWith(start))
            << dialogs->shown[0].text.toStdString();
        EXPECT_TRUE(dialogs->shown[0].text.contains(naming))
            << dialogs->shown[0].text.toStdString();
    }
};

TEST_F(RunTimeFailuresTest, ClosingWithProgressNotYetSavedAsksFirst)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    answer(*practice, true);
    click(practice->close_button());
    EXPECT_TRUE(dialogs->shown.empty()) << "everything is saved: no question";
    EXPECT_FALSE(window->isVisible());

    // The accepted close hid the window, so it is shown again to go on with the same practice
    // page.
    window->show();
    {
        // The limit ends with the block: the save after this answer fails, later ones can succeed.
        FileSizeLimit full_disk(0);
        answer(*practice, true);
    }
    ASSERT_EQ(dialogs->shown.size(), 1U) << "the failed save's box";
    // No answer is queued, so the scripted dialogs reply No and the window has to stay.
    click(practice->close_button());
    ASSERT_EQ(dialogs->shown.size(), 2U);
    EXPECT_EQ(dialogs->shown[1],
              (ScriptedDialogs::Shown {"yes_no", "Close Quillby",
                                       "Your latest progress could not be "
                                       "saved. Close anyway?"}));
    EXPECT_TRUE(window->isVisible()) << "No keeps the window";

    // One Yes is queued and the next question uses it up; a further question would get No again.
    dialogs->answers.push_back(Dialogs::Answer::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs->shown.size(), 3U);
    EXPECT_FALSE(window->isVisible()) << "Yes closes it";

    window->show();
    // Closing with Yes saved nothing. This answer's save also writes the progress left over from
    // the failed one, so the close below asks nothing and the count stays at 3.
    answer(*practice, true);
    EXPECT_TRUE(window->close()) << "the next save wrote everything";
    EXPECT_EQ(dialogs->shown.size(), 3U);
}

TEST_F(RunTimeFailuresTest, AWordListGoneBeforeCreateUserIsToldAndNoLearnerIsMade)
{
    start_window();
    click(find<QAbstractButton>(*top_page<WelcomePage>(), "cta_button"));
    fs::remove(resources / "assets" / "low_priority_words");
    create_user("Ann");
    expect_one_error("The new learner could not be created.", "low_priority_words");
    EXPECT_NE(top_page<UserRegistrationPage>(), nullptr) << "the page stays for another try";
    EXPECT_EQ(in_use(), nullptr);
    EXPECT_TRUE(learners().saved().users.empty());
    EXPECT_TRUE(saved_names().empty());
}

TEST_F(RunTimeFailuresTest, ASwitchToALearnerWhoseRecordCannotBeReadIsRefused)
{
    MainPage* main = start_with_ann_and_bob();
    ASSERT_NE(main, nullptr);
    // Held to compare the object itself later: a Bob loaded anew would not be equal.
    const std::shared_ptr<User> bob = in_use();
    click(find<QAbstractButton>(*main, "cta_button"));
    answer(*top_page<PracticePage>(), true);
    home_save_file()->close();
    fs::remove(get_savefile_path());

    click(find<QAbstractButton>(*top(), "back_to_main_btn"));
    click(find<QAbstractButton>(*main, "change_user_btn"));
    auto* change = top_page<ChangeUserPage>();
    ASSERT_NE(change, nullptr);
    choose(find<QComboBox>(*change, "dropdown"), "Ann");
    click(find<QAbstractButton>(*change, "continue_learning_btn"));
    expect_one_error("Quillby cannot switch to Ann", "savefile");
    EXPECT_EQ(top(), change) << "the switch stopped";
    EXPECT_EQ(in_use(), bob) << "the learner in use is kept";
    // The main page lies under the page on top; its label would show a switch that was half done.
    EXPECT_EQ(find<QLabel>(*main, "username")->text(), "Bob");
}

TEST_F(RunTimeFailuresTest, PracticeGoesOnWithoutRandomNounsWhenTheNounListIsGone)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    fs::remove(resources / "nouns" / "nouns.dat");
    // Forty answers against exactly one box: the missing list is told once, not at every round.
    for (int round = 0; round < 40; ++round)
        answer(*practice, true);
    expect_one_error("Random nouns are left out of practice", "nouns");
    EXPECT_EQ(in_use()->total_attempts(), 40) << "every answer was judged";
}

TEST_F(RunTimeFailuresTest, SavingAProfileIntoAFileThatCannotBeReadIsToldAndNothingIsLost)
{
    MainPage* main = start_with_ann_and_bob();
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "user_profile_btn"));
    click(find<QAbstractButton>(*top(), "edit_btn"));
    auto* edit = top_page<EditProfilePage>();
    ASSERT_NE(edit, nullptr);
    home_save_file()->close();
    // The file stays in place with unreadable content, unlike the removed file in the switch test.
    std::ofstream(get_savefile_path(), std::ios::trunc) << "not a save file";
    find<EntryField>(*edit, "username_field")->setText("Robert");
    click(find<QAbstractButton>(*edit, "save_btn"));
    expect_one_error("Your latest progress could not be saved.", "savefile");
    EXPECT_EQ(in_use()->name, "Bob") << "the rename did not happen";
    // Unlike a refused switch, a failed profile save still leaves the edit page.
    EXPECT_EQ(top()->objectName(), "profile_page") << "the action went on to its end";
}

} // namespace
