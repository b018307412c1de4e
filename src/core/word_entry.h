#pragma once

#include "core/shared_definitions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChangedEntries;

// What is known about one word. Every key is optional, and "definitions" also tells a missing
// key (words added by hand) from a null value (random nouns, list words with no known meaning).
//
// An entry knows the stores that hold it, and where; every setter of an entry that a store of a
// save file holds puts it on that save file's list of changed entries (ChangedEntries), so a save
// finds what changed without looking at the words that did not. Change an entry only through its
// setters; a copy is a new entry that no store holds yet. The definitions, the bulk of an entry,
// are held immutable and shared by an entry's copies, so a copy is cheap.
class WordEntry
{
public:
    // Part of speech -> its definition texts, both in the order they were given.
    using Definitions = SharedDefinitions::Definitions;

    WordEntry() = default;
    WordEntry(const WordEntry& other);
    WordEntry& operator=(const WordEntry& other);
    ~WordEntry();

    // "definitions": present (null or a mapping) or absent.
    bool has_definitions() const { return definitions_value.has_value(); }
    bool definitions_are_null() const { return has_definitions() && !*definitions_value; }
    // The mapping; nullptr when the key is absent or null.
    const Definitions* definitions() const;
    // The mapping as it is shared; nullptr when the key is absent or null.
    std::shared_ptr<const SharedDefinitions> shared_definitions() const
    {
        return definitions_value ? *definitions_value : nullptr;
    }
    void set_definitions(Definitions definitions);
    // A mapping shared with whatever else holds it, not a copy of it.
    void set_definitions(std::shared_ptr<const SharedDefinitions> definitions);
    void set_null_definitions();
    void remove_definitions();
    // The same "definitions" as `other` has (absent, null, or its very mapping).
    void copy_definitions(const WordEntry& other);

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

    // Compares the keys and values only.
    bool operator==(const WordEntry& other) const;

    // A place that holds the entry: a store's identity and the ordinal of its word there.
    struct Holder
    {
        std::uint64_t store;
        std::int64_t ordinal;

        bool operator==(const Holder&) const = default;
    };
    const std::vector<Holder>& holders() const { return held_by; }

private:
    friend class WordStore;
    friend class ChangedEntries;

    void touch();
    // `changes`: the list of the save file the store belongs to, if it belongs to one.
    void add_holder(Holder holder, ChangedEntries* changes);
    void remove_holder(Holder holder);
    // Changes go on `list` from now on (when it is not null).
    void track(ChangedEntries* list);
    // Its list is gone.
    void detach();

    // Absent, null (a null pointer) or the mapping.
    std::optional<std::shared_ptr<const SharedDefinitions>> definitions_value;
    std::optional<std::string> ame_value;
    std::optional<int> times_to_spell_value;
    std::optional<std::string> spelling_value;
    std::vector<Holder> held_by;
    ChangedEntries* changes = nullptr;
    bool changed = false;
};
