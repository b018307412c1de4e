/*
 * Holds either finished stores or a loader with a stored summary. The first dereference runs the
 * loader and keeps its result; from then on summary counts the live stores, while before that it
 * returns the stored figures without loading anything.
 */
#include "core/lazy_dictionaries.h"

LazyDictionaries::LazyDictionaries(Dictionaries ready)
    : value(std::move(ready))
{ }

LazyDictionaries::LazyDictionaries(std::function<Dictionaries()> loader, Summary summary)
    : loader(std::move(loader))
    , stored_summary(summary)
{ }

Dictionaries& LazyDictionaries::operator*()
{
    if (!value)
        value.emplace(loader());
    return *value;
}

LazyDictionaries::Summary LazyDictionaries::summary() const
{
    if (!value)
        return stored_summary;
    return {value->high_priority_words.version,
            value->low_priority_words.version,
            value->high_priority_words.data.size(),
            value->low_priority_words.data.size(),
            value->vocabulary.size(),
            value->learned_words.size()};
}
