#pragma once

#include <string>
#include <string_view>

// Brings UTF-8 text to the form every stored or compared word has: in every run of letters the
// first is upper case (title case) and the rest lower case; any other character (apostrophe,
// hyphen, digit, blank) ends a run, except combining marks, which belong to their letter.
// "o'neil" -> "O'Neil", "mother-in-law" -> "Mother-In-Law", "naïve" -> "Naïve".
std::string to_title_case(std::string_view text);
