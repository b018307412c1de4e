#pragma once

#include "core/sqlite_statement.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

// An open SQLite database that keeps its prepared statements for reuse.
class SqliteConnection
{
public:
    // `flags` as for sqlite3_open_v2. Throws SqliteError.
    SqliteConnection(const std::filesystem::path& path, int flags);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Fixed SQL without values (schema, pragmas, transaction control).
    void execute(const char* sql);
    // The statement for `sql`, prepared once and reset before it is handed out again.
    SqliteStatement& statement(std::string_view sql);

    // The value of a BLOB column of one row, read straight into the memory `room` gives for its
    // size (a large value selected would be copied once more), through a memory map of the file
    // and without filling the page cache with it. Throws SqliteError.
    void read_blob(const char* table, const char* column, std::int64_t row_id,
                   const std::function<char*(std::size_t size)>& room);

    sqlite3* handle() { return database; }

private:
    sqlite3* database = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> statements;
};
