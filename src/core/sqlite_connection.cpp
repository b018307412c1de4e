#include "core/sqlite_connection.h"

#include "core/sqlite_error.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const std::filesystem::path& path, int flags)
{
    const int result = sqlite3_open_v2(path.c_str(), &database, flags, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = database ? sqlite3_errmsg(database) : sqlite3_errstr(result);
        sqlite3_close(database);
        throw SqliteError(result, message);
    }
    sqlite3_extended_result_codes(database, 1);
}

SqliteConnection::~SqliteConnection()
{
    statements.clear();
    sqlite3_close(database);
}

void SqliteConnection::execute(const char* sql)
{
    char* error = nullptr;
    const int result = sqlite3_exec(database, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw SqliteError(sqlite3_extended_errcode(database), message);
    }
}

SqliteStatement& SqliteConnection::statement(std::string_view sql)
{
    auto found = statements.find(sql);
    if (found == statements.end())
        found
            = statements.emplace(std::string(sql), std::make_unique<SqliteStatement>(database, sql))
                  .first;
    found->second->reset();
    return *found->second;
}
