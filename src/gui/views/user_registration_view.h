#pragma once

#include "gui/views/base_view.h"

#include <QPointer>
#include <QString>
#include <string>

class Button;
class CTAButton;
class MainPage;
class RegistrationEditBlock;

// Creates a learner from the form, then replaces the page it was opened from (the welcome page or
// a change-user page) by a new main page for that learner and goes straight to its practice page.
class UserRegistrationPage : public BaseView
{
    Q_OBJECT

public:
    UserRegistrationPage(PageStack& parent, PageServices& controller,
                         QPointer<BaseView> previous_page);

private:
    // "Create user": the new learner is saved and taken into use; a name a saved learner holds is
    // refused.
    void create_user();
    // Builds the new learner's main page, then destroys the page this one was opened from.
    MainPage* main_page();
    std::string avatar_for_new_user() const;
    // Tells why no learner was made, and what to do.
    void refuse_learner(const std::string& reason, const QString& what_to_do);

    QPointer<BaseView> previous_page;
    RegistrationEditBlock* registration_block;
    CTAButton* save_btn;
    Button* back_btn;
};
