#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class User;

// The content of the save file: every learner in the order their names were first stored
// (renamed ones last), and the name of the learner who saved last.
struct SaveData
{
    std::vector<std::shared_ptr<User>> users;
    std::string last_user;

    // nullptr when no learner has that name.
    std::shared_ptr<User> find_user(std::string_view name) const;
    // The learner a returning start goes on with: the one named "last_user", else the first in
    // file order; nullptr when the file holds no learner.
    std::shared_ptr<User> continuing_user() const;
    // After the file is read again, the learner the pages share must stay the one object they
    // hold: puts `user_in_use` in place of the fresh copy of its name, or at the end when the
    // file lacks it (its last save failed).
    void put_back(const std::shared_ptr<User>& user_in_use);
    std::vector<std::string> user_names() const;

    // Compact: each learner's fields and store sizes, never the words.
    std::string to_string() const;
    static std::string render(const std::vector<const User*>& users, std::string_view last_user);
};
