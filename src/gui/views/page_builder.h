#pragma once

class BaseView;
class MainPage;
class PracticePage;
class ProfilePage;
class QuillbyApp;

// Every page is built here on request, so pages that lead to one another reach each other through
// this file and never through each other's headers. A page built lies on top of the page stack.
// Pages serve the learner in use (the window's learner state) and follow it when it changes.

// previous_page: the main page "Back to main" leads to.
PracticePage* build_practice_page(QuillbyApp& controller, BaseView* previous_page);

// The welcome page, and the registration page that its "Start Learning" leads to.
BaseView* build_welcome_page(QuillbyApp& controller);

BaseView* build_registration_page(QuillbyApp& controller, BaseView* previous_page);

// For the learner in use.
MainPage* build_main_page(QuillbyApp& controller);

BaseView* build_change_user_page(QuillbyApp& controller, MainPage* previous_page);

// main_page: the page "Back to main" raises; previous_page: the practice page "Back to learning"
// returns to.
BaseView* build_profile_page(QuillbyApp& controller, BaseView* main_page,
                             PracticePage* previous_page);

BaseView* build_edit_profile_page(QuillbyApp& controller, ProfilePage* previous_page);

// previous_page: the profile page that Back raises.
BaseView* build_vocabulary_page(QuillbyApp& controller, ProfilePage* previous_page);
