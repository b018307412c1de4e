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

// Read through a page cache of a few pages: the value's pages are read once, and taking each
// into the cache would only cost fresh memory. Through a memory map, its pages are copied
// straight from the system's cache rather than read one system call at a time.
void SqliteConnection::read_blob(const char* table, const char* column, std::int64_t row_id,
                                 const std::function<char*(std::size_t size)>& room)
{
    const auto setting = [this](const char* sql, std::int64_t otherwise) {
        SqliteStatement& pragma = statement(sql);
        const std::int64_t value = pragma.step() ? pragma.integer(0) : otherwise;
        pragma.reset();
        return value;
    };
    const std::int64_t kept_cache = setting("PRAGMA cache_size", -2000);
    const std::int64_t kept_map = setting("PRAGMA mmap_size", 0);
    // More than any save file; SQLite maps no more than the file holds.
    execute("PRAGMA cache_size = 8; PRAGMA mmap_size = 1073741824");
    sqlite3_blob* blob = nullptr;
    int result = sqlite3_blob_open(database, "main", table, column, row_id, 0, &blob);
    if (result == SQLITE_OK) {
        const int size = sqlite3_blob_bytes(blob);
        result = sqlite3_blob_read(blob, room(static_cast<std::size_t>(size)), size, 0);
    }
    const std::string message = result == SQLITE_OK ? "" : sqlite3_errmsg(database);
    const int code = sqlite3_extended_errcode(database);
    sqlite3_blob_close(blob);
    execute(("PRAGMA cache_size = " + std::to_string(kept_cache)
             + "; PRAGMA mmap_size = " + std::to_string(kept_map))
                .c_str());
    if (result != SQLITE_OK)
        throw SqliteError(code, message);
}
