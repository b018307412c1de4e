/*
 * Owns one prepared statement from compiling to finalizing and turns failed SQLite calls into
 * SqliteError. Values are bound first, then step() is called until it returns false, with columns
 * read in between, and reset() clears the way for the next use. Views from text() and blob() point
 * into SQLite's memory and end with the next step() or reset().
 */
#include "core/sqlite_statement.h"

#include "core/sqlite_error.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql)
    : database(database)
{
    // If this throws, the destructor does not run, but SQLite leaves the statement null on
    // failure, so nothing is leaked.
    check(sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text)
{
    check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                              SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::bind_blob(int index, std::string_view bytes)
{
    check(sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC));
    return *this;
}

SqliteStatement& SqliteStatement::bind_null(int index)
{
    check(sqlite3_bind_null(statement, index));
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Code and message are copied before the reset, since later calls on the connection may
    // replace them. The reset ends the failed run.
    const int code = sqlite3_extended_errcode(database);
    const std::string message = sqlite3_errmsg(database);
    sqlite3_reset(statement);
    throw SqliteError(code, message);
}

void SqliteStatement::run()
{
    while (step()) { }
    reset();
}

void SqliteStatement::reset()
{
    // The result is ignored because it only repeats the failure of the last step, which step() has
    // already thrown. Clearing the bindings drops the pointers to the caller's memory.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int SqliteStatement::type(int column) const
{
    return sqlite3_column_type(statement, column);
}

bool SqliteStatement::is_null(int column) const
{
    return type(column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(statement, column);
}

std::string_view SqliteStatement::text(int column) const
{
    // The text is fetched before its size, because a conversion to UTF-8 can change the byte
    // count. NULL gives an empty view, so only is_null() tells it from an empty string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

std::string_view SqliteStatement::blob(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // SQLite returns a null pointer for a blob of length zero too, which also becomes an empty
    // view.
    return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

void SqliteStatement::check(int result) const
{
    // Suits calls that succeed with SQLITE_OK; step() sorts its own results, as a row or the end
    // is not an error there.
    if (result != SQLITE_OK)
        throw SqliteError(result, sqlite3_errmsg(database));
}
