/*
 * Takes a new learner from the registration form to the practice page and checks what is left
 * behind: the session, the save file, the pages that survive and the identity shown on the main
 * page. The form is filled by mouse, by keyboard alone and through the accessibility interface,
 * and its avatar grid is compared with the pictures in the avatars folder. Other tests cover a
 * name already taken and a save that fails. Where a test needs existing data or a broken picture,
 * it prepares that before the window starts.
 */
#include "gui/elements/strict_spelling_switch.h"
#include "gui/palette.h"
#include "gui/views/change_user_view.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "user_screens.h"

#include <QAccessible>

namespace fs = std::filesystem;

namespace {

class RegistrationTest : public UserScreensTest
{
protected:
    // Works only while no learner is saved, since the window opens on the welcome page just then;
    // with a saved learner it opens on the main page.
    UserRegistrationPage* open_registration()
    {
        start_window();
        click(find<QAbstractButton>(*top_page<WelcomePage>(), "cta_button"));
        return top_page<UserRegistrationPage>();
    }
};

} // namespace

TEST_F(RegistrationTest, AFirstStartGoesThroughRegistrationToPractice)
{
    start_window();
    // QPointers turn null when their page is deleted, which lets the test tell later that the
    // welcome page is gone while the registration page stays.
    QPointer<WelcomePage> welcome = top_page<WelcomePage>();
    ASSERT_TRUE(welcome);
    click(find<QAbstractButton>(*welcome, "cta_button"));
    QPointer<UserRegistrationPage> registration = top_page<UserRegistrationPage>();
    ASSERT_TRUE(registration);
    EXPECT_EQ(find<EntryField>(*registration, "username_field"), QApplication::focusWidget())
        << "the name field holds the focus";
    EXPECT_FALSE(find<CTAButton>(*registration, "save_btn")->isEnabled());

    click(find<QAbstractButton>(*registration, "back_btn"));
    EXPECT_EQ(top(), welcome);
    click(find<QAbstractButton>(*welcome, "cta_button"));
    EXPECT_EQ(top(), registration) << "the same registration page again";

    // The capture starts after the walk back and forth, right before the learner is created, so
    // the single session line counted below belongs to the registration.
    LogCapture log;
    create_user("Ann", "fox.png");
    auto* practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    EXPECT_TRUE(log.contains("User Ann has been created"));
    const std::vector<std::string> messages = log.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Creating session for user: Ann"), 1)
        << "one session, which the main page shares";
    EXPECT_FALSE(welcome) << "the page the registration came from is gone";
    EXPECT_TRUE(registration) << "the registration page stays";
    const std::shared_ptr<User> ann = in_use();
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->name, "Ann");
    EXPECT_EQ(ann->avatar, "fox.png");
    EXPECT_EQ(saved_names(), std::vector<std::string> {"Ann"});
    EXPECT_EQ(load_save(*home_save_file())->last_user, "Ann");

    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    // Comparing shared pointers compares the objects' addresses, so an equal copy of Ann would
    // fail here.
    EXPECT_EQ(in_use(), ann) << "the very learner made, not a copy";
    expect_identity();
    EXPECT_EQ(find<QLabel>(*main, "username")->text(), "Ann");
}

TEST_F(RegistrationTest, TheNameFieldDecidesTheButtonAndKeepsTheNameAsTyped)
{
    UserRegistrationPage* page = open_registration();
    ASSERT_NE(page, nullptr);
    EntryField* field = find<EntryField>(*page, "username_field");
    // A name of blanks or tabs alone counts as empty, while " x " is enough to enable the button;
    // its fill colour must follow the same decision.
    const struct
    {
        QString typed;
        bool enabled;
    } table[] = {{"   ", false}, {" x ", true}, {"", false}, {"\t", false}};
    for (const auto& row : table) {
        field->setText(row.typed);
        EXPECT_EQ(find<CTAButton>(*page, "save_btn")->isEnabled(), row.enabled)
            << row.typed.toStdString();
        EXPECT_EQ(find<CTAButton>(*page, "save_btn")->fill(),
                  row.enabled ? palette::ACCENT : palette::STEEL_GREY);
    }
    field->clear();
    // The keys are typed one by one, 20 times "a" and then "b", so the limit is met as a user
    // would meet it and only the last character is lost.
    QTest::keyClicks(field, QString(20, 'a') + "b");
    EXPECT_EQ(field->text(), QString(20, 'a')) << "the 21st character is refused";

    // Tags and outer blanks in one name: it must be stored as typed, and the main page's label
    // needs the plain text format, because QLabel's default could take the tags for markup.
    field->setText("  <b>Zoë</b> ");
    click(find<QAbstractButton>(*page, "save_btn"));
    auto* practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(in_use()->name, "  <b>Zoë</b> ") << "blanks at the ends stay";
    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(find<QLabel>(*main, "username")->textFormat(), Qt::PlainText);
    EXPECT_EQ(find<QLabel>(*main, "username")->text(), "  <b>Zoë</b> ");
}

TEST_F(RegistrationTest, TheAvatarGridShowsTheLoadablePicturesInListingOrderWithOneRing)
{
    // Written before the window starts, so that the grid comes across a file with a picture's name
    // which cannot be loaded.
    std::ofstream(avatars_folder() / "broken.png") << "not a picture";
    UserRegistrationPage* page = open_registration();
    ASSERT_NE(page, nullptr);
    RegistrationEditBlock& block = *find<RegistrationEditBlock>(*page, "registration_edit_block");
    const AvatarGrid& grid = *find<AvatarGrid>(block, "canvas");
    const auto& avatars = grid.avatars();

    std::vector<std::string> loadable = get_avatars_list();
    std::erase(loadable, "broken.png");
    // The minimum keeps resize() from growing the list with empty names when there are fewer
    // pictures than places.
    loadable.resize(std::min<std::size_t>(loadable.size(), AvatarGrid::PLACES));
    ASSERT_EQ(avatars.size(), loadable.size());
    for (std::size_t index = 0; index < avatars.size(); ++index) {
        const int place = static_cast<int>(index);
        EXPECT_EQ(avatars[index].name, loadable[index]);
        // Four avatars to a row, 60 pixels apart, after a margin of 3. Index 5 is column 1 of row
        // 1 and so sits at (63, 63).
        EXPECT_EQ(avatars[index].position, QPoint(3 + 60 * (place % 4), 3 + 60 * (place / 4)));
        EXPECT_EQ(avatars[index].button->geometry(), QRect(avatars[index].position, QSize(55, 55)));
    }
    // 243 is the margin of 3 plus four steps of 60, in both directions.
    EXPECT_EQ(grid.size(), QSize(243, 243));
    EXPECT_EQ(grid.ringed(), "") << "no avatar is chosen at first";
    EXPECT_FALSE(block.selected_avatar.has_value());
    EXPECT_FALSE(find<QAbstractButton>(block, "strict_spelling_switch")->isChecked());

    click(avatars[0].button);
    click(avatars[2].button);
    EXPECT_EQ(grid.ringed(), avatars[2].name);
    EXPECT_EQ(block.selected_avatar, avatars[2].name);
    // The buttons are checkable, so a second click could uncheck the chosen one; the choice, the
    // ring and the single checked button must all survive it.
    click(avatars[2].button);
    EXPECT_EQ(grid.ringed(), avatars[2].name) << "a second click keeps the choice";
    EXPECT_EQ(std::count_if(avatars.begin(), avatars.end(),
                            [](const auto& avatar) { return avatar.button->isChecked(); }),
              1);
    // This file lies in the avatars folder but got no place in the grid, so choosing it by name
    // has to leave the earlier choice alone.
    block.select_avatar("broken.png");
    EXPECT_EQ(block.selected_avatar, avatars[2].name) << "a name not in the grid changes nothing";

    // The keyboard: the arrows move along the grid, Space chooses.
    avatars[2].button->setFocus();
    // Down adds a row of four and Right adds one: 2, 6, 7. The second key goes to the widget that
    // now has the focus, and the folder needs at least eight loadable pictures for this to work.
    QTest::keyClick(avatars[2].button, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), avatars[7].button);
    QTest::keyClick(avatars[7].button, Qt::Key_Space);
    EXPECT_EQ(block.selected_avatar, avatars[7].name);
}

// A screen reader offers a check box's toggle action, which changes the state without a click:
// it chooses the avatar as a click does, moves the single ring, and the learner is created with it.
TEST_F(RegistrationTest, TheAccessibleToggleActionChoosesTheAvatar)
{
    UserRegistrationPage* page = open_registration();
    ASSERT_NE(page, nullptr);
    RegistrationEditBlock& block = *find<RegistrationEditBlock>(*page, "registration_edit_block");
    const AvatarGrid& grid = *find<AvatarGrid>(block, "canvas");
    const auto& avatars = grid.avatars();
    ASSERT_GE(avatars.size(), 3u);
    // Sends the toggle action straight to the accessibility interface, with no mouse event. A
    // failed ASSERT in here marks the test as failed but leaves only the lambda, so the lines
    // after the call still run.
    const auto toggle = [](QWidget* button) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(avatars[1].button);
    EXPECT_EQ(block.selected_avatar, avatars[1].name);
    toggle(avatars[2].button);
    EXPECT_EQ(block.selected_avatar, avatars[2].name);
    EXPECT_EQ(grid.ringed(), avatars[2].name);
    // Toggling a checked box would normally uncheck it; the grid must end up with this avatar
    // still checked and still the only one.
    toggle(avatars[2].button);
    EXPECT_EQ(block.selected_avatar, avatars[2].name) << "toggling the choice again keeps it";
    EXPECT_TRUE(avatars[2].button->isChecked());
    EXPECT_EQ(std::count_if(avatars.begin(), avatars.end(),
                            [](const auto& avatar) { return avatar.button->isChecked(); }),
              1);

    QTest::keyClicks(find<EntryField>(block, "username_field"), "Ann");
    click(find<QAbstractButton>(*page, "save_btn"));
    ASSERT_NE(in_use(), nullptr);
    EXPECT_EQ(in_use()->avatar, avatars[2].name);
}

TEST_F(RegistrationTest, WithoutAChosenAvatarTheLearnerGetsALoadableOneAtRandom)
{
    std::ofstream(avatars_folder() / "broken.png") << "not a picture";
    // The avatar is picked at random, so a single round could miss the broken picture by luck;
    // five make that less likely.
    for (int round = 0; round < 5; ++round) {
        UserRegistrationPage* page = open_registration();
        ASSERT_NE(page, nullptr);
        find<EntryField>(*page, "username_field")->setText(QString("Learner %1").arg(round));
        click(find<QAbstractButton>(*page, "save_btn"));
        const std::string avatar = in_use()->avatar;
        EXPECT_NE(avatar, "broken.png");
        EXPECT_TRUE(fs::exists(avatars_folder() / avatar)) << avatar;
        // Without this the next round would find a saved learner and start on the main page, where
        // open_registration() cannot work. The file is closed first because some platforms refuse
        // to remove an open one.
        home_save_file()->close();
        fs::remove(get_savefile_path());
    }
}

TEST_F(RegistrationTest, AStrictLearnerIsCreatedWithTheSwitchOn)
{
    UserRegistrationPage* page = open_registration();
    ASSERT_NE(page, nullptr);
    click(find<QAbstractButton>(*page, "strict_spelling_switch"));
    create_user("Ann");
    // The switch must reach both the learner in memory and, as checked next, the copy in the save
    // file.
    EXPECT_TRUE(in_use()->strict_spelling);
    home_save_file()->close();
    EXPECT_TRUE(load_save(*home_save_file())->find_user("Ann")->strict_spelling);
}

TEST_F(RegistrationTest, ANameAlreadySavedIsRefusedExactlyAndTheFormKeepsIt)
{
    // A learner saved before the window starts makes it open on the main page, from which
    // registration is reached through the change-user page.
    make_learner("Ann");
    home_save_file()->close();
    start_window();
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    click(find<QAbstractButton>(*main, "change_user_btn"));
    QPointer<ChangeUserPage> change = top_page<ChangeUserPage>();
    ASSERT_TRUE(change);
    click(find<QAbstractButton>(*change, "create_new_user_btn"));
    auto* registration = top_page<UserRegistrationPage>();
    ASSERT_NE(registration, nullptr);

    create_user("Ann");
    // The refusal shows one error and changes nothing else: the form stays on top with the name
    // still in it, and the save holds a single Ann.
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0], (ScriptedDialogs::Shown {"error", {}, "User Ann already exists"}));
    EXPECT_EQ(top(), registration);
    EXPECT_EQ(find<EntryField>(*registration, "username_field")->text(), "Ann");
    EXPECT_EQ(saved_names(), std::vector<std::string> {"Ann"});

    click(find<QAbstractButton>(*registration, "back_btn"));
    EXPECT_EQ(top(), change) << "Back returns to the change-user page, still whole";
    // Coming from the change-user page, each visit gets a new form, unlike the welcome page, which
    // leads back to the same one.
    click(find<QAbstractButton>(*change, "create_new_user_btn"));
    registration = top_page<UserRegistrationPage>();
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(find<EntryField>(*registration, "username_field")->text().isEmpty())
        << "a new, empty registration page";
    create_user("ann");
    EXPECT_NE(top_page<PracticePage>(), nullptr) << "names that differ in case are two learners";
    EXPECT_EQ(saved_names(), (std::vector<std::string> {"Ann", "ann"}));
    EXPECT_FALSE(change) << "the change-user page is gone";
}

TEST_F(RegistrationTest, ARegistrationWhoseSaveFailsIsToldAndPracticeGoesOn)
{
    UserRegistrationPage* page = open_registration();
    ASSERT_NE(page, nullptr);
    {
        // The limit lasts only to the end of this block. The save made during the registration
        // hits it, and later saves can succeed again.
        FileSizeLimit full_disk(1024);
        create_user("Ann");
    }
    EXPECT_EQ(saved_names(), std::vector<std::string> {}) << "the first save failed";
    // The failure is told once, yet the registration is not undone: practice opens and Ann stays
    // the learner in use.
    ASSERT_EQ(dialogs->shown.size(), 1U);
    EXPECT_EQ(dialogs->shown[0].kind, "error");
    auto* practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    click(find<QAbstractButton>(*practice, "back_to_main_btn"));
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);
    expect_identity();
    click(find<QAbstractButton>(*main, "cta_button"));
    // The practice page from before the visit to the main page is still the one in use. This
    // answer triggers the save that finally writes Ann, together with her first correct attempt.
    answer(*practice, true);
    EXPECT_EQ(saved_names(), std::vector<std::string> {"Ann"}) << "the next save writes it";
    EXPECT_EQ(load_save(*home_save_file())->find_user("Ann")->attempts_correct, 1);
}

TEST_F(RegistrationTest, TheKeyboardAloneRegistersALearner)
{
    UserRegistrationPage* page = open_registration();
    ASSERT_NE(page, nullptr);
    // Each key goes to whatever holds the focus at that moment, so a wrong tab order makes the
    // later steps fail instead of being hidden.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    };
    // Nothing is focused by hand: typing works at once because the name field has the focus when
    // the page opens.
    QTest::keyClicks(QApplication::focusWidget(), "Ann");
    press(Qt::Key_Tab);
    const auto& avatars = find<AvatarGrid>(*page, "canvas")->avatars();
    EXPECT_EQ(QApplication::focusWidget(), avatars.front().button) << "one stop for the grid";
    // Right moves the focus from the first avatar to the second, and Space chooses it, which is
    // why avatars[1] is expected at the end. The next Tab leaves the grid in one step, however
    // many avatars it has.
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(*page, "strict_spelling_switch"));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(*page, "back_btn"));
    press(Qt::Key_Tab);
    // An ASSERT, because Return on any other widget would not register the learner and the checks
    // after it would mean nothing.
    ASSERT_EQ(QApplication::focusWidget(), find<QWidget>(*page, "save_btn"));
    press(Qt::Key_Return);
    auto* practice = top_page<PracticePage>();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(in_use()->name, "Ann");
    EXPECT_EQ(in_use()->avatar, avatars[1].name);
    EXPECT_TRUE(in_use()->strict_spelling);
}
