/*
 * Looks up, replaces and prints the learners held in a SaveData. Learners are matched by name with
 * a linear search, and the first match counts. Lookups hand out shared pointers, so callers work
 * on the same User objects that the list holds.
 */
#include "core/save_data.h"

#include "core/definitions_json.h"
#include "core/user.h"

#include <algorithm>

namespace {
// The predicate keeps a view of the name, not a copy, so the name must outlive the search.
auto named(std::string_view name)
{
    return [name](const std::shared_ptr<User>& user) { return user->name == name; };
}
} // namespace

std::shared_ptr<User> SaveData::find_user(std::string_view name) const
{
    const auto found = std::find_if(users.begin(), users.end(), named(name));
    return found == users.end() ? nullptr : *found;
}

std::shared_ptr<User> SaveData::continuing_user() const
{
    // A last_user that names nobody in the list falls through to the first learner.
    if (std::shared_ptr<User> last = find_user(last_user))
        return last;
    return users.empty() ? nullptr : users.front();
}

void SaveData::put_back(const std::shared_ptr<User>& user_in_use)
{
    const auto found = std::find_if(users.begin(), users.end(), named(user_in_use->name));
    if (found == users.end())
        users.push_back(user_in_use);
    else
        *found = user_in_use;
}

std::vector<std::string> SaveData::user_names() const
{
    std::vector<std::string> names;
    for (const auto& user : users)
        names.push_back(user->name);
    return names;
}

std::string SaveData::to_string() const
{
    // Borrowed pointers are enough, as users owns the learners throughout the call.
    std::vector<const User*> learners;
    for (const auto& user : users)
        learners.push_back(user.get());
    return render(learners, last_user);
}

std::string SaveData::render(const std::vector<const User*>& users, std::string_view last_user)
{
    std::string text = "{\"users\": {";
    for (std::size_t index = 0; index < users.size(); ++index) {
        if (index > 0)
            text += ", ";
        text += users[index]->to_string();
    }
    text += "}, \"last_user\": ";
    append_json_string(text, last_user);
    text += "}";
    return text;
}
