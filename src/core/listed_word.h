#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One word of a word list as the learner typed it, and as it would be stored: trimmed and in
// title case, with its second (American) spelling when the list gives one ("colour / color" or
// "colour|color"), as the double-spelling dialog makes it. A word that cannot be a word has the
// reason instead.
struct ListedWord
{
    static constexpr std::size_t MAX_LENGTH = 45;

    // Trimmed, otherwise as in the list.
    std::string typed;
    std::string word;
    // Empty without a second spelling.
    std::string alternative;
    // Why it cannot be stored ("empty", "digits or symbols", "longer than 45 characters"); empty
    // for a word that can.
    std::string refusal;

    // The words of a list: one a line, or separated by commas, semicolons or tabs; blank lines
    // and empty places between separators are no words. Throws VocabularyFileError for text of
    // more than word_list_file::MAX_BYTES or more than word_list_file::MAX_WORDS words.
    static std::vector<ListedWord> parse(std::string_view text);
};
