#include "gui/views/learner_pages.h"

#include "core/session.h"
#include "core/user.h"
#include "gui/blocks/practice/quillby_block.h"
#include "gui/blocks/profile/statistics_block.h"
#include "gui/blocks/vocabulary/about_block.h"
#include "gui/blocks/vocabulary/vocabulary_block.h"
#include "gui/elements/switch.h"
#include "gui/page_stack.h"
#include "gui/views/change_user_view.h"
#include "gui/views/edit_profile_view.h"
#include "gui/views/main_view.h"
#include "gui/views/practice_view.h"
#include "gui/views/profile_view.h"
#include "gui/views/vocabulary_view.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <set>

namespace {

// Every page of this kind in the stack that serves the learner.
template<typename Page>
QList<Page*> pages_of(const PageStack& pages, const User& learner)
{
    QList<Page*> found;
    for (Page* page : pages.findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
        if (page->current_user.get() == &learner)
            found << page;
    }
    return found;
}

template<typename Page>
std::shared_ptr<User> learner_of(QWidget* top)
{
    const auto* page = qobject_cast<Page*>(top);
    return page ? page->current_user : nullptr;
}

} // namespace

std::shared_ptr<User> learner_on_top(const PageStack& pages)
{
    QWidget* top = pages.top();
    for (const auto& learner : {learner_of<MainPage>(top), learner_of<PracticePage>(top),
                                learner_of<ProfilePage>(top), learner_of<EditProfilePage>(top),
                                learner_of<VocabularyPage>(top), learner_of<ChangeUserPage>(top)}) {
        if (learner)
            return learner;
    }
    return nullptr;
}

std::string table_order_on_top(const PageStack& pages)
{
    const auto* page = qobject_cast<VocabularyPage*>(pages.top());
    return page ? page->vocabulary_block->sorting->currentText().toStdString() : std::string();
}

void show_added_words(const PageStack& pages, const User& learner, std::size_t count)
{
    for (VocabularyPage* page : pages_of<VocabularyPage>(pages, learner))
        page->vocabulary_block->display_vocabulary_subset(false);
    for (PracticePage* page : pages_of<PracticePage>(pages, learner))
        page->quillby_block->turn_on_play_btn();
    // Every word stored counts as a new word of the run, as a word added by hand does; pages of
    // one run share its session.
    std::set<Session*> sessions;
    const auto count_in = [&sessions, count](const std::shared_ptr<Session>& session) {
        if (session && sessions.insert(session.get()).second)
            session->new_words += static_cast<int>(count);
    };
    for (MainPage* page : pages_of<MainPage>(pages, learner))
        count_in(page->session);
    for (PracticePage* page : pages_of<PracticePage>(pages, learner))
        count_in(page->session);
    for (ProfilePage* page : pages_of<ProfilePage>(pages, learner))
        count_in(page->session);
    for (ProfilePage* page : pages_of<ProfilePage>(pages, learner)) {
        page->overall_statistics_block->update_vocabulary_figures();
        page->session_statistics_block->update_vocabulary_figures();
    }
}

void turn_on_vocabulary_only(const PageStack& pages, User& learner)
{
    learner.toggle_only_from_vocabulary(true);
    for (PracticePage* page : pages_of<PracticePage>(pages, learner)) {
        if (page->quillby_block->word_dict)
            page->quillby_block->drop_word();
    }
    for (VocabularyPage* page : pages_of<VocabularyPage>(pages, learner)) {
        // Shown only: the setting is saved already.
        const QSignalBlocker quiet(page->about_block->only_vocab_switch);
        page->about_block->only_vocab_switch->setChecked(true);
    }
}
