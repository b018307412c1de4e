#pragma once

#include "core/load_save.h"
#include "core/save_data.h"
#include "core/save_file.h"
#include "core/user.h"
#include "gui/blocks/avatar_button.h"
#include "gui/blocks/avatar_grid.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/registration_edit_block.h"
#include "gui/blocks/welcome_block.h"
#include "gui/elements/elements.h"
#include "gui/page_stack.h"
#include "gui/views/main_view.h"
#include "gui/views/practice_view.h"
#include "gui/views/user_registration_view.h"
#include "gui/views/welcome_view.h"
#include "gui_fixture.h"
#include "platform/locations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <fstream>

// The user screens driven as a learner drives them: buttons clicked on the page on top, names
// typed into the field.
class UserScreensTest : public GuiFixture
{
protected:
    QWidget* top() const { return window->pages().top(); }

    // The page on top as that page type; fails the test when another page is on top.
    template<typename Page>
    Page* top_page() const
    {
        auto* page = qobject_cast<Page*>(top());
        EXPECT_NE(page, nullptr) << "on top: "
                                 << (top() ? top()->objectName().toStdString() : "nothing");
        return page;
    }

    // Chooses that entry of a drop-down list as the keyboard does: from the first entry down.
    static void choose(QComboBox* list, const QString& entry)
    {
        ASSERT_NE(list, nullptr);
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << "no entry " << entry.toStdString();
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), entry);
    }

    // The text of one figure ("attempts", "to_learn", ...) of the page's statistics block of that
    // name.
    static QString figure(const QWidget& page, const char* block, const char* name)
    {
        return find<QLabel>(*find<QWidget>(page, block), name)->text();
    }

    // A click through the fixture, and the page's answer to it settled.
    static void click(QWidget* control)
    {
        GuiFixture::click(control);
        settle();
    }

    // Types a name into the registration page on top and presses "Create user".
    void create_user(const QString& name, const char* avatar = nullptr)
    {
        auto* page = top_page<UserRegistrationPage>();
        ASSERT_NE(page, nullptr);
        QTest::keyClicks(find<EntryField>(*page, "username_field"), name);
        if (avatar)
            click(find<QAbstractButton>(*page, QString("avatar_") + avatar));
        click(find<QAbstractButton>(*page, "save_btn"));
    }

    // From a start without save file, through registration, to the new learner's practice page.
    PracticePage* register_first_learner(const QString& name)
    {
        start_window();
        click(find<QAbstractButton>(*top_page<WelcomePage>(), "cta_button"));
        create_user(name);
        return top_page<PracticePage>();
    }

    // Answers the practice page's word, drawing one first when there is none.
    void answer(PracticePage& page, bool correct)
    {
        QuillbyBlock& trainer = *find<QuillbyBlock>(page, "quillby_block");
        if (!trainer.word_asked())
            click(find<QAbstractButton>(trainer, "play_word_btn"));
        ASSERT_TRUE(trainer.word_asked().has_value());
        const std::string word = trainer.word_asked()->word;
        QTest::keyClicks(find<EntryField>(trainer, "word_entry"),
                         QString::fromStdString(correct ? word : word + "q"));
        QTest::keyClick(find<EntryField>(trainer, "word_entry"), Qt::Key_Return);
        settle();
    }

    // The learners' names as the save file holds them now, in file order.
    static std::vector<std::string> saved_names()
    {
        home_save_file()->close();
        const std::optional<SaveData> saved = load_save(*home_save_file());
        return saved ? saved->user_names() : std::vector<std::string> {};
    }

    // The learners in memory hold the learner in use itself under its name.
    void expect_identity() const
    {
        EXPECT_EQ(learners().saved().find_user(in_use()->name), in_use())
            << "saved data holds a copy of " << in_use()->name;
    }
};
