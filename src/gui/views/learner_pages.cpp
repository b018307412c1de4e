/*
 * Answers the menus' questions by testing the type of the page on top.
 */
#include "gui/views/learner_pages.h"

#include "gui/learner_state.h"
#include "gui/page_stack.h"
#include "gui/views/user_registration_view.h"
#include "gui/views/vocabulary_view.h"
#include "gui/views/welcome_view.h"

std::shared_ptr<User> learner_on_top(const PageStack& pages, const LearnerState& learners)
{
    QWidget* top = pages.top();
    // An empty stack counts as nobody.
    if (!top || qobject_cast<WelcomePage*>(top) || qobject_cast<UserRegistrationPage*>(top))
        return nullptr;
    return learners.user();
}

std::string table_order_on_top(const PageStack& pages)
{
    // qobject_cast passes null through, so an empty stack gives an empty order too.
    const auto* page = qobject_cast<VocabularyPage*>(pages.top());
    return page ? page->table_order() : std::string();
}
