#pragma once

#include "platform/random_engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Random English nouns from the noun list "nouns/nouns.dat", a JSON object mapping a letter to
// the nouns filed under it. The list is read once per process and shared by every Nounbox; it is
// read again only when the file at that path changes.
//
// The draw parameters are loosely typed values, as callers may hand over whatever they hold; each
// is checked and a wrong one raises std::invalid_argument with a message naming it. An absent
// letter is null.
class Nounbox
{
public:
    // The letters a draw may be restricted to: the alphabet in keyboard order, without "x".
    static constexpr std::string_view available_letters = "qwertyuiopasdfghjklzcvbnm";

    // Throws NounListError when the noun list is missing or malformed.
    explicit Nounbox(RandomEngine& random = unseeded_random_engine());

    using NounList = std::map<std::string, std::vector<std::string>>;

    std::shared_ptr<const NounList> nouns;

    std::string random_word(const nlohmann::json& letter = nullptr,
                            const nlohmann::json& min_letter_count = 1);

    // count different draws (a noun listed twice may come twice), each candidate equally likely,
    // in random order.
    std::vector<std::string> random_words(const nlohmann::json& letter = nullptr,
                                          const nlohmann::json& min_letter_count = 1,
                                          const nlohmann::json& count = 1);

    // One noun drawn with equal chance among the candidates `accept` takes; nothing when it takes
    // none. Each candidate is offered once at most, so the draw ends however many are refused.
    // Checks the parameters and raises the same errors as random_word.
    std::optional<std::string>
    random_word_where(const nlohmann::json& letter, const nlohmann::json& min_letter_count,
                      const std::function<bool(const std::string&)>& accept);

    // A whole number of at least 1; anything else raises std::invalid_argument.
    static void check_int(std::string_view name, const nlohmann::json& value);

private:
    std::vector<const std::string*> candidates(const nlohmann::json& letter,
                                               const nlohmann::json& min_letter_count) const;
    // The candidates, or the shortage error when there are fewer than `wanted`.
    std::vector<const std::string*> enough_candidates(const nlohmann::json& letter,
                                                      const nlohmann::json& min_letter_count,
                                                      std::uint64_t wanted) const;
    const std::string& draw_next(std::vector<const std::string*>& drawable, std::size_t place);

    RandomEngine* random;
};
