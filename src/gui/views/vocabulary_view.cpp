#include "gui/views/vocabulary_view.h"

#include "core/check_spelling.h"
#include "core/strings.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/profile/statistics_block.h"
#include "gui/blocks/vocabulary/about_block.h"
#include "gui/blocks/vocabulary/add_words_block.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/avatars.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/picture_label.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/quillby.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

VocabularyPage::VocabularyPage(PageStack& parent, QuillbyApp& controller,
                               std::shared_ptr<User> user, QPointer<ProfilePage> previous)
    : BaseView(parent, controller)
    , current_user(std::move(user))
    , previous_page(std::move(previous))
{
    setObjectName("vocabulary_page");
    setAccessibleName("Vocabulary page");
    // The first word check then finds the dictionaries loaded.
    preload_spelling_dictionaries();

    title = new PictureLabel(this, qt_text(strings::VOCABULARY), 10);
    title->setObjectName("title");
    title->setFont(controller.title_font);
    title->set_colours("#FFFFFF", "#333333");
    title->set_picture(resolve_avatar(*current_user, 60, controller.random()));

    ProfileLinks links;
    if (previous_page) {
        links = {nullptr, previous_page->session, previous_page->overall_statistics_block,
                 previous_page->session_statistics_block};
        if (previous_page->previous_page)
            links.quillby_block = previous_page->previous_page->quillby_block;
    }
    vocabulary_block = new VocabularyBlock(this, controller, current_user);
    // A deletion changes the learner's vocabulary and learned figures, not the session's.
    vocabulary_block->deletion_listeners.push_back([figures = links.overall_statistics_block] {
        if (figures)
            figures->update_vocabulary_figures();
    });
    add_words_block = new AddWordsBlock(this, controller, current_user, *vocabulary_block, links);
    about_block = new AboutBlock(this, controller, current_user, links);
    back_btn = new CTAButton(this, qt_text(strings::BACK_BUTTON_TEXT), 160, 35, [this] {
        if (previous_page)
            this->controller.pages().raise(previous_page);
    });
    back_btn->setObjectName("back_btn");

    auto* grid = tight_grid(this, {.rows = {4}, .columns = {0, 3}});
    place(*grid, title, {0, 0, 1, 4}, Qt::AlignCenter, {0, 20, 0, 15});
    place(*grid, vocabulary_block, {1, 1, 3, 1}, Qt::AlignTop, {10, 0, 10, 0});
    place(*grid, add_words_block, {1, 2}, Qt::AlignTop);
    place(*grid, about_block, {2, 2}, Qt::AlignTop);
    place(*grid, back_btn, {3, 2}, Qt::AlignRight | Qt::AlignVCenter);
    place(*grid, report_bug_btn(), {5, 0, 1, 4}, Qt::AlignCenter, {0, 0, 0, 5});
}
