/*
 * Builds the message that names the file, and keeps its path.
 */
#include "core/word_list_error.h"

WordListError::WordListError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("Cannot read the word list " + path.string() + ": " + reason)
    , path(path)
{ }
