#pragma once

#include <memory>

class BaseView;
class MainPage;
class PracticePage;
class ProfilePage;
class QuillbyApp;
class Session;
class User;
struct SaveData;

// Every page is built here on request, so pages that lead to one another reach each other through
// this file and never through each other's headers. A page built lies on top of the page stack.

// previous_page: the main page "Back to main" leads to.
PracticePage* build_practice_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                                  BaseView* previous_page, std::shared_ptr<Session> session);

// The welcome page, and the registration page that its "Start Learning" leads to.
BaseView* build_welcome_page(QuillbyApp& controller);

// saved_data: the learners whose names a new one must not repeat; none from the welcome page.
BaseView* build_registration_page(QuillbyApp& controller, BaseView* previous_page,
                                  std::shared_ptr<const SaveData> saved_data);

// Without a session the main page starts one. Under the learner's name saved_data must hold the
// learner itself.
MainPage* build_main_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                          std::shared_ptr<SaveData> saved_data, std::shared_ptr<Session> session);

BaseView* build_change_user_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                                 std::shared_ptr<SaveData> saved_data, MainPage* previous_page);

// main_page: the page "Back to main" raises; previous_page: the practice page "Back to learning"
// returns to and the strict-spelling switch acts on.
BaseView* build_profile_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                             BaseView* main_page, PracticePage* previous_page,
                             std::shared_ptr<Session> session);

BaseView* build_edit_profile_page(QuillbyApp& controller, ProfilePage* previous_page,
                                  std::shared_ptr<User> current_user);

// previous_page: the profile page that Back raises and whose figures follow the vocabulary.
BaseView* build_vocabulary_page(QuillbyApp& controller, ProfilePage* previous_page,
                                std::shared_ptr<User> current_user);
