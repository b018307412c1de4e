#include "gui/blocks/profile/user_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/blocks/practice/quillby_block.h"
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
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/quillby.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int WIDTH = config::WINDOW_WIDTH - 500;

} // namespace

UserBlock::UserBlock(QWidget* parent, QuillbyApp& controller, std::shared_ptr<User> current_user,
                     QPointer<QuillbyBlock> trainer, std::function<QWidget*()> edit_page)
    : BaseFrame(parent, controller, WIDTH, 0)
    , current_user(std::move(current_user))
    , trainer(std::move(trainer))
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
    username->setMaximumWidth(WIDTH - 20);
    update_profile();

    edit_btn = new Button(
        this, "Edit profile", [this] { this->controller.pages().raise(this->edit_page()); },
        load_picture("assets/edit.png", QSize(15, 15)), 30, 25);
    edit_btn->setObjectName("edit_btn");
    edit_btn->setStyleSheet(
        edit_btn->styleSheet().replace("border-radius: 6px", "border-radius: 10px"));
    horizontal_line = new GreyLine(this, 180);
    strict_spelling_switch = new StrictSpellingSwitch(this);
    strict_spelling_switch->setObjectName("strict_spelling_switch");
    configure_strict_spelling_switch();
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
}

void UserBlock::configure_strict_spelling_switch()
{
    const QSignalBlocker quiet(strict_spelling_switch);
    strict_spelling_switch->setChecked(current_user->strict_spelling);
}

void UserBlock::on_toggle_switch()
{
    const bool value = strict_spelling_switch->isChecked();
    current_user->toggle_strict_spelling(value);
    if (!trainer)
        return;
    trainer->current_user = current_user;
    trainer->spell_checker->user = current_user;
    trainer->spell_checker->vocab_builder.user = current_user;
    trainer->word_generator->user = current_user;
    if (value)
        trainer->display_spelling_hint();
    else
        trainer->spelling_hint->clear_all();
}

void UserBlock::update_profile()
{
    avatar_image = resolve_avatar(*current_user, 60, controller.random());
    avatar->setPixmap(avatar_image);
    const QString name = qt_text(current_user->name);
    username->setText(name);
    // The tip holds the whole name, which the label may cut.
    delete name_tip;
    username->setAccessibleDescription({});
    name_tip = new CustomToolTip(username, name, controller.scheduler());
}
