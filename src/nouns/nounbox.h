#pragma once

#include "util/random_engine.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Random English nouns from the noun list "nouns/nouns.dat", a JSON object mapping a letter to
// the nouns filed under it. The list is read anew by every construction.
//
// The draw parameters are loosely typed values, as callers may hand over whatever they hold; each
// is checked and a wrong one raises std::invalid_argument with a message naming it. An absent
// letter is null.
class Nounbox
{
public:
    // The letters a draw may be restricted to: the alphabet in keyboard order, without "x".
    static constexpr std::string_view available_letters = "qwertyuiopasdfghjklzcvbnm";

    // Throws std::runtime_error when the noun list is missing or malformed.
    explicit Nounbox(RandomEngine& random = unseeded_random_engine());

    std::map<std::string, std::vector<std::string>> nouns;

    std::string random_word(const nlohmann::json& letter = nullptr,
                            const nlohmann::json& min_letter_count = 1);

    // count different draws (a noun listed twice may come twice), each candidate equally likely,
    // in random order.
    std::vector<std::string> random_words(const nlohmann::json& letter = nullptr,
                                          const nlohmann::json& min_letter_count = 1,
                                          const nlohmann::json& count = 1);

    // How many nouns a draw with these parameters chooses among (a noun listed twice counts
    // twice). Checks the parameters as a draw does.
    std::size_t candidate_count(const nlohmann::json& letter = nullptr,
                                const nlohmann::json& min_letter_count = 1) const;

    // A whole number of at least 1; anything else raises std::invalid_argument.
    static void check_int(std::string_view name, const nlohmann::json& value);

private:
    std::vector<const std::string*> candidates(const nlohmann::json& letter,
                                               const nlohmann::json& min_letter_count) const;

    RandomEngine* random;
};
