#include "core/word_entry.h"

namespace {
// Single-threaded like the rest of the engine: entries change on the event thread only.
std::uint64_t revision_counter = 0;
} // namespace

WordEntry::WordEntry()
    : revision_value(++revision_counter)
{ }

WordEntry::WordEntry(const WordEntry& other)
    : definitions_value(other.definitions_value)
    , ame_value(other.ame_value)
    , times_to_spell_value(other.times_to_spell_value)
    , spelling_value(other.spelling_value)
    , revision_value(++revision_counter)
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

const WordEntry::Definitions* WordEntry::definitions() const
{
    return definitions_value && *definitions_value ? &**definitions_value : nullptr;
}

void WordEntry::set_definitions(Definitions definitions)
{
    definitions_value = std::optional<Definitions>(std::move(definitions));
    touch();
}

void WordEntry::set_null_definitions()
{
    definitions_value = std::optional<Definitions>();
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
    return definitions_value == other.definitions_value && ame_value == other.ame_value
        && times_to_spell_value == other.times_to_spell_value
        && spelling_value == other.spelling_value;
}

std::uint64_t WordEntry::latest_revision()
{
    return revision_counter;
}

void WordEntry::touch()
{
    revision_value = ++revision_counter;
}
