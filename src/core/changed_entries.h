#pragma once

#include <unordered_set>

class WordEntry;

// The entries that the stores of one save file's learners hold and that changed since they were
// last saved, so a save finds what changed without looking at the words that did not. Owned by
// the SaveFile; an entry joins it through a store that belongs to it (see WordStore). Used from
// one thread, as the learners are.
class ChangedEntries
{
public:
    ChangedEntries() = default;
    ChangedEntries(const ChangedEntries&) = delete;
    ChangedEntries& operator=(const ChangedEntries&) = delete;
    // The entries still on the list forget it, so none reaches it once it is gone.
    ~ChangedEntries();

    // In no particular order.
    const std::unordered_set<WordEntry*>& entries() const { return changed; }
    // Takes the entry off the list, once every store that holds it has saved it.
    void forget(WordEntry& entry);

private:
    friend class WordEntry;

    std::unordered_set<WordEntry*> changed;
};
