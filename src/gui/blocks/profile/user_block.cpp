/*
 * Shows the learner in use and lets strict spelling be changed in place. update_profile fills the
 * avatar, name and switch from the learner state, once during construction and again whenever the
 * learner is switched or the profile changes. A toggle by the user runs the other way, through
 * on_toggle_switch into the learner state. The switch's signals are held while code sets it, so a
 * refresh is not mistaken for a choice.
 */
#include "gui/blocks/profile/user_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/elements/avatars.h"
#include "gui/elements/button.h"
#include "gui/elements/custom_tool_tip.h"
#include "gui/elements/elided_label.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/hint_label.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/pictures.h"
#include "gui/elements/strict_spelling_switch.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The 800-pixel window leaves 300 here.
constexpr int WIDTH = config::WINDOW_WIDTH - 500;

} // namespace

UserBlock::UserBlock(QWidget* parent, PageServices& controller, std::function<QWidget*()> edit_page)
    : BaseFrame(parent, controller, WIDTH, 0)
    , edit_page(std::move(edit_page))
{
    setObjectName("user_block");
    // A long name must not widen the block past its place on the page.
    setFixedWidth(WIDTH);
    avatar = new QLabel(this);
    avatar->setObjectName("avatar");
    avatar->setAccessibleName("Avatar");
    username = new ElidedLabel(this);
    username->setObjectName("username");
    username->setFont(default_font(config::HEADER_FONT_SIZE, {.bold = true}));
    username->setAlignment(Qt::AlignCenter);
    // At most 280 of the block's 300 pixels, which leaves 10 on each side of a centred name.
    username->setMaximumWidth(WIDTH - 20);

    // The page is requested on each press, not when the block is built. Inside the lambda, this->
    // selects the members: the constructor's parameters of the same names are not captured, and
    // its edit_page has already been moved from.
    edit_btn = new Button(
        this, "Edit profile", [this] { this->controller.pages().raise(this->edit_page()); },
        load_picture("assets/edit.png", QSize(15, 15)), 30, 25);
    edit_btn->setObjectName("edit_btn");
    // Edits the sheet the button already carries, so its other rules stay. The replacement depends
    // on this exact text being there; otherwise it changes nothing.
    edit_btn->setStyleSheet(
        edit_btn->styleSheet().replace("border-radius: 6px", "border-radius: 10px"));
    horizontal_line = new GreyLine(this, 180);
    strict_spelling_switch = new StrictSpellingSwitch(this);
    strict_spelling_switch->setObjectName("strict_spelling_switch");
    // Needs the avatar label, name label and switch made above.
    update_profile();
    connect(strict_spelling_switch, &QCheckBox::toggled, this,
            guarded([this] { on_toggle_switch(); }));
    strict_spelling_hint = new HintLabel(this, qt_text(strings::STRICT_SPELLING_HINT), 200, false);
    strict_spelling_hint->setObjectName("strict_spelling_hint");

    auto* grid = tight_grid(this);
    place(*grid, avatar, {0, 0}, Qt::AlignCenter, {0, 10, 0, 0});
    place(*grid, username, {1, 0}, Qt::AlignCenter, {0, 0, 0, 5});
    place(*grid, edit_btn, {2, 0}, Qt::AlignCenter);
    place(*grid, horizontal_line, {3, 0}, Qt::AlignCenter, {0, 10, 0, 10});
    place(*grid, strict_spelling_switch, {4, 0}, Qt::AlignLeft, {10, 0, 10, 0});
    place(*grid, strict_spelling_hint, {5, 0}, Qt::AlignLeft, {10, 0, 10, 10});

    LearnerState& learners = controller.learner_state();
    for (auto change : {&LearnerState::learner_switched, &LearnerState::profile_changed})
        connect(&learners, change, this, guarded([this] { update_profile(); }));
}

// Without the blocker, setChecked would emit toggled whenever the value differs, and
// on_toggle_switch would store a setting that had just been read.
void UserBlock::configure_strict_spelling_switch()
{
    const QSignalBlocker quiet(strict_spelling_switch);
    strict_spelling_switch->setChecked(controller.learner_state().user()->strict_spelling);
}

void UserBlock::on_toggle_switch()
{
    controller.learner_state().set_strict_spelling(strict_spelling_switch->isChecked());
}

// Rereads everything, whichever signal came. The old tooltip is deleted before its replacement is
// made, so the name label has one at a time; on the first call name_tip is null and the delete
// does nothing.
void UserBlock::update_profile()
{
    User& learner = *controller.learner_state().user();
    avatar_image = resolve_avatar(learner, 60, controller.random());
    avatar->setPixmap(avatar_image);
    configure_strict_spelling_switch();
    const QString name = qt_text(learner.name);
    username->setText(name);
    // The tip holds the whole name, which the label may cut.
    delete name_tip;
    username->setAccessibleDescription({});
    name_tip = new CustomToolTip(username, name, controller.scheduler());
}
