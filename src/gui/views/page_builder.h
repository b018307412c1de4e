#pragma once

class BaseView;
class MainPage;
class PracticePage;
class ProfilePage;
class PageServices;

// Every page is built on request through these functions, so pages that lead to one another reach
// each other through this file and never through each other's headers. Each is defined beside its
// page, so this file depends on no page. A page built lies on top of the page stack.
// Pages serve the learner in use (the window's learner state) and follow it when it changes.

// previous_page: the main page "Back to main" leads to.
PracticePage* build_practice_page(PageServices& controller, BaseView* previous_page);

// The page the program starts with: the welcome page without learners, else the main page of the
// learner in use.
BaseView* build_first_page(PageServices& controller);

// The welcome page, and the registration page that its "Start Learning" leads to.
BaseView* build_welcome_page(PageServices& controller);

BaseView* build_registration_page(PageServices& controller, BaseView* previous_page);

// For the learner in use.
MainPage* build_main_page(PageServices& controller);

BaseView* build_change_user_page(PageServices& controller, MainPage* previous_page);

// main_page: the page "Back to main" raises; previous_page: the practice page "Back to learning"
// returns to.
BaseView* build_profile_page(PageServices& controller, BaseView* main_page,
                             PracticePage* previous_page);

BaseView* build_edit_profile_page(PageServices& controller, ProfilePage* previous_page);

// previous_page: the profile page that Back raises.
BaseView* build_vocabulary_page(PageServices& controller, ProfilePage* previous_page);
