#include "gui/views/learner_pages.h"

#include "core/session.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/learner_state.h"
#include "gui/page_stack.h"
#include "gui/views/change_user_view.h"
#include "gui/views/edit_profile_view.h"
#include "gui/views/main_view.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"

#include <QComboBox>

namespace {

template<typename... Pages>
bool is_one_of(QWidget* page)
{
    return (... || (qobject_cast<Pages*>(page) != nullptr));
}

} // namespace

std::shared_ptr<User> learner_on_top(const PageStack& pages, const LearnerState& learners)
{
    const bool of_learner = is_one_of<MainPage, PracticePage, ProfilePage, EditProfilePage,
                                      VocabularyPage, ChangeUserPage>(pages.top());
    return of_learner ? learners.user() : nullptr;
}

std::string table_order_on_top(const PageStack& pages)
{
    const auto* page = qobject_cast<VocabularyPage*>(pages.top());
    return page ? page->vocabulary_block->sorting->currentText().toStdString() : std::string();
}

void show_added_words(LearnerState& learners, std::size_t count)
{
    learners.session()->new_words += static_cast<int>(count);
    learners.stores_changed(true, false);
}
