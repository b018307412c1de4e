/*
 * Builds the profile form and holds what was entered until it is read through get_username,
 * selected_avatar and get_strict_spelling_value; saving is left to the owner of the button. The
 * name copied from a given learner settles the mode, and with it the title, the field's first text
 * and whether the switch exists. The initial avatar and later clicks both pass through
 * select_avatar, while each change of the text updates the save button.
 */
#include "gui/blocks/registration_edit_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/blocks/avatar_grid.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/hint_label.h"
#include "gui/elements/strict_spelling_switch.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <spdlog/spdlog.h>

namespace {

QLabel* header_label(QWidget* parent, std::string_view text, const char* name)
{
    auto* label = new QLabel(qt_text(text), parent);
    label->setObjectName(name);
    label->setFont(arial_font(config::HEADER_FONT_SIZE));
    return label;
}

} // namespace

RegistrationEditBlock::RegistrationEditBlock(QWidget* parent, PageServices& controller,
                                             CTAButton& save_btn,
                                             std::shared_ptr<User> current_user)
    // The content decides the size the block shows.
    : BaseFrame(parent, controller, 0, 0)
    , save_btn(save_btn)
    , current_user(std::move(current_user))
{
    setObjectName("registration_edit_block");
    // The member must be named with this->, because the parameter of the same name was moved from
    // above and is null here even when a learner was given.
    if (this->current_user) {
        username = this->current_user->name;
        selected_avatar = this->current_user->avatar;
    }
    // From here on, username having a value is what marks edit mode; even an empty stored name
    // would count.
    title = new QLabel(
        qt_text(username ? strings::EDIT_PROFILE_TITLE : strings::REGISTRATION_TITLE), this);
    title->setObjectName("title");
    title->setFont(controller.title_font());
    title->setContentsMargins(0, 2, 0, 2);
    QPalette colours = title->palette();
    colours.setColor(QPalette::WindowText, palette::WHITE);
    colours.setColor(QPalette::Window, palette::BLOCK_BACKGROUND);
    title->setPalette(colours);
    title->setAutoFillBackground(true);

    username_field_title
        = header_label(this, strings::USERNAME_FIELD_TITLE, "username_field_title");
    username_field
        = new EntryField(this, username ? qt_text(*username) : QString(), {}, 250, true, 20);
    username_field->setObjectName("username_field");
    username_field->setAccessibleName(qt_text(strings::USERNAME_FIELD_TITLE).chopped(1));
    username_field_title->setBuddy(username_field);
    // Connected after the field has received its first text, so opening the form does not run
    // on_entry_change. The save button keeps the state it came with until the name is first
    // edited.
    connect(username_field, &QLineEdit::textChanged, this, guarded([this] { on_entry_change(); }));
    avatars_title = header_label(this, strings::AVATARS_TITLE, "avatars_title");

    canvas = new AvatarGrid(this, [this](const std::string& name) { select_avatar(name); });
    // The grid must exist first, since this draws the ring on it.
    load_avatars_to_canvas();
    if (!username) {
        strict_spelling_switch = new StrictSpellingSwitch(this);
        strict_spelling_switch->setObjectName("strict_spelling_switch");
        strict_spelling_hint = new HintLabel(this, qt_text(strings::STRICT_SPELLING_HINT), 250);
        strict_spelling_hint->setObjectName("strict_spelling_hint");
    }
    display_widgets();
}

// Blanks alone do not count as a name: three spaces trim to nothing and disable the button.
void RegistrationEditBlock::on_entry_change()
{
    const bool named = !username_field->text().trimmed().isEmpty();
    save_btn.set_state(named ? CTAButton::State::Normal : CTAButton::State::Disabled);
}

std::string RegistrationEditBlock::get_username() const
{
    return username_field->text().toStdString();
}

// Without a switch, as in edit mode, the answer is false and says nothing about the learner's
// stored setting.
bool RegistrationEditBlock::get_strict_spelling_value() const
{
    return strict_spelling_switch && strict_spelling_switch->isChecked();
}

// When registering, nothing is selected yet and no ring is drawn. Otherwise select_avatar receives
// a reference to the very string it then assigns to, which leaves the value unchanged.
void RegistrationEditBlock::load_avatars_to_canvas()
{
    if (selected_avatar)
        select_avatar(*selected_avatar);
}

// The choice is stored only after draw_ring succeeds, so the ring and selected_avatar stay in step
// and a refused name keeps the earlier choice.
void RegistrationEditBlock::select_avatar(const std::string& image_name)
{
    spdlog::debug("Avatar clicked: {}", image_name);
    if (canvas->draw_ring(image_name))
        selected_avatar = image_name;
}

// Rows 5 and 6 are filled under the same condition that created the switch and its hint in the
// constructor. The two conditions must stay alike, because both pointers are null in edit mode.
void RegistrationEditBlock::display_widgets()
{
    auto* grid = tight_grid(this);
    place(*grid, title, {0, 0}, Qt::AlignCenter, {0, 10, 0, 0});
    place(*grid, username_field_title, {1, 0}, Qt::AlignLeft, {40, 0, 0, 0});
    place(*grid, username_field, {2, 0}, Qt::AlignCenter, {0, 0, 0, 15});
    place(*grid, avatars_title, {3, 0}, Qt::AlignLeft, {40, 0, 0, 0});
    place(*grid, canvas, {4, 0}, Qt::AlignCenter, {40, 0, 40, 15});
    if (!username) {
        place(*grid, strict_spelling_switch, {5, 0}, Qt::AlignLeft, {40, 0, 0, 0});
        place(*grid, strict_spelling_hint, {6, 0}, Qt::AlignLeft, {32, 0, 0, 15});
    }
}
