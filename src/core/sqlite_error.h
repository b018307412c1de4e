#pragma once

#include <stdexcept>
#include <string>

// A failed SQLite call, with its result code.
class SqliteError : public std::runtime_error
{
public:
    SqliteError(int code, const std::string& message);

    int code;
};
