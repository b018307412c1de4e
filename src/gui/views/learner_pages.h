#pragma once

#include <string>

class PageStack;

// What the window's menus need to know of the page on top.

// Whether the page on top is a page of the learner in use: any page but the welcome and the
// registration pages (and no page at all).
bool learner_page_on_top(const PageStack& pages);

// The order the vocabulary table on top shows (one of strings::SORTING_OPTIONS); empty when
// it shows the vocabulary's own order or another page is on top.
std::string table_order_on_top(const PageStack& pages);
