#pragma once

#include "gui/elements/base_frame.h"

#include <memory>
#include <optional>
#include <string>

class AvatarGrid;
class CTAButton;
class EntryField;
class HintLabel;
class QLabel;
class StrictSpellingSwitch;
class User;

// The form of a profile: the name (at most 20 characters), an avatar from the grid and, when
// registering, the strict-spelling switch. In edit mode (a learner given) it starts with the
// learner's name and avatar and has no switch. The page's save button follows the name: enabled
// while the trimmed name is not empty.
class RegistrationEditBlock : public BaseFrame
{
    Q_OBJECT

public:
    RegistrationEditBlock(QWidget* parent, PageServices& controller, CTAButton& save_btn,
                          std::shared_ptr<User> current_user = nullptr);

    // The chosen avatar's file name; in edit mode the learner's at first.
    std::optional<std::string> selected_avatar;

    // The name exactly as typed, blanks included.
    std::string get_username() const;
    bool get_strict_spelling_value() const;
    // Moves the ring to that avatar and chooses it; an avatar not in the grid changes nothing.
    void select_avatar(const std::string& image_name);

private:
    // After every change of the name.
    void on_entry_change();
    void load_avatars_to_canvas();
    void display_widgets();

    // The page's button that saves the form.
    CTAButton& save_btn;
    std::shared_ptr<User> current_user;
    // Edit mode only: the learner's name as it was.
    std::optional<std::string> username;
    QLabel* title;
    QLabel* username_field_title;
    EntryField* username_field;
    QLabel* avatars_title;
    AvatarGrid* canvas;
    // Registration mode only.
    StrictSpellingSwitch* strict_spelling_switch = nullptr;
    HintLabel* strict_spelling_hint = nullptr;
};
