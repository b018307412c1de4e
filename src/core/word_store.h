#pragma once

#include "core/word_entry.h"
#include "core/word_record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Words mapped to their shared entries, in insertion order, found by word in constant time.
// Replacing the entry of a present word keeps its place; a word removed and put back goes to
// the end. Removal leaves a gap that the next ordered access closes, so set() and erase()
// invalidate iterators and references to items.
class WordStore
{
public:
    struct Item
    {
        std::string word;
        std::shared_ptr<WordEntry> entry;
        // Rises along the store order; stays with the word while it is in the store.
        std::int64_t ordinal;
    };

    WordStore();
    // A copy holds the same entries (shared, not duplicated) and counts as never saved.
    WordStore(const WordStore& other);
    WordStore& operator=(const WordStore& other);
    WordStore(WordStore&& other) noexcept;
    WordStore& operator=(WordStore&& other) noexcept;
    ~WordStore();

    std::size_t size() const { return live_count; }
    bool empty() const { return live_count == 0; }
    bool contains(std::string_view word) const;
    // The stored entry itself; nullptr when the word is absent.
    std::shared_ptr<WordEntry> find(std::string_view word) const;
    // The word with its stored entry; throws std::out_of_range when the word is absent.
    WordRecord record(std::string_view word) const;

    // Stores `entry` itself (not a copy) under `word`.
    void set(const std::string& word, std::shared_ptr<WordEntry> entry);
    // Returns whether the word was present.
    bool erase(std::string_view word);
    // Makes room for `count` words without rehashing.
    void reserve(std::size_t count);

    // The item at `index` in store order (0 <= index < size()), for uniform picks.
    const Item& at(std::size_t index) const;
    std::vector<Item>::const_iterator begin() const;
    std::vector<Item>::const_iterator end() const;

    // Same words with the same entry contents in the same order.
    bool operator==(const WordStore& other) const;

private:
    friend struct SaveFileAccess;

    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view> {}(text);
        }
    };

    void compact() const;
    void append(std::string word, std::shared_ptr<WordEntry> entry, std::int64_t ordinal);
    // Puts `entry` in the item's place, telling both entries.
    void replace_entry(const Item& item, std::shared_ptr<WordEntry> entry);
    void touch(std::int64_t ordinal);
    // The live item of that ordinal, or nullptr; never reorders the items.
    const Item* find_ordinal(std::int64_t ordinal) const;
    void forget_saved_state();

    mutable std::vector<Item> items;
    mutable std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_of;
    mutable std::size_t gaps = 0;
    std::size_t live_count = 0;
    std::int64_t next_ordinal = 1;

    // What the save file needs to write only what changed: a unique identity (new for every
    // copy), by which entries know the store that holds them; whether the store is in the file
    // as it was last written or read; and the ordinals set or erased since.
    std::uint64_t identity;
    bool saved = false;
    std::unordered_set<std::int64_t> touched_ordinals;
};
