#pragma once

#include "core/word_store.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Word lists as the learner imports them from a file or a paste, and the vocabulary as exported:
// UTF-8 text, one word a line, "Word / AmE" for a word with its American spelling.
namespace word_list_file {

inline constexpr std::size_t MAX_BYTES = 1024 * 1024;
inline constexpr std::size_t MAX_WORDS = 2000;

// Why a list of more than MAX_BYTES is refused.
std::string too_large_reason();

// The text of a file's bytes: UTF-8 (an opening byte-order mark dropped), or UTF-16 that opens
// with its byte-order mark. Throws VocabularyFileError for more than MAX_BYTES, for bytes that
// are not text (a zero byte, UTF-16 without its mark) and for text that is not valid UTF-8 or
// UTF-16.
std::string decode(std::string_view bytes);

// The decoded text of the file. Throws VocabularyFileError when it cannot be read or is refused
// by decode.
std::string read(const std::filesystem::path& path);

// Writes the text to a file beside `path` and renames it into place, so a full disk never leaves
// half a file where a whole one was. Throws VocabularyFileError.
void write(const std::filesystem::path& path, std::string_view text);

// Every vocabulary word, one a line, with " / " and its American spelling where it has one.
// `order` is one of strings::SORTING_OPTIONS, as the vocabulary table shows it; empty: store
// order.
std::string vocabulary_text(const WordStore& vocabulary, std::string_view order);

} // namespace word_list_file
