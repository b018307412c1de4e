/*
 * Forgetting an entry updates both the set and the entry's own flag.
 */
#include "core/changed_entries.h"

#include "core/word_entry.h"

ChangedEntries::~ChangedEntries()
{
    for (WordEntry* entry : changed)
        entry->detach();
}

void ChangedEntries::forget(WordEntry& entry)
{
    if (entry.changed)
        changed.erase(&entry);
    entry.changed = false;
}
