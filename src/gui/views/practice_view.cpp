/*
 * Joins the trainer, history and definition blocks into one page and keeps it in step with the
 * learner in use. The trainer block drives the other two through listeners: it reports answers,
 * new words and dropped words, and they react. Changes of the learner arrive as signals that only
 * set a flag; follow_learner_when_shown() does the refresh once the page is on top. Covered pages
 * thus cost nothing until they are raised.
 */
#include "gui/views/practice_view.h"

#include "core/strings.h"
#include "core/user.h"
#include "gui/blocks/practice/definition_block.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/practice/session_history_block.h"
#include "gui/elements/avatars.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/picture_label.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "gui/views/page_builder.h"

#include <QGridLayout>

PracticePage::PracticePage(PageStack& parent, PageServices& controller,
                           QPointer<BaseView> previous_page)
    : BaseView(parent, controller)
    , previous_page(std::move(previous_page))
{
    setObjectName("practice_page");
    setAccessibleName("Practice page");
    // Needs a learner in use, so the page cannot be built without one.
    avatar = load_avatar();
    title_text = new PictureLabel(this, qt_text(strings::PRACTICE_PAGE_TITLE), 10);
    title_text->setObjectName("title_text");
    title_text->setFont(controller.title_font());
    title_text->set_colours(palette::WHITE, palette::PAGE_BACKGROUND);
    title_text->set_picture(avatar);

    quillby_block = new QuillbyBlock(this, controller);
    session_history_block = new SessionHistoryBlock(this, controller);
    definition_block = new DefinitionBlock(this, controller);

    back_to_main_btn = new Button(this, qt_text(strings::BACK_TO_MAIN_BTN_TEXT),
                                  [this] { this->controller.pages().raise(this->previous_page); });
    back_to_main_btn->setObjectName("back_to_main_btn");
    // Every press builds a new profile page, with the figures of that moment.
    finish_button = new CTAButton(this, qt_text(strings::FINISH), 160, 35, [this] {
        // The profile page gets the main page this one leads to as well as this page itself, so it
        // can return to either.
        this->controller.pages().raise(
            build_profile_page(this->controller, this->previous_page, this));
    });
    finish_button->setObjectName("finish_button");

    // The trainer and definition blocks stand side by side and the history below them: the
    // blocks' widths cannot meet the spans of one grid within 800 pixels otherwise.
    auto* grid = tight_grid(this, {.columns = {0, 5}});
    // The three minimum widths add up to 225 + 145 + 380 = 750 pixels, which leaves 50 of the 800
    // for the remaining columns.
    grid->setColumnMinimumWidth(1, 225);
    grid->setColumnMinimumWidth(2, 145);
    grid->setColumnMinimumWidth(3, 380);
    grid->setRowStretch(3, 1);
    grid->setRowStretch(5, 1);
    place(*grid, title_text, {0, 0, 1, 6}, Qt::AlignCenter, {0, 10, 0, 15});
    place(*grid, quillby_block, {1, 1, 1, 2}, Qt::AlignLeft | Qt::AlignTop);
    place(*grid, definition_block, {1, 3, 1, 2}, Qt::AlignRight | Qt::AlignTop);
    place(*grid, session_history_block, {2, 1, 1, 4}, Qt::AlignHCenter, {0, 10, 0, 20});
    // Spans columns 1 and 2 and so shares a cell with the close button; the left and right
    // alignments put them at opposite ends.
    place(*grid, back_to_main_btn, {4, 1, 1, 2}, Qt::AlignLeft);
    place(*grid, close_button(), {4, 2}, Qt::AlignRight);
    place(*grid, finish_button, {4, 3}, Qt::AlignRight);
    place(*grid, report_bug_btn(), {6, 0, 1, 6}, Qt::AlignCenter, {0, 0, 0, 5});

    // Each answer reaches the history first, then the definition block.
    quillby_block->add_input_change_listener(
        [history = session_history_block](const WordRecord& word_dict, const QString& typed,
                                          std::string_view status) {
            // The listeners capture the block pointer itself instead of the page, so they depend
            // on nothing but that block.
            history->update_user_input(word_dict, typed, status);
        });
    quillby_block->add_new_word_listener(
        [definitions = definition_block](const WordRecord& word_dict) {
            definitions->update_definition(word_dict);
        });
    // Has to stay below the history's listener to keep the order named above. The answer itself
    // does not matter here: every report hides the definition.
    quillby_block->add_input_change_listener(
        [definitions = definition_block](const WordRecord&, const QString&, std::string_view) {
            definitions->hide_definition();
        });
    quillby_block->add_word_dropped_listener(
        [definitions = definition_block] { definitions->clear_definition(); });

    // Many practice pages live at once; a covered one follows the learner when it comes up.
    LearnerState& learners = controller.learner_state();
    // The flag is set even when this page is on top; the call that follows then refreshes the page
    // and clears it at once.
    connect(&learners, &LearnerState::learner_switched, this, guarded([this] {
        behind_learner = true;
        follow_learner_when_shown();
    }));
    connect(&learners, &LearnerState::profile_changed, this, guarded([this] {
        behind_profile = true;
        follow_learner_when_shown();
    }));
    // Sent whenever the top page changes, so each practice page hears of it and the covered ones
    // return at their first check.
    connect(&controller.pages(), &PageStack::top_changed, this,
            guarded([this] { follow_learner_when_shown(); }));
}

// A top_changed signal sent later in the destruction would otherwise reach a page whose own
// members are already gone.
PracticePage::~PracticePage()
{
    // The window may be going too: the stack is reached as the page's parent.
    disconnect(parent(), nullptr, this, nullptr);
}

void PracticePage::follow_learner_when_shown()
{
    // A covered page returns with its flags still set. Three switches of learner in that time lead
    // to one refresh, for the learner in use when the page comes up.
    if (!controller.pages().is_top(this))
        return;
    // The switch is tested first because change_current_user() renews the avatar as well. With
    // both flags set that one call covers both; with only behind_profile set, the avatar is
    // reloaded and the trainer block is left alone.
    if (behind_learner)
        change_current_user();
    else if (behind_profile)
        show_avatar();
    // Cleared after the refresh, so if that throws, the flags stay set and the next signal tries
    // again.
    behind_learner = behind_profile = false;
}

void PracticePage::show_avatar()
{
    avatar = load_avatar();
    title_text->set_picture(avatar);
}

QPixmap PracticePage::load_avatar()
{
    // user() is dereferenced without a check, so a learner must be in use whenever this runs.
    return resolve_avatar(*controller.learner_state().user(), 60, controller.random());
}

void PracticePage::change_current_user()
{
    quillby_block->update_user();
    show_avatar();
}

// Unlike change_current_user(), this leaves the avatar alone but may switch the play button on.
void PracticePage::update_user()
{
    quillby_block->update_user();
    // The button state is read after the block has been updated. A button that is off comes on for
    // a learner who practises from all words; with only_from_vocabulary set it stays as the block
    // left it.
    if (!quillby_block->is_play_btn_on && !controller.learner_state().user()->only_from_vocabulary)
        quillby_block->turn_on_play_btn();
}

PracticePage* build_practice_page(PageServices& controller, BaseView* previous_page)
{
    return new PracticePage(controller.pages(), controller, previous_page);
}
