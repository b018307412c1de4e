/*
 * Joins path and reason into the message and keeps the path for handlers.
 */
#include "core/nouns/noun_list_error.h"

NounListError::NounListError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("Cannot read the noun list " + path.string() + ": " + reason)
    , path(path)
{ }
