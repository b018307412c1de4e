#pragma once

#include <memory>

class BaseView;
class PracticePage;
class QuillbyApp;
class Session;
class User;

// Every page is built here on request, so pages that lead to one another reach each other through
// this file and never through each other's headers. A page built lies on top of the page stack.

// previous_page: the main page "Back to main" leads to (none until the user screens exist).
PracticePage* build_practice_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                                  BaseView* previous_page, std::shared_ptr<Session> session);
