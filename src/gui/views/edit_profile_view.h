#pragma once

#include "gui/views/base_view.h"

#include <QPointer>

class Button;
class CTAButton;
class ProfilePage;
class RegistrationEditBlock;

// Changes the name and the avatar of the learner in use (the pages that show them follow) and
// returns to the profile page. A name another saved learner holds is refused.
class EditProfilePage : public BaseView
{
    Q_OBJECT

public:
    EditProfilePage(PageStack& parent, PageServices& controller,
                    QPointer<ProfilePage> previous_page);

private:
    // "Save".
    void save_changes();
    QPointer<ProfilePage> previous_page;
    RegistrationEditBlock* profile_edit_block;
    CTAButton* save_btn;
    Button* cancel_btn;
};
