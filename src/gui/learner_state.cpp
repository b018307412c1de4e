/*
 * Holds the saved data, the learner in use and that learner's session, and tells the rest of the
 * program about changes by signals. start, switch_to and add all put a learner into use through
 * take_into_use, which keeps the three in step. The edit and toggle methods use `current`
 * unchecked, so a learner must be in use before they are called.
 */
#include "gui/learner_state.h"

#include "core/session.h"
#include "core/user.h"

#include <spdlog/spdlog.h>

LearnerState::LearnerState(std::shared_ptr<SaveFile> save_file)
    : file(std::move(save_file))
{ }

LearnerState::~LearnerState() = default;

bool LearnerState::name_taken_by_another(std::string_view name) const
{
    const std::shared_ptr<User> holder = data.find_user(name);
    // Compares the user object, not the name, so learners may keep their own name.
    return holder && holder != current;
}

void LearnerState::start(SaveData saved, std::shared_ptr<User> in_use)
{
    data = std::move(saved);
    // With no learner given, `current` and the session stay as they were. No signal is sent either
    // way.
    if (in_use)
        take_into_use(std::move(in_use));
}

bool LearnerState::switch_to(std::string_view name)
{
    std::shared_ptr<User> chosen = data.find_user(name);
    if (!chosen)
        return false;
    // Read now, so a file that can no longer be read refuses the switch instead of the first
    // word drawn.
    *chosen->dictionaries;
    // Nothing has changed up to here, so a failed switch leaves the old learner in use.
    take_into_use(std::move(chosen));
    emit learner_switched();
    return true;
}

void LearnerState::add(std::shared_ptr<User> learner)
{
    data.put_back(learner);
    take_into_use(std::move(learner));
    emit learner_switched();
}

void LearnerState::take_into_use(std::shared_ptr<User> learner)
{
    spdlog::info("Creating session for user: {}", learner->name);
    current = std::move(learner);
    data.last_user = current->name;
    // Each learner put into use gets a fresh session, even when it is the same one again.
    run = std::make_shared<Session>();
}

void LearnerState::edit_profile(const std::string& name, const std::string& avatar)
{
    current->edit_username(name);
    // The rename is saved first; this second save writes the profile under the new name.
    current->edit_avatar(avatar);
    // last_user is a copy of the name and has to follow the rename.
    data.last_user = current->name;
    emit profile_changed();
}

void LearnerState::set_strict_spelling(bool on)
{
    current->toggle_strict_spelling(on);
    emit profile_changed();
}

void LearnerState::set_only_from_vocabulary(bool on)
{
    current->toggle_only_from_vocabulary(on);
    emit play_mode_changed();
}

void LearnerState::stores_changed(bool vocabulary, bool learned_words)
{
    if (vocabulary)
        emit vocabulary_changed();
    if (learned_words)
        emit learned_words_changed();
}
