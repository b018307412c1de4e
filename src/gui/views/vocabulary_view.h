#pragma once

#include "gui/views/base_view.h"

#include <QPointer>
#include <string>

class AboutBlock;
class AddWordsBlock;
class CTAButton;
class PictureLabel;
class ProfilePage;
class VocabularyBlock;

// The learner's vocabulary: the word table, adding words and the "Vocabulary only" switch. Built
// anew each time the profile page opens it, so it starts with no search, no order and page 1;
// Back raises that profile page. Words added or deleted here reach the other pages through the
// learner state. It shows no close button.
class VocabularyPage : public BaseView
{
    Q_OBJECT

public:
    VocabularyPage(PageStack& parent, PageServices& controller,
                   QPointer<ProfilePage> previous_page);

    // The order the table shows the vocabulary in, as its sort menu names it.
    std::string table_order() const;

private:
    VocabularyBlock* vocabulary_block;
    QPointer<ProfilePage> previous_page;
    PictureLabel* title;
    AddWordsBlock* add_words_block;
    AboutBlock* about_block;
    CTAButton* back_btn;
};
