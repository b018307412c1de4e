/*
 * Hands the message to std::runtime_error and keeps the code beside it.
 */
#include "core/sqlite_error.h"

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message)
    , code(code)
{ }
