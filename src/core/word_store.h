#pragma once

#include "core/shared_word_list.h"
#include "core/word_entry.h"
#include "core/word_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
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
//
// A store may start as a shipped list (a SharedWordList) and hold only what differs from it: the
// list's words it no longer has, and entries of its own. The list's entries are never written:
// whatever hands out an entry that may be written through (find, record, at, iteration) first
// gives the store a copy of its own in that word's place, and it is that copy the caller gets.
// for_each_word reads without copying.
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

    // Store order, each item with the store's own entry.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = const Item*;
        using reference = const Item&;

        const_iterator() = default;
        reference operator*() const { return *current; }
        pointer operator->() const { return current; }
        const_iterator& operator++();
        const_iterator operator++(int);
        bool operator==(const const_iterator& other) const
        {
            return store == other.store && place == other.place;
        }

    private:
        friend class WordStore;
        const_iterator(const WordStore* store, std::size_t place);
        void settle();

        const WordStore* store = nullptr;
        // Places count the list's positions first, then the store's added items.
        std::size_t place = 0;
        const Item* current = nullptr;
    };

    WordStore();
    // A store holding the words of `list`, as they are there.
    explicit WordStore(std::shared_ptr<const SharedWordList> list);
    // A copy holds the same entries (shared, not duplicated) and counts as never saved.
    WordStore(const WordStore& other);
    WordStore& operator=(const WordStore& other);
    WordStore(WordStore&& other) noexcept;
    WordStore& operator=(WordStore&& other) noexcept;
    ~WordStore();

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool contains(std::string_view word) const;
    // The stored entry itself; nullptr when the word is absent.
    std::shared_ptr<WordEntry> find(std::string_view word) const;
    // The word with its stored entry; throws std::out_of_range when the word is absent.
    WordRecord record(std::string_view word) const;

    // Stores `entry` itself (not a copy) under `word`.
    void set(const std::string& word, std::shared_ptr<WordEntry> entry);
    // Returns whether the word was present.
    bool erase(std::string_view word);
    // Makes room for `count` added words without rehashing.
    void reserve(std::size_t count);

    // The item at `index` in store order (0 <= index < size()), for uniform picks.
    const Item& at(std::size_t index) const;
    const_iterator begin() const;
    const_iterator end() const;

    // Every word with its entry in store order, read only: no entry of the list is copied.
    void for_each_word(
        const std::function<void(std::string_view word, const WordEntry& entry)>& visit) const;

    // Same words with the same entry contents in the same order.
    bool operator==(const WordStore& other) const;

private:
    friend struct SaveFileAccess;

    // What has become of a word of the list.
    enum class Place : std::uint8_t { Listed, Removed, Own };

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
    // The store's own copy of the list's entry at `position`, made if it has none.
    const Item& own_item_at(std::size_t position) const;
    // Puts `entry` in the place of the list's word at `position`, which has none of its own.
    void put_own(std::size_t position, std::shared_ptr<WordEntry> entry) const;
    void remove_listed(std::size_t position);
    std::size_t listed_count() const;
    // The list position of the index-th word that is still there.
    std::size_t nth_listed(std::size_t index) const;
    void touch(std::int64_t ordinal);
    // The live item of that ordinal, or nullptr: an added one, or the store's own copy of a
    // list word; never reorders the items.
    const Item* find_ordinal(std::int64_t ordinal) const;
    void forget_saved_state();
    void release_entries();
    // The store belongs to the save file of `list`: the entries it holds put their changes there.
    void track_changes(ChangedEntries& list);

    // The words added to the store, and for a store without a list all of them, in ordinal order.
    mutable std::vector<Item> items;
    mutable std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_of;
    mutable std::size_t gaps = 0;
    std::size_t live_count = 0;
    std::int64_t next_ordinal = 1;

    // The list the store starts from, what became of each of its words, and the store's own
    // entries in place of the list's (by list position). Removed positions, in order, for
    // at().
    std::shared_ptr<const SharedWordList> list;
    mutable std::vector<Place> places;
    mutable std::unordered_map<std::size_t, Item> own_items;
    std::vector<std::size_t> removed;

    // What the save file needs to write only what changed: a unique identity (new for every
    // copy), by which entries know the store that holds them; the changed entries of the save
    // file it was last written to or read from (none for a copy); whether the store is in the
    // file as it was last written or read; and the ordinals set or erased since.
    std::uint64_t identity;
    ChangedEntries* changes = nullptr;
    bool saved = false;
    std::unordered_set<std::int64_t> touched_ordinals;
};
