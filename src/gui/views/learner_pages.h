#pragma once

#include <memory>
#include <string>

class LearnerState;
class PageStack;
class User;

// What the window's menus need from the pages: whether the page on top serves the learner in
// use, and the order its vocabulary table shows. The one place that looks through the pages for
// it; changes made from outside the pages go through the learner state, which the pages follow.

// The learner in use while one of its pages is on top; nobody on the welcome and registration
// pages.
std::shared_ptr<User> learner_on_top(const PageStack& pages, const LearnerState& learners);

// The order the vocabulary table on top shows (one of strings::SORTING_OPTIONS); empty when
// it shows the vocabulary's own order or another page is on top.
std::string table_order_on_top(const PageStack& pages);
