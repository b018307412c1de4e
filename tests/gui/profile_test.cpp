/*
 * Drives the profile page through the real window: a learner is registered, answers words on the
 * practice page, and "finish_button" opens the profile. The tests then read the page's widgets by
 * object name and compare them with the learner in use, the running session and the save file. A
 * practice page taken at the start is used again after the profile has covered it, so these tests
 * also rely on that page staying alive underneath.
 */
#include "core/session.h"
#include "gui/blocks/profile/statistics_block.h"
#include "gui/blocks/profile/user_block.h"
#include "gui/elements/custom_tool_tip.h"
#include "gui/palette.h"
#include "gui/views/profile_view.h"
#include "user_screens.h"

namespace {

class ProfileTest : public UserScreensTest
{
protected:
    // The five figures of the page's statistics block of that name, or with a suffix their
    // captions ("_label").
    static QStringList figures(const QWidget& page, const char* block, const QString& suffix = {})
    {
        const auto* statistics = find<StatisticsBlock>(page, block);
        QStringList texts;
        // The order of these names fixes the order of every expected list below: attempts,
        // correct, learned, to learn, incorrect. With the suffix "_label" the first lookup becomes
        // "attempts_label".
        for (const QString name :
             {"attempts", "correctly", "learned_words", "to_learn", "incorrectly"})
            texts << find<QLabel>(*statistics, name + suffix)->text();
        return texts;
    }
};

} // namespace

TEST_F(ProfileTest, AfterThreeRightAndTwoWrongAnswersBothBlocksShowThem)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    // Finishing before any answer gives the starting state, in which all five figures of both
    // blocks are "0".
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* fresh = top_page<ProfilePage>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(figures(*fresh, "overall_statistics_block"), QStringList(5, "0"));
    EXPECT_EQ(figures(*fresh, "session_statistics_block"), QStringList(5, "0"));

    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    const QPointer<ProfilePage> left = fresh;
    click(find<QAbstractButton>(*fresh, "back_to_learning"));
    settle();
    EXPECT_FALSE(left) << "a profile page left is deleted: nothing leads back to it";
    // Three right and two wrong answers make 5 attempts, 3 correct and 2 incorrect, the numbers
    // expected in both blocks.
    for (const bool correct : {true, false, true, false, true})
        answer(*practice, correct);
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    // Read after the answers, because the vocabulary was still empty on the fresh page. None of
    // its words is learned yet, so its whole size is expected as the overall "to_learn" figure.
    const QString vocabulary = QString::number(in_use()->dictionaries->vocabulary.size());
    EXPECT_EQ(figures(*profile, "overall_statistics_block"),
              (QStringList {"5", "3", "0", vocabulary, "2"}));
    // In the session block the label named "to_learn" holds the session's count of new words, not
    // the vocabulary size; its caption, checked below, is "New words".
    EXPECT_EQ(figures(*profile, "session_statistics_block"),
              (QStringList {"5", "3", "0", QString::number(run()->new_words), "2"}));

    EXPECT_EQ(figures(*profile, "overall_statistics_block", "_label"),
              (QStringList {"Attempts", "Correctly", "Learned words", "To learn", "Incorrectly"}));
    EXPECT_EQ(figures(*profile, "session_statistics_block", "_label"),
              (QStringList {"Attempts", "Correctly", "Learned words", "New words", "Incorrectly"}));
    const auto& overall = *find<StatisticsBlock>(*profile, "overall_statistics_block");
    const auto& session = *find<StatisticsBlock>(*profile, "session_statistics_block");
    EXPECT_EQ(find<QLabel>(overall, "header")->text(), "Overall Statistics");
    EXPECT_EQ(find<QLabel>(session, "header")->text(), "Session Statistics");
    const QLabel& learned_words = *find<QLabel>(overall, "learned_words");
    EXPECT_EQ(learned_words.font().pixelSize(), 30);
    EXPECT_EQ(learned_words.palette().color(QPalette::WindowText), palette::GREEN);
    const QLabel& attempts = *find<QLabel>(overall, "attempts");
    EXPECT_EQ(attempts.font().pixelSize(), 26);
    EXPECT_EQ(find<ThickLine>(overall, "learned_words_bar")->colour(), palette::GREEN);
    EXPECT_EQ(find<ThickLine>(overall, "attempts_bar")->size(), QSize(80, 7));
    EXPECT_EQ(attempts.accessibleName(), "Attempts: 5");
    // Kept in a variable because the session block must show the very same attempts tip, while its
    // tip for learned words speaks of this session.
    const QString attempts_tip = find<CustomToolTip>(overall, "attempts_tooltip")->text();
    EXPECT_EQ(attempts_tip, "Overall number of times\nyou've spelled words");
    EXPECT_EQ(find<CustomToolTip>(session, "attempts_tooltip")->text(), attempts_tip);
    EXPECT_EQ(find<CustomToolTip>(session, "learned_words_tooltip")->text(),
              "The number of words that you've\nlearned during this learning session");
    EXPECT_EQ(find<QLabel>(*profile, "title_text")->text(), "My profile");
    EXPECT_TRUE(find<QAbstractButton>(*profile, "show_vocab_btn")->isEnabled());
    EXPECT_EQ(find<ElidedLabel>(*profile, "username")->text(), "Ann");
    EXPECT_LE(profile->geometry().width(), 800);
    // The user block and a statistics block must fit into 800 pixels together, not just each by
    // itself.
    EXPECT_LE(find<UserBlock>(*profile, "user_block")->width() + overall.width(), 800);
}

TEST_F(ProfileTest, TheStrictSwitchActsOnThePracticePageAtOnce)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    // This block belongs to the practice page, yet it is inspected while the profile page is on
    // top: the switch has to reach it there, without a return to practice.
    QuillbyBlock& trainer = *find<QuillbyBlock>(*practice, "quillby_block");
    // A word has to be played first, since word_asked() holds a value only once one has been
    // drawn.
    click(find<QAbstractButton>(trainer, "play_word_btn"));
    ASSERT_TRUE(trainer.word_asked().has_value());
    // The word drawn may have no spelling variant, so one is set here to give the hint something
    // to show.
    trainer.word_asked()->entry->set_spelling("AmE");
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    UserBlock& block = *find<UserBlock>(*profile, "user_block");
    EXPECT_FALSE(find<QAbstractButton>(block, "strict_spelling_switch")->isChecked());

    click(find<QAbstractButton>(block, "strict_spelling_switch"));
    EXPECT_TRUE(in_use()->strict_spelling);
    EXPECT_EQ(find<PictureLabel>(trainer, "spelling_hint")->text(), "American spelling");
    home_save_file()->close();
    // Looking Ann up in the loaded save checks the stored copy, apart from the learner object in
    // memory checked above.
    EXPECT_TRUE(load_save(*home_save_file())->find_user("Ann")->strict_spelling)
        << "stored at once";

    // Switching off must clear both the text and the picture of the hint, though the word still
    // has its variant.
    click(find<QAbstractButton>(block, "strict_spelling_switch"));
    EXPECT_TRUE(find<PictureLabel>(trainer, "spelling_hint")->text().isEmpty());
    EXPECT_TRUE(find<PictureLabel>(trainer, "spelling_hint")->picture().isNull());
    EXPECT_FALSE(in_use()->strict_spelling);

    // The switch is off at this point, so the next click turns it on again; with the variant
    // removed the hint must stay empty even in strict mode.
    trainer.word_asked()->entry->remove_spelling();
    click(find<QAbstractButton>(block, "strict_spelling_switch"));
    EXPECT_TRUE(find<PictureLabel>(trainer, "spelling_hint")->text().isEmpty())
        << "a word without a variant";
}

TEST_F(ProfileTest, BackToLearningGivesThePracticePageAFreshStartAndBackToMainTheMainPage)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    QuillbyBlock& trainer = *find<QuillbyBlock>(*practice, "quillby_block");
    click(find<QAbstractButton>(*practice, "play_word_btn"));
    ASSERT_TRUE(trainer.word_asked().has_value());
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    click(find<QAbstractButton>(*profile, "back_to_learning"));
    EXPECT_EQ(top(), practice);
    EXPECT_FALSE(trainer.word_asked().has_value()) << "the next play draws anew";
    // Counting before the click shows that it speaks exactly one word. That word is compared with
    // the one now asked, not with the earlier one, so no difference between the two draws is
    // required.
    const std::size_t said_before = speaker->said.size();
    click(find<QAbstractButton>(*practice, "play_word_btn"));
    ASSERT_EQ(speaker->said.size(), said_before + 1);
    EXPECT_EQ(speaker->said.back().word, trainer.word_asked()->word);

    click(find<QAbstractButton>(*practice, "finish_button"));
    // The pointer is fetched again because leaving the profile page deletes it and each visit
    // builds another.
    profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    click(find<QAbstractButton>(*profile, "back_to_main_btn"));
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);

    click(find<QAbstractButton>(*main, "user_profile_btn"));
    ProfilePage* from_main = top_page<ProfilePage>();
    ASSERT_NE(from_main, nullptr);
    // Opened from the main page, the profile returns to that same main page object, hence the
    // comparison of pointers.
    click(find<QAbstractButton>(*from_main, "back_to_main_btn"));
    EXPECT_EQ(top(), main);
    click(find<QAbstractButton>(*main, "user_profile_btn"));
    from_main = top_page<ProfilePage>();
    ASSERT_NE(from_main, nullptr);
    // Here the profile was reached from the main page, not from practice, so learning opens on a
    // different practice page from the first.
    click(find<QAbstractButton>(*from_main, "back_to_learning"));
    auto* own_practice = top_page<PracticePage>();
    ASSERT_NE(own_practice, nullptr);
    EXPECT_NE(own_practice, practice) << "a practice page of its own";
}
