/*
 * Walks through choosing, registering and renaming learners, with the real pages of the main
 * window. Learners are written to the save file before the window starts, and the helpers then
 * click from page to page, each handing back the page that ends up on top. Every switch goes
 * through the main page, because the change-user page is opened from there. The tests compare
 * three places that must agree: the learner in use, the labels on the pages and the save file read
 * again from disk. The last two tests make saves fail, to show that progress in memory and on disk
 * both survive.
 */
#include "core/session.h"
#include "gui/blocks/profile/statistics_block.h"
#include "gui/blocks/profile/user_block.h"
#include "gui/views/change_user_view.h"
#include "gui/views/edit_profile_view.h"
#include "gui/views/profile_view.h"
#include "support/file_size_limit.h"
#include "user_screens.h"

#include <QComboBox>

namespace {

// Most helpers return a page pointer that may be null when another page is on top, so the tests
// check it with ASSERT_NE before going on.
class ChangeUserTest : public UserScreensTest
{
protected:
    // A returning start with these learners, the last one last saved.
    MainPage* start_with(const std::vector<std::string>& names)
    {
        // The order matters twice: it becomes the order in the file, and the last name made is the
        // one in use after the start.
        for (const std::string& name : names)
            make_learner(name);
        // The file is closed before the window starts, so the start reads what was saved.
        home_save_file()->close();
        start_window();
        return top_page<MainPage>();
    }

    // From the page on top, through its "Back to main", to a new change-user page.
    ChangeUserPage* open_change_user(MainPage& main)
    {
        // The page on top must have a "back_to_main_btn" unless it is the main page itself.
        if (top() != &main)
            click(find<QAbstractButton>(*top(), "back_to_main_btn"));
        EXPECT_EQ(top(), &main);
        click(find<QAbstractButton>(main, "change_user_btn"));
        return top_page<ChangeUserPage>();
    }

    // Chooses the learner on a new change-user page and goes on to practice.
    PracticePage* switch_to(MainPage& main, const QString& name)
    {
        ChangeUserPage* change = open_change_user(main);
        // Passes the null on, so that the caller's ASSERT_NE stops the test before anything is
        // dereferenced.
        if (!change)
            return nullptr;
        choose(find<QComboBox>(*change, "dropdown"), name);
        click(find<QAbstractButton>(*change, "continue_learning_btn"));
        return top_page<PracticePage>();
    }

    // The texts in the order they are listed, so that a comparison checks order and number as well
    // as names.
    static QStringList entries(const QComboBox& dropdown)
    {
        QStringList names;
        for (int index = 0; index < dropdown.count(); ++index)
            names << dropdown.itemText(index);
        return names;
    }

    // The practice page's finish button is the way to the profile.
    ProfilePage* open_profile(PracticePage& practice)
    {
        click(find<QAbstractButton>(practice, "finish_button"));
        return top_page<ProfilePage>();
    }

    // Renames the learner through its profile and the edit page.
    void rename(PracticePage& practice, const QString& new_name)
    {
        ProfilePage* profile = open_profile(practice);
        // ASSERT macros work only in functions returning void, and they end this helper alone, not
        // the test that called it. The callers therefore check the name or the figures afterwards.
        ASSERT_NE(profile, nullptr);
        click(find<QAbstractButton>(*profile, "edit_btn"));
        auto* edit = top_page<EditProfilePage>();
        ASSERT_NE(edit, nullptr);
        // setText replaces the whole field, so the old name need not be deleted first.
        find<EntryField>(*edit, "username_field")->setText(new_name);
        click(find<QAbstractButton>(*edit, "save_btn"));
    }
};

} // namespace

TEST_F(ChangeUserTest, TheListHoldsTheSavedLearnersInFileOrderWithTheLastUserShown)
{
    // Cleo is made first, which puts her ahead of Ann and Bob. The list can then be told apart
    // from an alphabetical one, which would start with Ann.
    make_learner("Cleo");
    MainPage* main = start_with({"Ann", "Bob"});
    ASSERT_NE(main, nullptr);
    ChangeUserPage* change = open_change_user(*main);
    ASSERT_NE(change, nullptr);
    const QComboBox& dropdown = *find<QComboBox>(*change, "dropdown");
    EXPECT_EQ(entries(dropdown), (QStringList {"Cleo", "Ann", "Bob"}));
    EXPECT_EQ(dropdown.currentText(), "Bob") << "the learner in use, who saved last";
    EXPECT_FALSE(dropdown.isEditable());
    // The list has the keyboard focus from the start, so a learner can be chosen without the
    // mouse.
    EXPECT_EQ(QApplication::focusWidget(), &dropdown);

    click(find<QAbstractButton>(*change, "back_btn"));
    EXPECT_EQ(top(), main);
    EXPECT_EQ(in_use()->name, "Bob") << "Back changes nothing";
}

TEST_F(ChangeUserTest, ContinueLearningSwitchesThePagesToTheChosenLearnerWithANewSession)
{
    MainPage* main = start_with({"Ann", "Bob"});
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "cta_button"));
    PracticePage* bobs_practice = top_page<PracticePage>();
    answer(*bobs_practice, true);
    // Holding the old session keeps its address taken, so the later comparison of pointers cannot
    // be fooled by a new session placed where the old one was.
    const std::shared_ptr<Session> old_session = run();
    EXPECT_EQ(old_session->total_attempts(), 1);

    ChangeUserPage* change = open_change_user(*main);
    ASSERT_NE(change, nullptr);
    // Taken before the choice is made, so it holds just the practice pages that exist while the
    // change-user page is open. The page shown next has to be one of them.
    const QList<PracticePage*> built = window->pages().findChildren<PracticePage*>();
    choose(find<QComboBox>(*change, "dropdown"), "Ann");
    click(find<QAbstractButton>(*change, "continue_learning_btn"));
    PracticePage* practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    EXPECT_NE(practice, bobs_practice);
    EXPECT_TRUE(built.contains(practice)) << "the practice page built with the change-user page";
    EXPECT_EQ(in_use()->name, "Ann");
    // Bob's answer belonged to the old session; Ann must start with another one.
    EXPECT_NE(run(), old_session);
    // The main page is still the same object, so its label has to follow the switch.
    EXPECT_EQ(find<QLabel>(*main, "username")->text(), "Ann");
    expect_identity();
    // The last user is checked in memory first and then in a fresh load, since either could be
    // right without the other.
    EXPECT_EQ(learners().saved().last_user, "Ann");
    home_save_file()->close();
    EXPECT_EQ(load_save(*home_save_file())->last_user, "Ann") << "the chosen learner was saved";

    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    EXPECT_EQ(top(), main);
    // The main page must not lead back to Bob's practice page, nor reuse the one that the
    // change-user page opened.
    click(find<QAbstractButton>(*main, "cta_button"));
    PracticePage* next = top_page<PracticePage>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, practice) << "the main page built a new practice page for Ann";
    EXPECT_NE(next, bobs_practice);
    EXPECT_EQ(in_use()->name, "Ann");
}

// Choosing oneself is a full switch. The two answers leave the session figure, which starts again
// at 0, but stay in the overall figure of 2.
TEST_F(ChangeUserTest, ChoosingTheSameLearnerStartsANewSessionSoTheFiguresRestartAtZero)
{
    MainPage* main = start_with({"Ann"});
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "cta_button"));
    PracticePage* practice = top_page<PracticePage>();
    answer(*practice, true);
    answer(*practice, false);

    practice = switch_to(*main, "Ann");
    ASSERT_NE(practice, nullptr);
    ProfilePage* profile = open_profile(*practice);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(figure(*profile, "session_statistics_block", "attempts"), "0");
    EXPECT_EQ(figure(*profile, "overall_statistics_block", "attempts"), "2");
}

// Ann's right answers are followed through each switch: one at the start, a second after the
// return from Bob, a third after Cleo's registration, and all 3 must survive the rename.
TEST_F(ChangeUserTest, FromAToBAndBackToAKeepsAllOfAsProgress)
{
    MainPage* main = start_with({"Bob", "Ann"});
    ASSERT_NE(main, nullptr);
    // Kept to show that coming back to Ann gives the same object, so no answers can be split
    // between two copies.
    const std::shared_ptr<User> ann = in_use();
    click(find<QAbstractButton>(*main, "cta_button"));
    answer(*top_page<PracticePage>(), true);

    PracticePage* practice = switch_to(*main, "Bob");
    ASSERT_NE(practice, nullptr);
    // One wrong answer for Bob, looked for in the file at the very end to show that the learners'
    // figures do not mix.
    answer(*practice, false);
    practice = switch_to(*main, "Ann");
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(in_use(), ann) << "the very profile in use, not a copy";
    answer(*practice, true);
    EXPECT_EQ(ann->attempts_correct, 2);

    // A registration from the change-user page, then back to Ann.
    ChangeUserPage* change = open_change_user(*main);
    ASSERT_NE(change, nullptr);
    click(find<QAbstractButton>(*change, "create_new_user_btn"));
    create_user("Cleo");
    practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    answer(*practice, true);
    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    MainPage* cleos_main = top_page<MainPage>();
    ASSERT_NE(cleos_main, nullptr);
    // Registering leads to another main page, so the later switches start from Cleo's and no
    // longer from `main`.
    EXPECT_NE(cleos_main, main);
    expect_identity();
    practice = switch_to(*cleos_main, "Ann");
    ASSERT_NE(practice, nullptr);
    // Ann's figures are read through in_use() from here on; after a registration the test no
    // longer expects her to be the object held in `ann`.
    EXPECT_EQ(in_use()->attempts_correct, 2) << "Ann as last saved";
    answer(*practice, true);

    // A rename, then a switch away and back.
    rename(*practice, "Annie");
    practice = switch_to(*cleos_main, "Cleo");
    ASSERT_NE(practice, nullptr);
    // Cleo has only the one answer given right after she registered.
    EXPECT_EQ(in_use()->attempts_correct, 1);
    practice = switch_to(*cleos_main, "Annie");
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(in_use()->attempts_correct, 3);
    EXPECT_EQ(in_use()->attempts_incorrect, 0);
    home_save_file()->close();
    EXPECT_EQ(load_save(*home_save_file())->find_user("Annie")->attempts_correct, 3);
    EXPECT_EQ(load_save(*home_save_file())->find_user("Bob")->attempts_incorrect, 1);
}

// Follows a new name and a new avatar from the edit page to the profile, the main page, the
// learners in memory, the file and the list of learners.
TEST_F(ChangeUserTest, ARenameIsShownEverywhereAndTheListHoldsTheNewName)
{
    MainPage* main = start_with({"Bob", "Ann"});
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "cta_button"));
    PracticePage* practice = top_page<PracticePage>();
    ProfilePage* profile = open_profile(*practice);
    ASSERT_NE(profile, nullptr);
    click(find<QAbstractButton>(*profile, "edit_btn"));
    auto* edit = top_page<EditProfilePage>();
    ASSERT_NE(edit, nullptr);
    const auto& block = *find<RegistrationEditBlock>(*edit, "registration_edit_block");
    // The edit page opens filled in with the learner's present name, and Save is enabled before
    // anything is changed.
    EXPECT_EQ(find<EntryField>(block, "username_field")->text(), "Ann");
    EXPECT_EQ(find<AvatarGrid>(block, "canvas")->ringed(), "fox.png")
        << "the ring starts on the learner's avatar";
    // Plain findChild is used because null is the expected result here: the edit page has no
    // strict-spelling switch.
    EXPECT_EQ(block.findChild<QWidget*>("strict_spelling_switch"), nullptr);
    EXPECT_TRUE(find<CTAButton>(*edit, "save_btn")->isEnabled());

    find<EntryField>(*edit, "username_field")->setText("Anna");
    click(find<QAbstractButton>(*edit, "avatar_panda.png"));
    click(find<QAbstractButton>(*edit, "save_btn"));
    // Saving returns to the same profile page that was left, so its label has to be refreshed in
    // place.
    EXPECT_EQ(top(), profile);
    EXPECT_EQ(find<ElidedLabel>(*profile, "username")->text(), "Anna");
    EXPECT_EQ(in_use()->name, "Anna");
    EXPECT_EQ(in_use()->avatar, "panda.png");
    EXPECT_EQ(find<QLabel>(*main, "username")->text(), "Anna");
    // The renamed learner keeps the second place; a rename done as a removal and an addition could
    // move her when she is not last.
    EXPECT_EQ(learners().saved().user_names(), (std::vector<std::string> {"Bob", "Anna"}));
    expect_identity();
    EXPECT_EQ(saved_names(), (std::vector<std::string> {"Bob", "Anna"}));
    // The last user is stored by name, so it has to change along with the learner or it would name
    // nobody in the file.
    EXPECT_EQ(load_save(*home_save_file())->last_user, "Anna");
    EXPECT_EQ(load_save(*home_save_file())->find_user("Anna")->avatar, "panda.png");

    ChangeUserPage* change = open_change_user(*main);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(entries(*find<QComboBox>(*change, "dropdown")), (QStringList {"Bob", "Anna"}));
    EXPECT_EQ(find<QComboBox>(*change, "dropdown")->currentText(), "Anna");
}

TEST_F(ChangeUserTest, ARenameToAnotherLearnersNameIsRefusedAndCancelChangesNothing)
{
    MainPage* main = start_with({"Bob", "Ann"});
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "cta_button"));
    ProfilePage* profile = open_profile(*top_page<PracticePage>());
    ASSERT_NE(profile, nullptr);
    click(find<QAbstractButton>(*profile, "edit_btn"));
    auto* edit = top_page<EditProfilePage>();
    ASSERT_NE(edit, nullptr);

    // A name that belongs to another learner brings one error box, leaves the edit page open and
    // writes nothing.
    find<EntryField>(*edit, "username_field")->setText("Bob");
    click(find<QAbstractButton>(*edit, "save_btn"));
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0], (ScriptedDialogs::Shown {"error", {}, "User Bob already exists"}));
    EXPECT_EQ(top(), edit);
    EXPECT_EQ(in_use()->name, "Ann");
    EXPECT_EQ(saved_names(), (std::vector<std::string> {"Bob", "Ann"}));

    // Three spaces count as no name, so Save goes off.
    find<EntryField>(*edit, "username_field")->setText("   ");
    EXPECT_FALSE(find<CTAButton>(*edit, "save_btn")->isEnabled());
    // Both name and avatar are changed before Cancel, so that each of them is shown to be dropped.
    find<EntryField>(*edit, "username_field")->setText("bob");
    click(find<QAbstractButton>(*edit, "avatar_panda.png"));
    click(find<QAbstractButton>(*edit, "cancel_btn"));
    EXPECT_EQ(top(), profile);
    EXPECT_EQ(in_use()->name, "Ann");
    EXPECT_EQ(in_use()->avatar, "fox.png");

    // Opening the page again must start from the stored learner and not from the edits that were
    // cancelled.
    click(find<QAbstractButton>(*profile, "edit_btn"));
    edit = top_page<EditProfilePage>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(find<EntryField>(*edit, "username_field")->text(), "Ann") << "a new page";
    EXPECT_EQ(find<AvatarGrid>(*edit, "canvas")->ringed(), "fox.png");
    // Only the avatar changes this time. The name check must leave out the learner being edited,
    // otherwise saving Ann as Ann would be refused.
    click(find<QAbstractButton>(*edit, "avatar_panda.png"));
    click(find<QAbstractButton>(*edit, "save_btn"));
    EXPECT_TRUE(dialogs->shown.size() == 1U) << "keeping one's own name is no clash";
    EXPECT_EQ(in_use()->name, "Ann");
    EXPECT_EQ(in_use()->avatar, "panda.png");
    EXPECT_EQ(saved_names(), (std::vector<std::string> {"Bob", "Ann"}));
}

TEST_F(ChangeUserTest, ARenameOrASwitchOnAFullDiskIsToldAndNothingSavedIsLost)
{
    MainPage* main = start_with({"Bob", "Ann"});
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "cta_button"));
    PracticePage* practice = top_page<PracticePage>();
    // This answer is saved before the disk fills up, which gives the file a known figure of 1 for
    // Ann.
    answer(*practice, true);
    {
        // No file can grow while this object lives, so the saves inside the block fail.
        FileSizeLimit full_disk(0);
        rename(*practice, "Anna");
        EXPECT_EQ(dialogs->shown.size(), 1U) << "one box for the run of failed saves";
        EXPECT_NE(top_page<ProfilePage>(), nullptr) << "the action went on to its end";
        EXPECT_EQ(in_use()->name, "Ann") << "the rename did not happen";
        expect_identity();
        // A switch takes effect in memory even when it cannot be saved, whereas the rename above
        // was given up.
        practice = switch_to(*main, "Bob");
        ASSERT_NE(practice, nullptr);
        EXPECT_EQ(in_use()->name, "Bob");
    }
    // Read after the limit is gone: the failed writes must have left the earlier file whole, with
    // the old name and Ann's answer.
    EXPECT_EQ(saved_names(), (std::vector<std::string> {"Bob", "Ann"}));
    EXPECT_EQ(load_save(*home_save_file())->find_user("Ann")->attempts_correct, 1)
        << "nothing saved was lost";
    // Bob's answer is the first save that can succeed again, and it carries the switch to the disk
    // with it.
    answer(*practice, true);
    home_save_file()->close();
    EXPECT_EQ(load_save(*home_save_file())->last_user, "Bob") << "the next save writes the switch";
    practice = switch_to(*main, "Ann");
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(in_use()->attempts_correct, 1);
}

TEST_F(ChangeUserTest, ProgressKeptAfterAFailedSaveSurvivesAnotherLearnersProfileEdit)
{
    MainPage* main = start_with({"Bob", "Ann"});
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "cta_button"));
    PracticePage* practice = top_page<PracticePage>();
    answer(*practice, true);
    {
        // One answer is on the disk by now; the next two exist only in memory. Both saves fail,
        // yet only one box is shown.
        FileSizeLimit full_disk(0);
        answer(*practice, true);
        answer(*practice, false);
    }
    EXPECT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(in_use()->total_attempts(), 3);

    practice = switch_to(*main, "Bob");
    ASSERT_NE(practice, nullptr);
    // Saving Bob under his own name changes nothing about him but still goes through the profile
    // edit, which must not throw away Ann's two unsaved answers.
    rename(*practice, "Bob");
    EXPECT_EQ(in_use()->name, "Bob");

    practice = switch_to(*main, "Ann");
    ASSERT_NE(practice, nullptr);
    ProfilePage* profile = open_profile(*practice);
    ASSERT_NE(profile, nullptr);
    // 1 saved answer and 2 kept in memory make 3, read from the profile after Ann is back.
    EXPECT_EQ(figure(*profile, "overall_statistics_block", "attempts"), "3");
    click(find<QAbstractButton>(*profile, "back_to_learning"));
    // The fourth answer is saved normally, and the file must then hold all four, including the two
    // whose own saves failed.
    answer(*practice, true);
    home_save_file()->close();
    EXPECT_EQ(load_save(*home_save_file())->find_user("Ann")->total_attempts(), 4)
        << "every answer kept";
    // Bob answered nothing, so none of Ann's answers may have been written to him.
    EXPECT_EQ(load_save(*home_save_file())->find_user("Bob")->total_attempts(), 0);
}
