#pragma once

#include <string_view>

// Keys shared by the stores, the word entries and the answer checks. Code compares and stores
// these texts; they are never shown to the learner (the shown texts live in strings.h).
namespace constants {

inline constexpr std::string_view HIGH_PRIORITY_WORDS = "high_priority_words";
inline constexpr std::string_view LOW_PRIORITY_WORDS = "low_priority_words";
inline constexpr std::string_view VOCABULARY = "vocabulary";
inline constexpr std::string_view RANDOM_WORDS = "random_words";

inline constexpr std::string_view TIMES_TO_SPELL = "times_to_spell";
inline constexpr std::string_view DEFINITIONS = "definitions";
inline constexpr std::string_view SPELLING = "spelling";
inline constexpr std::string_view BrE = "BrE";
inline constexpr std::string_view AmE = "AmE";

inline constexpr std::string_view CORRECT = "correct";
inline constexpr std::string_view INCORRECT = "incorrect";
inline constexpr std::string_view NO_WORD_DICT = "no_word_dic";
inline constexpr std::string_view OK = "ok";
inline constexpr std::string_view ALREADY_EXISTS = "already_exists";

} // namespace constants
