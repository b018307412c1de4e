/*
 * Puts the word table beside the block for adding words, the about block and the Back button. The
 * page itself holds little logic: the blocks get the shared services and do the work, and
 * `table_order()` passes on the order chosen in the table, so that code outside the page need not
 * know the block. Back raises the profile page without deleting this one.
 */
#include "gui/views/vocabulary_view.h"

#include "core/check_spelling.h"
#include "core/strings.h"
#include "gui/blocks/vocabulary/about_block.h"
#include "gui/blocks/vocabulary/add_words_block.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/avatars.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/picture_label.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "gui/views/page_builder.h"
#include "gui/views/profile_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

VocabularyPage::VocabularyPage(PageStack& parent, PageServices& controller,
                               QPointer<ProfilePage> previous)
    : BaseView(parent, controller)
    , previous_page(std::move(previous))
{
    setObjectName("vocabulary_page");
    setAccessibleName("Vocabulary page");
    // The first word check then finds the dictionaries loaded.
    preload_spelling_dictionaries();

    title = new PictureLabel(this, qt_text(strings::VOCABULARY), 10);
    title->setObjectName("title");
    title->setFont(controller.title_font());
    title->set_colours(palette::WHITE, palette::PAGE_BACKGROUND);
    // Resolved once, while the page is built, for the learner in use at that moment; the learner
    // is dereferenced unchecked, so one must be in use before this page is built.
    title->set_picture(resolve_avatar(*controller.learner_state().user(), 60, controller.random()));

    vocabulary_block = new VocabularyBlock(this, controller);
    add_words_block = new AddWordsBlock(this, controller);
    about_block = new AboutBlock(this, controller);
    back_btn = new CTAButton(this, qt_text(strings::BACK_BUTTON_TEXT), 160, 35, [this] {
        // The QPointer turns null when the profile page is destroyed; the press then does nothing.
        if (previous_page)
            this->controller.pages().raise(previous_page);
    });
    back_btn->setObjectName("back_btn");

    auto* grid = tight_grid(this, {.rows = {4}, .columns = {0, 3}});
    place(*grid, title, {0, 0, 1, 4}, Qt::AlignCenter, {0, 20, 0, 15});
    // Spans rows 1 to 3, the three rows that the add-words block, the about block and the Back
    // button fill in column 2.
    place(*grid, vocabulary_block, {1, 1, 3, 1}, Qt::AlignTop, {10, 0, 10, 0});
    place(*grid, add_words_block, {1, 2}, Qt::AlignTop);
    place(*grid, about_block, {2, 2}, Qt::AlignTop);
    place(*grid, back_btn, {3, 2}, Qt::AlignRight | Qt::AlignVCenter);
    place(*grid, report_bug_btn(), {5, 0, 1, 4}, Qt::AlignCenter, {0, 0, 0, 5});
}

std::string VocabularyPage::table_order() const
{
    return vocabulary_block->chosen_order();
}

BaseView* build_vocabulary_page(PageServices& controller, ProfilePage* previous_page)
{
    return new VocabularyPage(controller.pages(), controller, previous_page);
}
