/*
 * Lays out five figure columns from one static table and fills them with the learner's overall
 * counts or with those of the session. The constructor walks the table, makes a figure, tooltip,
 * bar and caption for each entry, and stores the labels through member pointers. Counts are
 * written only after that loop, because naming a figure for assistive technology looks its caption
 * up through the same pointers. Later changes of the stores pass through
 * update_vocabulary_figures, which rewrites two of the figures.
 */
#include "gui/blocks/profile/statistics_block.h"

#include "core/config.h"
#include "core/session.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/elements/custom_tool_tip.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/statics_label.h"
#include "gui/elements/thick_line.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Space left and right of the bars of columns 0, 2 and 4. Less than the 27 pixels a wider window
// would give, so that both blocks fit beside the learner's block within 800 pixels.
constexpr int BAR_SPACING = 10;

} // namespace

// One column of the block. Member pointers let a single static table serve every block while each
// instance keeps its own labels. A null session_tip means that the overall tip is used in both
// kinds of block.
struct StatisticsBlock::Column
{
    QLabel* StatisticsBlock::*figure;
    QLabel* StatisticsBlock::*caption;
    const char* name;
    QColor colour;
    const char* overall_tip;
    const char* session_tip;
};

// The order is the left-to-right order on the grid. The constructor matches its captions to these
// entries by index and loops up to 5, so adding or moving an entry means changing both places
// there too.
const StatisticsBlock::Column StatisticsBlock::COLUMNS[] = {
    {&StatisticsBlock::attempts, &StatisticsBlock::attempts_label, "attempts",
     palette::ATTEMPTS_BAR, "Overall number of times\nyou've spelled words", nullptr},
    {&StatisticsBlock::correctly, &StatisticsBlock::correctly_label, "correctly",
     palette::CORRECT_BAR, "Number of times you\ncorrectly spelled words", nullptr},
    {&StatisticsBlock::learned_words, &StatisticsBlock::learned_words_label, "learned_words",
     palette::GREEN,
     "The number of words you've consistently\nspelled correctly and now you know\nhow to spell "
     "them",
     "The number of words that you've\nlearned during this learning session"},
    {&StatisticsBlock::to_learn, &StatisticsBlock::to_learn_label, "to_learn",
     palette::TO_LEARN_BAR, "Words in your vocabulary\nwhich require more practice",
     "Words which have been added to your vocabulary\nand need more practice"},
    {&StatisticsBlock::incorrectly, &StatisticsBlock::incorrectly_label, "incorrectly",
     palette::INCORRECT_BAR,
     "The number of attempts to spell a word\nresulted in a spelling mistake",
     "The number of spelling mistakes you've\nmade during this learning session"},
};

StatisticsBlock::StatisticsBlock(QWidget* parent, PageServices& controller, Figures figures)
    // The content decides the least size; the page stretches the block over its cells.
    : BaseFrame(parent, controller, 0, 0)
    , figures(figures)
{
    const bool overall = figures == Figures::Overall;
    setObjectName(overall ? "overall_statistics_block" : "session_statistics_block");
    auto* header = new QLabel(
        qt_text(overall ? strings::OVERALL_STATISTICS : strings::SESSION_STATISTICS), this);
    header->setObjectName("header");
    header->setFont(default_font(config::STATISTICS_FONT_SIZE));

    // In step with COLUMNS: captions[3] belongs to to_learn, which a session block titles as new
    // words because it shows the session's new_words there.
    const QString captions[] = {
        qt_text(strings::ATTEMPTS),      qt_text(strings::CORRECTLY),
        qt_text(strings::LEARNED_WORDS), qt_text(overall ? strings::TO_LEARN : strings::NEW_WORDS),
        qt_text(strings::INCORRECTLY),
    };

    QGridLayout* grid = vertically_centred_grid(this);
    place(*grid, header, {0, 1, 1, 3}, Qt::AlignCenter, {0, 10, 0, 10});
    for (int index = 0; index < 5; ++index) {
        const Column& column = COLUMNS[index];
        const QString name = column.name;
        QLabel* figure = new StaticsLabel(this, {});
        if (column.figure == &StatisticsBlock::learned_words) {
            figure->setFont(default_font(config::TITLE_FONT_SIZE, {.bold = true}));
            QPalette colours = figure->palette();
            colours.setColor(QPalette::WindowText, palette::GREEN);
            figure->setPalette(colours);
        }
        figure->setObjectName(name);
        // Both members must be set for all columns before the first set_figure call, since
        // caption_of compares these pointers to find the caption.
        this->*column.figure = figure;

        QLabel* caption = new QLabel(captions[index], this);
        caption->setObjectName(name + "_label");
        caption->setFont(default_font());
        this->*column.caption = caption;

        // A session block falls back to the overall tip where the table has none, as for attempts
        // and correctly.
        const char* tip = overall || !column.session_tip ? column.overall_tip : column.session_tip;
        auto* tooltip = new CustomToolTip(figure, tip, controller.scheduler());
        tooltip->setObjectName(name + "_tooltip");
        auto* bar = new ThickLine(this, column.colour);
        bar->setObjectName(name + "_bar");

        // Columns 0, 2 and 4 bring the space on both sides and columns 1 and 3 bring none, so each
        // gap between neighbouring bars is padded from one side only and does not double.
        const int spacing = index % 2 == 0 ? BAR_SPACING : 0;
        place(*grid, figure, {1, index}, Qt::AlignCenter);
        place(*grid, bar, {2, index}, Qt::AlignCenter, {spacing, 0, spacing, 0});
        place(*grid, caption, {3, index}, Qt::AlignCenter,
              {0, 0, 0, column.figure == &StatisticsBlock::learned_words ? 10 : 0});
    }

    LearnerState& learners = controller.learner_state();
    if (overall) {
        const User& learner = *learners.user();
        set_figure(attempts, learner.total_attempts());
        set_figure(correctly, learner.attempts_correct);
        set_figure(incorrectly, learner.attempts_incorrect);
    } else {
        const Session& session = *learners.session();
        set_figure(attempts, session.total_attempts());
        set_figure(correctly, session.attempts_correct);
        set_figure(incorrectly, session.attempts_incorrect);
    }
    update_vocabulary_figures();
    // Either signal refreshes both vocabulary figures. With the block as context object, the
    // connections end when it is destroyed.
    for (auto change : {&LearnerState::vocabulary_changed, &LearnerState::learned_words_changed})
        connect(&learners, change, this, guarded([this] { update_vocabulary_figures(); }));
}

// The figure must be one of the five in COLUMNS, because the caption found is used directly. A
// count of 12 under a caption reading "Attempts" gets the accessible name "Attempts: 12".
void StatisticsBlock::set_figure(QLabel* figure, long long count)
{
    figure->setText(QString::number(count));
    figure->setAccessibleName(caption_of(figure)->text() + ": " + figure->text());
}

// Rereads both counts from the learner state instead of adjusting the shown ones, so repeated or
// combined signals cannot make the figures drift.
void StatisticsBlock::update_vocabulary_figures()
{
    const LearnerState& learners = controller.learner_state();
    if (figures == Figures::Overall) {
        const LazyDictionaries::Summary sizes = learners.user()->dictionaries.summary();
        set_figure(learned_words, static_cast<long long>(sizes.learned_words_size));
        set_figure(to_learn, static_cast<long long>(sizes.vocabulary_size));
    } else {
        set_figure(learned_words, learners.session()->learned_words);
        set_figure(to_learn, learners.session()->new_words);
    }
}

// Finds the column by label address, not by text or name, and gives null for a label that is not
// one of the figures.
QLabel* StatisticsBlock::caption_of(const QLabel* figure) const
{
    for (const Column& column : COLUMNS) {
        if (this->*column.figure == figure)
            return this->*column.caption;
    }
    return nullptr;
}
