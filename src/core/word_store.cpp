#include "core/word_store.h"

#include <algorithm>
#include <stdexcept>

namespace {
std::uint64_t identity_counter = 0;
}

WordStore::WordStore()
    : identity(++identity_counter)
{ }

// A copy has never been written anywhere, so its first save writes it whole.
WordStore::WordStore(const WordStore& other)
    : identity(++identity_counter)
{
    for (const Item& item : other)
        append(item.word, item.entry, item.ordinal);
}

WordStore& WordStore::operator=(const WordStore& other)
{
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
    , identity(other.identity)
    , saved(other.saved)
    , touched_ordinals(std::move(other.touched_ordinals))
{
    other.items.clear();
    other.index_of.clear();
    other.gaps = 0;
    other.live_count = 0;
    other.next_ordinal = 1;
    other.identity = ++identity_counter;
    other.forget_saved_state();
}

WordStore& WordStore::operator=(WordStore&& other) noexcept
{
    if (this != &other) {
        WordStore moved(std::move(other));
        std::swap(items, moved.items);
        std::swap(index_of, moved.index_of);
        std::swap(gaps, moved.gaps);
        std::swap(live_count, moved.live_count);
        std::swap(next_ordinal, moved.next_ordinal);
        std::swap(identity, moved.identity);
        std::swap(saved, moved.saved);
        std::swap(touched_ordinals, moved.touched_ordinals);
    }
    return *this;
}

WordStore::~WordStore()
{
    for (const Item& item : items) {
        if (item.entry)
            item.entry->remove_holder({identity, item.ordinal});
    }
}

bool WordStore::contains(std::string_view word) const
{
    return index_of.find(word) != index_of.end();
}

std::shared_ptr<WordEntry> WordStore::find(std::string_view word) const
{
    const auto found = index_of.find(word);
    return found == index_of.end() ? nullptr : items[found->second].entry;
}

WordRecord WordStore::record(std::string_view word) const
{
    const auto found = index_of.find(word);
    if (found == index_of.end())
        throw std::out_of_range("No entry for the word " + std::string(word));
    return {found->first, items[found->second].entry};
}

void WordStore::set(const std::string& word, std::shared_ptr<WordEntry> entry)
{
    const auto found = index_of.find(word);
    if (found != index_of.end()) {
        const Item& item = items[found->second];
        replace_entry(item, std::move(entry));
        touch(item.ordinal);
        return;
    }
    touch(next_ordinal);
    append(word, std::move(entry), next_ordinal);
}

bool WordStore::erase(std::string_view word)
{
    const auto found = index_of.find(word);
    if (found == index_of.end())
        return false;
    Item& item = items[found->second];
    touch(item.ordinal);
    item.entry->remove_holder({identity, item.ordinal});
    item.entry.reset();
    ++gaps;
    --live_count;
    index_of.erase(found);
    return true;
}

void WordStore::reserve(std::size_t count)
{
    items.reserve(count);
    index_of.reserve(count);
}

const WordStore::Item& WordStore::at(std::size_t index) const
{
    compact();
    return items.at(index);
}

std::vector<WordStore::Item>::const_iterator WordStore::begin() const
{
    compact();
    return items.cbegin();
}

std::vector<WordStore::Item>::const_iterator WordStore::end() const
{
    compact();
    return items.cend();
}

bool WordStore::operator==(const WordStore& other) const
{
    return size() == other.size()
        && std::equal(begin(), end(), other.begin(), [](const Item& left, const Item& right) {
               return left.word == right.word && *left.entry == *right.entry;
           });
}

void WordStore::compact() const
{
    if (gaps == 0)
        return;
    std::erase_if(items, [](const Item& item) { return !item.entry; });
    for (std::size_t index = 0; index < items.size(); ++index)
        index_of.find(items[index].word)->second = index;
    gaps = 0;
}

void WordStore::append(std::string word, std::shared_ptr<WordEntry> entry, std::int64_t ordinal)
{
    entry->add_holder({identity, ordinal});
    items.push_back({std::move(word), std::move(entry), ordinal});
    index_of.emplace(items.back().word, items.size() - 1);
    ++live_count;
    next_ordinal = std::max(next_ordinal, ordinal + 1);
}

void WordStore::replace_entry(const Item& item, std::shared_ptr<WordEntry> entry)
{
    Item& held = const_cast<Item&>(item);
    held.entry->remove_holder({identity, held.ordinal});
    entry->add_holder({identity, held.ordinal});
    held.entry = std::move(entry);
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
