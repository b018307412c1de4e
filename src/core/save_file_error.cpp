/*
 * Puts the path and the reason into one message and keeps the path itself for callers.
 */
#include "core/save_file_error.h"

SaveFileError::SaveFileError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("Save file " + path.string() + ": " + reason)
    , path(path)
{ }
