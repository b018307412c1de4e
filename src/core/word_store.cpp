/*
 * Keeps an ordered map from words to shared entries in two layers: the positions of an optional
 * shipped list, then the words added since. Lookups try the added words through index_of first and
 * then the list, where places tells whether a position is as listed, removed, or replaced by an
 * entry in own_items. Even const methods may copy an entry out of the list when they hand it out.
 * Entries know their store by identity and ordinal, so each add_holder needs its matching
 * remove_holder when the entry leaves.
 */
#include "core/word_store.h"

#include <algorithm>
#include <stdexcept>

namespace {
std::uint64_t identity_counter = 0;
}

WordStore::const_iterator::const_iterator(const WordStore* store, std::size_t place)
    : store(store)
    , place(place)
{
    settle();
}

WordStore::const_iterator& WordStore::const_iterator::operator++()
{
    ++place;
    settle();
    return *this;
}

WordStore::const_iterator WordStore::const_iterator::operator++(int)
{
    const_iterator before = *this;
    ++*this;
    return before;
}

// Moves on to the next place that holds a word and points at its item.
void WordStore::const_iterator::settle()
{
    // With a list of three words, the second removed, and two added words, the places visited are
    // 0, 2, 3 and 4, and 5 is the end. Added items need no gap check because begin() and end()
    // compact first.
    const std::size_t listed = store->list ? store->list->size() : 0;
    while (place < listed && store->places[place] == Place::Removed)
        ++place;
    // Landing on a list word gives the store its own copy of that entry. The pointer stays good
    // while own_items grows, since an unordered_map does not move its elements.
    if (place < listed)
        current = &store->own_item_at(place);
    else if (place - listed < store->items.size())
        current = &store->items[place - listed];
    else
        current = nullptr;
}

WordStore::WordStore()
    : identity(++identity_counter)
{ }

// Ordinals from 1 to the list's size belong to its positions, so after a list of 3 words the first
// added word gets 4. Members are initialised in declaration order: next_ordinal reads the
// parameter before it is moved from, and places must use the member.
WordStore::WordStore(std::shared_ptr<const SharedWordList> list)
    : next_ordinal(std::int64_t(list->size()) + 1)
    , list(std::move(list))
    , places(this->list->size(), Place::Listed)
    , identity(++identity_counter)
{ }

// A copy has never been written anywhere, so its first save writes it whole.
WordStore::WordStore(const WordStore& other)
    : next_ordinal(other.next_ordinal)
    , list(other.list)
    , places(other.places)
    , removed(other.removed)
    , identity(++identity_counter)
{
    // Both stores now hold the same entry objects, so each entry is told of this store too, under
    // its new identity.
    for (const auto& [position, item] : other.own_items) {
        item.entry->add_holder({identity, item.ordinal}, changes);
        own_items.emplace(position, item);
    }
    for (const Item& item : other.items) {
        if (item.entry)
            append(item.word, item.entry, item.ordinal);
    }
}

WordStore& WordStore::operator=(const WordStore& other)
{
    // The copy is complete before the old contents are given up. The store ends with a fresh
    // identity, no save file to report to and no saved mark.
    if (this != &other)
        *this = WordStore(other);
    return *this;
}

// The entries know the store by its identity, which moves with the items.
WordStore::WordStore(WordStore&& other) noexcept
    : items(std::move(other.items))
    , index_of(std::move(other.index_of))
    , gaps(other.gaps)
    , live_count(other.live_count)
    , next_ordinal(other.next_ordinal)
    , list(std::move(other.list))
    , places(std::move(other.places))
    , own_items(std::move(other.own_items))
    , removed(std::move(other.removed))
    , identity(other.identity)
    , changes(other.changes)
    , saved(other.saved)
    , touched_ordinals(std::move(other.touched_ordinals))
{
    // A moved-from container may still hold something, so the source is emptied by hand. It stays
    // usable as an empty store, with no entries to release under the identity that moved away.
    other.items.clear();
    other.index_of.clear();
    other.gaps = 0;
    other.live_count = 0;
    other.next_ordinal = 1;
    other.list.reset();
    other.places.clear();
    other.own_items.clear();
    other.removed.clear();
    other.identity = ++identity_counter;
    other.changes = nullptr;
    other.forget_saved_state();
}

WordStore& WordStore::operator=(WordStore&& other) noexcept
{
    if (this != &other) {
        // The old contents end up in moved together with their old identity, so its destructor
        // releases them under the identity they were added with.
        WordStore moved(std::move(other));
        std::swap(items, moved.items);
        std::swap(index_of, moved.index_of);
        std::swap(gaps, moved.gaps);
        std::swap(live_count, moved.live_count);
        std::swap(next_ordinal, moved.next_ordinal);
        std::swap(list, moved.list);
        std::swap(places, moved.places);
        std::swap(own_items, moved.own_items);
        std::swap(removed, moved.removed);
        std::swap(identity, moved.identity);
        std::swap(changes, moved.changes);
        std::swap(saved, moved.saved);
        std::swap(touched_ordinals, moved.touched_ordinals);
    }
    return *this;
}

WordStore::~WordStore()
{
    // Entries are shared and may outlive the store, in a WordRecord for instance, so they must be
    // told that it is gone.
    release_entries();
}

void WordStore::track_changes(ChangedEntries& list)
{
    if (changes == &list)
        return;
    changes = &list;
    for (const auto& [position, item] : own_items)
        item.entry->track(changes);
    for (const Item& item : items) {
        if (item.entry)
            item.entry->track(changes);
    }
}

void WordStore::release_entries()
{
    for (const auto& [position, item] : own_items)
        item.entry->remove_holder({identity, item.ordinal});
    for (const Item& item : items) {
        if (item.entry)
            item.entry->remove_holder({identity, item.ordinal});
    }
}

std::size_t WordStore::size() const
{
    return listed_count() + live_count;
}

std::size_t WordStore::listed_count() const
{
    return list ? list->size() - removed.size() : 0;
}

bool WordStore::contains(std::string_view word) const
{
    if (index_of.find(word) != index_of.end())
        return true;
    if (!list)
        return false;
    const auto position = list->position_of(word);
    return position && places[*position] != Place::Removed;
}

std::shared_ptr<WordEntry> WordStore::find(std::string_view word) const
{
    // Added words come first: a list word removed and put back lives in items, while its list
    // position stays Removed.
    if (const auto found = index_of.find(word); found != index_of.end())
        return items[found->second].entry;
    if (list) {
        if (const auto position = list->position_of(word);
            position && places[*position] != Place::Removed)
            return own_item_at(*position).entry;
    }
    return nullptr;
}

WordRecord WordStore::record(std::string_view word) const
{
    const std::shared_ptr<WordEntry> entry = find(word);
    if (!entry)
        throw std::out_of_range("No entry for the word " + std::string(word));
    return {std::string(word), entry};
}

// Replaces in place when the word is present, otherwise appends. The entry must not be null, since
// it is told of its holder at once.
void WordStore::set(const std::string& word, std::shared_ptr<WordEntry> entry)
{
    if (const auto found = index_of.find(word); found != index_of.end()) {
        const Item& item = items[found->second];
        replace_entry(item, std::move(entry));
        touch(item.ordinal);
        return;
    }
    if (list) {
        if (const auto position = list->position_of(word);
            position && places[*position] != Place::Removed) {
            const Item& item = own_item_at(*position);
            replace_entry(item, std::move(entry));
            touch(item.ordinal);
            return;
        }
    }
    touch(next_ordinal);
    append(word, std::move(entry), next_ordinal);
}

bool WordStore::erase(std::string_view word)
{
    if (const auto found = index_of.find(word); found != index_of.end()) {
        Item& item = items[found->second];
        touch(item.ordinal);
        item.entry->remove_holder({identity, item.ordinal});
        // The item stays as a gap with an empty entry, so the indexes in index_of for later items
        // remain right until compact() runs.
        item.entry.reset();
        ++gaps;
        --live_count;
        index_of.erase(found);
        return true;
    }
    if (!list)
        return false;
    const auto position = list->position_of(word);
    if (!position || places[*position] == Place::Removed)
        return false;
    // A list word's ordinal is its position plus one, so position 0 is touched as 1.
    touch(std::int64_t(*position) + 1);
    remove_listed(*position);
    return true;
}

void WordStore::remove_listed(std::size_t position)
{
    if (places[position] == Place::Own) {
        const auto own = own_items.find(position);
        own->second.entry->remove_holder({identity, own->second.ordinal});
        own_items.erase(own);
    }
    places[position] = Place::Removed;
    // Kept sorted, since nth_listed() searches it by halving: removing position 1 after 0 and 3
    // gives 0, 1, 3.
    removed.insert(std::upper_bound(removed.begin(), removed.end(), position), position);
}

void WordStore::reserve(std::size_t count)
{
    items.reserve(count);
    index_of.reserve(count);
}

const WordStore::Item& WordStore::at(std::size_t index) const
{
    if (index < listed_count())
        return own_item_at(nth_listed(index));
    // Without gaps the rest of the index is a direct offset into items: with 2 list words left,
    // index 3 is items[1].
    compact();
    return items.at(index - listed_count());
}

// The index-th position not removed is the index plus the removed positions before it; the
// removed positions r[j], in order, have r[j] - j positions left before them.
std::size_t WordStore::nth_listed(std::size_t index) const
{
    // With positions 1 and 3 removed, index 1 passes the first (1 - 0 <= 1) but not the second (3
    // - 1 > 1), so low ends at 1 and the result is position 2. Index 2 passes both and gives 4.
    std::size_t low = 0;
    std::size_t high = removed.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (removed[middle] - middle <= index)
            low = middle + 1;
        else
            high = middle;
    }
    return index + low;
}

WordStore::const_iterator WordStore::begin() const
{
    compact();
    return const_iterator(this, 0);
}

WordStore::const_iterator WordStore::end() const
{
    compact();
    return const_iterator(this, (list ? list->size() : 0) + items.size());
}

void WordStore::for_each_word(
    const std::function<void(std::string_view word, const WordEntry& entry)>& visit) const
{
    // The visitor must not add or erase words of this store, as the loops run directly over its
    // containers.
    if (list) {
        for (std::size_t position = 0; position < list->size(); ++position) {
            switch (places[position]) {
            case Place::Listed:
                visit(list->word(position), list->entry(position));
                break;
            case Place::Own:
                visit(own_items.at(position).word, *own_items.at(position).entry);
                break;
            case Place::Removed:
                break;
            }
        }
    }
    for (const Item& item : items) {
        if (item.entry)
            visit(item.word, *item.entry);
    }
}

bool WordStore::operator==(const WordStore& other) const
{
    // Equal sizes keep mine[next] within range below, as both walks visit the same number of
    // words.
    if (size() != other.size())
        return false;
    std::vector<std::pair<std::string_view, const WordEntry*>> mine;
    mine.reserve(size());
    for_each_word(
        [&](std::string_view word, const WordEntry& entry) { mine.emplace_back(word, &entry); });
    std::size_t next = 0;
    bool same = true;
    other.for_each_word([&](std::string_view word, const WordEntry& entry) {
        same = same && mine[next].first == word && *mine[next].second == entry;
        ++next;
    });
    return same;
}

void WordStore::compact() const
{
    if (gaps == 0)
        return;
    // Gaps go before the indexes are renewed: a word erased and added again has a gap and a live
    // item of the same name, and only the live one belongs in index_of. The order is kept, so
    // ordinals still rise.
    std::erase_if(items, [](const Item& item) { return !item.entry; });
    for (std::size_t index = 0; index < items.size(); ++index)
        index_of.find(items[index].word)->second = index;
    gaps = 0;
}

void WordStore::append(std::string word, std::shared_ptr<WordEntry> entry, std::int64_t ordinal)
{
    entry->add_holder({identity, ordinal}, changes);
    items.push_back({std::move(word), std::move(entry), ordinal});
    index_of.emplace(items.back().word, items.size() - 1);
    ++live_count;
    // A copy passes ordinals given out earlier, so this may raise next_ordinal but never lowers
    // it.
    next_ordinal = std::max(next_ordinal, ordinal + 1);
}

void WordStore::replace_entry(const Item& item, std::shared_ptr<WordEntry> entry)
{
    Item& held = const_cast<Item&>(item);
    held.entry->remove_holder({identity, held.ordinal});
    // The entry is told before it is moved from; the item keeps its word and ordinal, and so its
    // place.
    entry->add_holder({identity, held.ordinal}, changes);
    held.entry = std::move(entry);
}

// The copy is the store's own from now on, but holds what the list holds, so there is nothing
// to save until it is written into.
const WordStore::Item& WordStore::own_item_at(std::size_t position) const
{
    // The position must not be Removed: own_items has nothing there, and at() would throw.
    if (places[position] == Place::Listed)
        put_own(position, std::make_shared<WordEntry>(list->entry(position)));
    return own_items.at(position);
}

void WordStore::put_own(std::size_t position, std::shared_ptr<WordEntry> entry) const
{
    const auto ordinal = std::int64_t(position) + 1;
    entry->add_holder({identity, ordinal}, changes);
    own_items.emplace(position,
                      Item {std::string(list->word(position)), std::move(entry), ordinal});
    places[position] = Place::Own;
}

// A store never written is written whole, so only a written one records what changed.
void WordStore::touch(std::int64_t ordinal)
{
    if (saved)
        touched_ordinals.insert(ordinal);
}

// Gaps keep their ordinals, so the items stay in ordinal order without closing them: a save
// looks up what changed without reordering the whole store.
const WordStore::Item* WordStore::find_ordinal(std::int64_t ordinal) const
{
    if (list && ordinal >= 1 && ordinal <= std::int64_t(list->size())) {
        const auto position = static_cast<std::size_t>(ordinal - 1);
        const auto own = own_items.find(position);
        return own == own_items.end() ? nullptr : &own->second;
    }
    // The search gives the first ordinal not below the wanted one, so equality is still to be
    // checked: with ordinals 4 and 6, asking for 5 lands on 6 and yields nullptr. A gap yields
    // nullptr too.
    const auto found = std::lower_bound(
        items.begin(), items.end(), ordinal,
        [](const Item& item, std::int64_t wanted) { return item.ordinal < wanted; });
    return found != items.end() && found->ordinal == ordinal && found->entry ? &*found : nullptr;
}

void WordStore::forget_saved_state()
{
    touched_ordinals.clear();
    saved = false;
}
