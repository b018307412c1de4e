#pragma once

#include "gui/views/base_view.h"

#include <QPointer>
#include <memory>

class Button;
class CTAButton;
class ProfilePage;
class RegistrationEditBlock;
class User;

// Changes the name and the avatar of the learner in use, then shows the change on the profile
// page and the main page and returns to the profile page. A name another saved learner holds is
// refused.
class EditProfilePage : public BaseView
{
    Q_OBJECT

public:
    EditProfilePage(PageStack& parent, QuillbyApp& controller, QPointer<ProfilePage> previous_page,
                    std::shared_ptr<User> current_user);

    QPointer<ProfilePage> previous_page;
    std::shared_ptr<User> current_user;
    CTAButton* save_btn;
    Button* cancel_btn;
    RegistrationEditBlock* profile_edit_block;

    // "Save".
    void save_changes();
};
