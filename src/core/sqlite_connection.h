#pragma once

#include "core/sqlite_statement.h"

#include <filesystem>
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

    sqlite3* handle() { return database; }

private:
    sqlite3* database = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> statements;
};
