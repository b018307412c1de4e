#include "core/word_entry.h"

#include "core/changed_entries.h"

#include <algorithm>

// A copy holds the values only: no store holds it yet.
WordEntry::WordEntry(const WordEntry& other)
    : definitions_value(other.definitions_value)
    , ame_value(other.ame_value)
    , times_to_spell_value(other.times_to_spell_value)
    , spelling_value(other.spelling_value)
{ }

WordEntry& WordEntry::operator=(const WordEntry& other)
{
    definitions_value = other.definitions_value;
    ame_value = other.ame_value;
    times_to_spell_value = other.times_to_spell_value;
    spelling_value = other.spelling_value;
    touch();
    return *this;
}

WordEntry::~WordEntry()
{
    if (changed)
        changes->changed.erase(this);
}

const WordEntry::Definitions* WordEntry::definitions() const
{
    return definitions_value && *definitions_value ? &(*definitions_value)->get() : nullptr;
}

void WordEntry::set_definitions(Definitions definitions)
{
    set_definitions(std::make_shared<const SharedDefinitions>(std::move(definitions)));
}

void WordEntry::set_definitions(std::shared_ptr<const SharedDefinitions> definitions)
{
    definitions_value = std::move(definitions);
    touch();
}

void WordEntry::set_null_definitions()
{
    definitions_value = std::shared_ptr<const SharedDefinitions>();
    touch();
}

void WordEntry::copy_definitions(const WordEntry& other)
{
    definitions_value = other.definitions_value;
    touch();
}

void WordEntry::remove_definitions()
{
    definitions_value.reset();
    touch();
}

void WordEntry::set_ame(std::string american_spelling)
{
    ame_value = std::move(american_spelling);
    touch();
}

void WordEntry::remove_ame()
{
    ame_value.reset();
    touch();
}

void WordEntry::set_times_to_spell(int times)
{
    times_to_spell_value = times;
    touch();
}

void WordEntry::remove_times_to_spell()
{
    times_to_spell_value.reset();
    touch();
}

void WordEntry::set_spelling(std::string variant)
{
    spelling_value = std::move(variant);
    touch();
}

void WordEntry::remove_spelling()
{
    spelling_value.reset();
    touch();
}

bool WordEntry::operator==(const WordEntry& other) const
{
    const auto same_definitions = [&] {
        if (has_definitions() != other.has_definitions()
            || definitions_are_null() != other.definitions_are_null())
            return false;
        if (!definitions_value || !*definitions_value
            || *definitions_value == *other.definitions_value)
            return true;
        // The same text is the same definitions, parsed or not.
        const std::string_view text = (*definitions_value)->text();
        if (!text.empty() && text == (*other.definitions_value)->text())
            return true;
        return *definitions() == *other.definitions();
    };
    return same_definitions() && ame_value == other.ame_value
        && times_to_spell_value == other.times_to_spell_value
        && spelling_value == other.spelling_value;
}

// An entry no store holds is written whole by the store that takes it, and so is one that only
// stores of no save file hold (new or replaced ones, which a save writes whole).
void WordEntry::touch()
{
    if (!held_by.empty() && changes && !changed) {
        changes->changed.insert(this);
        changed = true;
    }
}

void WordEntry::add_holder(Holder holder, ChangedEntries* changes)
{
    held_by.push_back(holder);
    track(changes);
}

void WordEntry::track(ChangedEntries* list)
{
    // A change already listed stays on its list until it is saved.
    if (list && !changed)
        changes = list;
}

void WordEntry::detach()
{
    changes = nullptr;
    changed = false;
}

void WordEntry::remove_holder(Holder holder)
{
    const auto found = std::find(held_by.begin(), held_by.end(), holder);
    if (found != held_by.end()) {
        *found = held_by.back();
        held_by.pop_back();
    }
}
