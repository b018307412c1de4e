#pragma once

#include <cstddef>
#include <memory>
#include <string>

class PageStack;
class User;

// What the window's menus need from the pages of the learner in use: who that learner is, and
// bringing every page of that learner up to date after a change made from outside the pages.
// The one place that looks through the pages for it.

// The learner the page on top serves; nobody on the welcome and registration pages.
std::shared_ptr<User> learner_on_top(const PageStack& pages);

// The order the vocabulary table on top shows (one of strings::SORTING_OPTIONS); empty when
// it shows the vocabulary's own order or another page is on top.
std::string table_order_on_top(const PageStack& pages);

// After `count` words were added to the learner's vocabulary: the vocabulary tables show them
// under their search and order, the practice pages play again if they stopped for an empty
// vocabulary, the session counts them as new words, and the profile figures follow.
void show_added_words(const PageStack& pages, const User& learner, std::size_t count);

// Turns "Vocabulary only" on, and saves it: the practice pages drop their word, so the next one
// is drawn from the vocabulary, and the vocabulary pages' switches show it.
void turn_on_vocabulary_only(const PageStack& pages, User& learner);
