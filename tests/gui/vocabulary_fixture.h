#pragma once

#include "gui_fixture.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PracticePage;
class ProfilePage;
class User;
class VocabularyBlock;
class VocabularyPage;

// A learner with a vocabulary, a practice page, its profile page, and on top the vocabulary page
// opened there with "Show or edit my Vocabulary".
class VocabularyFixture : public GuiFixture
{
protected:
    using Words = std::vector<std::pair<std::string, int>>;

    // The words with their counters, in this order, as the learner's vocabulary.
    void open(const Words& words = {});
    // `count` words "Word 01", "Word 02", ... each with counter 10.
    static Words numbered_words(int count);

    VocabularyBlock& table() const;
    // The words of the rows shown, top to bottom.
    QStringList shown_words() const;
    QStringList shown_counters() const;
    QString page_label() const;
    // Types into the search field and lets its refreshes run.
    void search(const QString& text);
    // Picks the order with the keyboard: from the first option down to that one.
    void choose_order(int option);
    void tick_row(int row);
    // Back to the profile page, then "Back to learning": the practice page on top.
    void back_to_practice();
    // A figure of the profile page's block of that name ("overall_statistics_block",
    // "session_statistics_block"), such as "to_learn".
    QString profile_figure(const char* block, const char* figure) const;
    // Every control in the window of `root` under it has an accessible name.
    static void expect_named_controls(const QWidget& root);

    // Made by open() unless a test made it first.
    std::shared_ptr<User> learner;
    QPointer<PracticePage> practice;
    QPointer<ProfilePage> profile;
    QPointer<VocabularyPage> page;
};
