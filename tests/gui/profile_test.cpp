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
    static QStringList figures(const StatisticsBlock& block)
    {
        return {block.attempts->text(), block.correctly->text(), block.learned_words->text(),
                block.to_learn->text(), block.incorrectly->text()};
    }

    static QStringList captions(const StatisticsBlock& block)
    {
        return {block.attempts_label->text(), block.correctly_label->text(),
                block.learned_words_label->text(), block.to_learn_label->text(),
                block.incorrectly_label->text()};
    }
};

} // namespace

TEST_F(ProfileTest, AfterThreeRightAndTwoWrongAnswersBothBlocksShowThem)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* fresh = top_page<ProfilePage>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(figures(*fresh->overall_statistics_block), QStringList(5, "0"));
    EXPECT_EQ(figures(*fresh->session_statistics_block), QStringList(5, "0"));

    const QPointer<ProfilePage> left = fresh;
    click(find<QAbstractButton>(*fresh, "back_to_learning"));
    settle();
    EXPECT_FALSE(left) << "a profile page left is deleted: nothing leads back to it";
    for (const bool correct : {true, false, true, false, true})
        answer(*practice, correct);
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    const QString vocabulary = QString::number(in_use()->dictionaries->vocabulary.size());
    EXPECT_EQ(figures(*profile->overall_statistics_block),
              (QStringList {"5", "3", "0", vocabulary, "2"}));
    EXPECT_EQ(figures(*profile->session_statistics_block),
              (QStringList {"5", "3", "0", QString::number(run()->new_words), "2"}));

    EXPECT_EQ(captions(*profile->overall_statistics_block),
              (QStringList {"Attempts", "Correctly", "Learned words", "To learn", "Incorrectly"}));
    EXPECT_EQ(captions(*profile->session_statistics_block),
              (QStringList {"Attempts", "Correctly", "Learned words", "New words", "Incorrectly"}));
    EXPECT_EQ(profile->overall_statistics_block->header->text(), "Overall Statistics");
    EXPECT_EQ(profile->session_statistics_block->header->text(), "Session Statistics");
    const StatisticsBlock& overall = *profile->overall_statistics_block;
    EXPECT_EQ(overall.learned_words->font().pixelSize(), 30);
    EXPECT_EQ(overall.learned_words->palette().color(QPalette::WindowText), palette::GREEN);
    EXPECT_EQ(overall.attempts->font().pixelSize(), 26);
    EXPECT_EQ(overall.green_line->colour(), palette::GREEN);
    EXPECT_EQ(overall.blue_line->size(), QSize(80, 7));
    EXPECT_EQ(overall.attempts->accessibleName(), "Attempts: 5");
    EXPECT_EQ(overall.attempts_tooltip->text(), "Overall number of times\nyou've spelled words");
    EXPECT_EQ(profile->session_statistics_block->attempts_tooltip->text(),
              overall.attempts_tooltip->text());
    EXPECT_EQ(profile->session_statistics_block->learned_words_tooltip->text(),
              "The number of words that you've\nlearned during this learning session");
    EXPECT_EQ(profile->title_text->text(), "My profile");
    EXPECT_TRUE(find<QAbstractButton>(*profile, "show_vocab_btn")->isEnabled());
    EXPECT_EQ(profile->user_block->username->text(), "Ann");
    EXPECT_LE(profile->geometry().width(), 800);
    EXPECT_LE(profile->user_block->width() + profile->overall_statistics_block->width(), 800);
}

TEST_F(ProfileTest, TheStrictSwitchActsOnThePracticePageAtOnce)
{
    PracticePage* practice = register_first_learner("Ann");
    ASSERT_NE(practice, nullptr);
    QuillbyBlock& trainer = *find<QuillbyBlock>(*practice, "quillby_block");
    click(find<QAbstractButton>(trainer, "play_word_btn"));
    ASSERT_TRUE(trainer.word_dict.has_value());
    trainer.word_dict->entry->set_spelling("AmE");
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    UserBlock& block = *profile->user_block;
    EXPECT_FALSE(find<QAbstractButton>(block, "strict_spelling_switch")->isChecked());

    click(find<QAbstractButton>(block, "strict_spelling_switch"));
    EXPECT_TRUE(in_use()->strict_spelling);
    EXPECT_EQ(find<PictureLabel>(trainer, "spelling_hint")->text(), "American spelling");
    home_save_file()->close();
    EXPECT_TRUE(load_save(*home_save_file())->find_user("Ann")->strict_spelling)
        << "stored at once";

    click(find<QAbstractButton>(block, "strict_spelling_switch"));
    EXPECT_TRUE(find<PictureLabel>(trainer, "spelling_hint")->text().isEmpty());
    EXPECT_TRUE(find<PictureLabel>(trainer, "spelling_hint")->picture().isNull());
    EXPECT_FALSE(in_use()->strict_spelling);

    trainer.word_dict->entry->remove_spelling();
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
    ASSERT_TRUE(trainer.word_dict.has_value());
    click(find<QAbstractButton>(*practice, "finish_button"));
    ProfilePage* profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    click(find<QAbstractButton>(*profile, "back_to_learning"));
    EXPECT_EQ(top(), practice);
    EXPECT_FALSE(trainer.word_dict.has_value()) << "the next play draws anew";
    EXPECT_TRUE(trainer.is_play_btn_on);

    click(find<QAbstractButton>(*practice, "finish_button"));
    profile = top_page<ProfilePage>();
    ASSERT_NE(profile, nullptr);
    click(find<QAbstractButton>(*profile, "back_to_main_btn"));
    auto* main = top_page<MainPage>();
    ASSERT_NE(main, nullptr);

    click(find<QAbstractButton>(*main, "user_profile_btn"));
    ProfilePage* from_main = top_page<ProfilePage>();
    ASSERT_NE(from_main, nullptr);
    EXPECT_EQ(from_main->main_page, main);
    ASSERT_TRUE(from_main->previous_page);
    EXPECT_NE(from_main->previous_page, practice) << "a practice page of its own";
    const QPointer<PracticePage> own_practice = from_main->previous_page;
    click(find<QAbstractButton>(*from_main, "back_to_learning"));
    EXPECT_EQ(top(), own_practice);
}
