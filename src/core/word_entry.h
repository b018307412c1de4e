#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What is known about one word. Every key is optional, and "definitions" also tells a missing
// key (words added by hand) from a null value (random nouns, list words with no known meaning).
//
// Every setter stamps the entry with a fresh revision from one process-wide counter, so a save
// finds the entries changed since the last save by comparing numbers, not contents. Change an
// entry only through its setters; a copy is a new entry with a fresh revision.
class WordEntry
{
public:
    // Part of speech -> its definition texts, both in the order they were given.
    using Definitions = std::vector<std::pair<std::string, std::vector<std::string>>>;

    WordEntry();
    WordEntry(const WordEntry& other);
    WordEntry& operator=(const WordEntry& other);

    // "definitions": present (null or a mapping) or absent.
    bool has_definitions() const { return definitions_value.has_value(); }
    bool definitions_are_null() const
    {
        return has_definitions() && !definitions_value->has_value();
    }
    // The mapping; nullptr when the key is absent or null.
    const Definitions* definitions() const;
    void set_definitions(Definitions definitions);
    void set_null_definitions();
    void remove_definitions();

    // "AmE": the American spelling where it differs.
    const std::optional<std::string>& ame() const { return ame_value; }
    void set_ame(std::string american_spelling);
    void remove_ame();

    // "times_to_spell": correct spellings still needed.
    std::optional<int> times_to_spell() const { return times_to_spell_value; }
    void set_times_to_spell(int times);
    void remove_times_to_spell();

    // "spelling": "BrE" or "AmE", the variant asked at the last strict draw.
    const std::optional<std::string>& spelling() const { return spelling_value; }
    void set_spelling(std::string variant);
    void remove_spelling();

    // Compares the keys and values only, never the revision.
    bool operator==(const WordEntry& other) const;

    std::uint64_t revision() const { return revision_value; }
    // The revision the next change will exceed: a save records it as its high-water mark.
    static std::uint64_t latest_revision();

private:
    void touch();

    std::optional<std::optional<Definitions>> definitions_value;
    std::optional<std::string> ame_value;
    std::optional<int> times_to_spell_value;
    std::optional<std::string> spelling_value;
    std::uint64_t revision_value;
};
