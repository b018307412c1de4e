/*
 * Sets an explanatory text, a dividing line and a switch with its hint side by side. The switch
 * and the learner's setting are kept in step both ways: a toggle is written to the learner state,
 * and play_mode_changed brings the stored value back to the switch.
 */
#include "gui/blocks/vocabulary/about_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/hint_label.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/switch.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/qt_text.h"

#include <QGridLayout>

AboutBlock::AboutBlock(QWidget* parent, PageServices& controller)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 350, config::WINDOW_HEIGHT - 450)
{
    keep_size();
    auto* grid = tight_grid(this, {.rows = {0, 1}, .columns = {0, 2}});

    text = new PictureLabel(this, qt_text(strings::VOCAB_TUTORIAL_TEXT));
    text->setFont(arial_font(12));
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->set_wrap_length(150);
    place(*grid, text, {0, 0, 2, 1}, Qt::AlignCenter);

    line = create_vertical_line();
    place(*grid, line, {0, 1, 2, 1}, Qt::AlignCenter);

    only_vocab_switch = new Switch(this, qt_text(strings::ONLY_VOCAB_SWITCH),
                                   arial_font(DEFAULT_FONT_PIXELS, {.underline = true}));
    only_vocab_switch->setObjectName("only_vocab_switch");
    configure_vocab_switch();
    connect(only_vocab_switch, &QCheckBox::toggled, this,
            guarded([this](bool state) { on_vocab_switch(state); }));
    place(*grid, only_vocab_switch, {0, 2}, Qt::AlignTop | Qt::AlignHCenter, {0, 10, 0, 0});

    only_vocab_hint = new HintLabel(this, qt_text(strings::ONLY_VOCAB_HINT), 150, false);
    // Shares column 2 with the switch: the hint spans both rows, while the switch keeps to the top
    // of the first.
    place(*grid, only_vocab_hint, {0, 2, 2, 1}, Qt::AlignCenter, {0, 0, 0, 40});
    connect(&controller.learner_state(), &LearnerState::play_mode_changed, this,
            guarded([this] { configure_vocab_switch(); }));
}

// Signals are held so that showing the stored value does not reach on_vocab_switch, which would
// write it back to the learner state that just reported it.
void AboutBlock::configure_vocab_switch()
{
    const QSignalBlocker quiet(only_vocab_switch);
    only_vocab_switch->setChecked(controller.learner_state().user()->only_from_vocabulary);
}

void AboutBlock::on_vocab_switch(bool state)
{
    controller.learner_state().set_only_from_vocabulary(state);
}

// Twenty pixels shorter than the block, 130 against 150, so the line stops short of the top and
// bottom edges when centred.
GreyLine* AboutBlock::create_vertical_line()
{
    return new GreyLine(this, 2, config::WINDOW_HEIGHT - 470);
}
