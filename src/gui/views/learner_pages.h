#pragma once

#include <cstddef>
#include <memory>
#include <string>

class LearnerState;
class PageStack;
class User;

// What the window's menus need from the pages: whether a page of the learner in use is on top,
// and the order its vocabulary table shows. Changes made from outside the pages go through the
// learner state, whose signals bring the pages up to date.

// The learner in use while one of that learner's pages is on top; nobody on the welcome and
// registration pages.
std::shared_ptr<User> learner_on_top(const PageStack& pages, const LearnerState& learners);

// The order the vocabulary table on top shows (one of strings::SORTING_OPTIONS); empty when
// it shows the vocabulary's own order or another page is on top.
std::string table_order_on_top(const PageStack& pages);

// After `count` words were added to the vocabulary of the learner in use: the session counts
// them as new words, as words added by hand are, and the pages follow the learner state.
void show_added_words(LearnerState& learners, std::size_t count);
