#pragma once

#include "core/word_list.h"

#include <string_view>

// Reads the word-list file "assets/" + name under the resource base folder. Throws
// WordListError when it is missing or malformed.
WordList load_dictionary(std::string_view name);
