#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside (a pasted or imported line) as a label may show it: every control or format
// character (line breaks, tabs, bidirectional overrides) written as \uXXXX, every byte that is
// not UTF-8 as \xNN, and text longer than `max_length` code points cut there with "…".
std::string visible_text(std::string_view text, std::size_t max_length);
