/*
 * Builds a button for each avatar picture and keeps them in shown, where the index is also the
 * place on the grid. A button whose checked state changes reports its avatar's name to on_click,
 * while draw_ring() sets the checked states silently, so whoever handles the choice can call it
 * without being called back. Arrow keys come back from the buttons through move_focus(), which
 * looks the sender up in shown.
 */
#include "gui/blocks/avatar_grid.h"

#include "gui/blocks/avatar_button.h"
#include "gui/elements/avatars.h"
#include "gui/guarded.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int SIDE = 243;
constexpr int MARGIN = 3;
constexpr int PITCH = 60;
constexpr int COLUMNS = 4;

} // namespace

AvatarGrid::AvatarGrid(QWidget* parent, std::function<void(const std::string&)> on_click)
    : QWidget(parent)
{
    setObjectName("canvas");
    setFixedSize(SIDE, SIDE);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::BLOCK_BACKGROUND);
    setPalette(colours);

    std::vector<AvatarPicture> pictures = avatar_pictures(AvatarButton::PICTURE_SIZE);
    if (pictures.size() > PLACES)
        pictures.resize(PLACES);
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const int place = static_cast<int>(index);
        // Place 6, for example, is column 2 of row 1 and lands at (3 + 60 * 2, 3 + 60 * 1) = (123,
        // 63).
        const QPoint position(MARGIN + PITCH * (place % COLUMNS),
                              MARGIN + PITCH * (place / COLUMNS));
        auto* button = new AvatarButton(
            this, pictures[index].picture,
            [this](const AvatarButton& from, int step) { move_focus(from, step); });
        const QString name = qt_text(pictures[index].name);
        button->setObjectName("avatar_" + name);
        button->setAccessibleName("Avatar " + QFileInfo(name).completeBaseName());
        button->move(position);
        // Toggled rather than clicked: a screen reader's toggle action changes the state without
        // a click, and must choose the avatar as a click does. The rings drawn below are quiet.
        connect(button, &QAbstractButton::toggled, this,
                guarded([on_click, name = pictures[index].name] { on_click(name); }));
        // The name may be moved out only here, after the handler above has copied it.
        shown.push_back({std::move(pictures[index].name), position, button});
    }
    if (!shown.empty())
        make_tab_stop(shown.front().button);
}

bool AvatarGrid::draw_ring(const std::string& name)
{
    const auto found = std::find_if(shown.begin(), shown.end(),
                                    [&name](const Avatar& avatar) { return avatar.name == name; });
    // Checked before any button is touched, so an unknown name leaves the old ring in place.
    if (found == shown.end())
        return false;
    for (const Avatar& avatar : shown) {
        const QSignalBlocker quiet(avatar.button);
        avatar.button->setChecked(avatar.name == name);
    }
    make_tab_stop(found->button);
    return true;
}

std::string AvatarGrid::ringed() const
{
    for (const Avatar& avatar : shown) {
        if (avatar.button->isChecked())
            return avatar.name;
    }
    return {};
}

void AvatarGrid::move_focus(const AvatarButton& from, int step)
{
    const auto found = std::find_if(shown.begin(), shown.end(), [&from](const Avatar& avatar) {
        return avatar.button == &from;
    });
    // The step is applied to the flat index: +1 from place 3 goes to place 4 on the next row, and
    // -4 from place 2 gives -2, which is refused.
    const auto index = static_cast<int>(found - shown.begin()) + step;
    if (found == shown.end() || index < 0 || index >= static_cast<int>(shown.size()))
        return;
    AvatarButton* target = shown[static_cast<std::size_t>(index)].button;
    make_tab_stop(target);
    target->setFocus(Qt::OtherFocusReason);
}

// ClickFocus keeps a button out of the Tab order yet still lets a mouse click focus it.
void AvatarGrid::make_tab_stop(AvatarButton* button)
{
    // One Tab stop for the whole grid: the chosen avatar, or where the arrows went last.
    for (const Avatar& avatar : shown)
        avatar.button->setFocusPolicy(avatar.button == button ? Qt::StrongFocus : Qt::ClickFocus);
}
