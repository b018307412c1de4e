#pragma once

#include "gui/views/base_view.h"

#include <QPointer>
#include <memory>

class AboutBlock;
class AddWordsBlock;
class CTAButton;
class PictureLabel;
class ProfilePage;
class User;
class VocabularyBlock;

// The learner's vocabulary: the word table, adding words and the "Vocabulary only" switch. Built
// anew each time the profile page opens it, so it starts with no search, no order and page 1;
// Back raises that profile page. Words added or deleted here show at once in the profile's
// figures, and the practice page behind the profile page follows (see ProfileLinks). It shows no
// close button.
class VocabularyPage : public BaseView
{
    Q_OBJECT

public:
    VocabularyPage(PageStack& parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
                   QPointer<ProfilePage> previous_page);

    std::shared_ptr<User> current_user;
    QPointer<ProfilePage> previous_page;
    PictureLabel* title;
    VocabularyBlock* vocabulary_block;
    AddWordsBlock* add_words_block;
    AboutBlock* about_block;
    CTAButton* back_btn;
};
