#pragma once

#include "core/gui/views/base_view.h"

#include <QPointer>
#include <memory>

class AboutBlock;
class AddWordsBlock;
class CTAButton;
class PictureLabel;
class QuillbyBlock;
class User;
class VocabularyBlock;

// The learner's vocabulary: the word table, adding words and the "Vocabulary only" switch. Built
// anew each time it is opened, so it starts with no search, no order and page 1; Back raises the
// page that opened it. It shows no close button.
class VocabularyPage : public BaseView
{
    Q_OBJECT

public:
    // quillby_block: the trainer of the practice page the previous page returns to. A word added
    // here lets its play button play again; the "Vocabulary only" switch drops its word.
    VocabularyPage(PageStack& parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
                   QPointer<BaseView> previous_page, QPointer<QuillbyBlock> quillby_block);

    std::shared_ptr<User> current_user;
    // The page Back raises.
    QPointer<BaseView> previous_page;
    PictureLabel* title;
    VocabularyBlock* vocabulary_block;
    AddWordsBlock* add_words_block;
    AboutBlock* about_block;
    CTAButton* back_btn;
};
