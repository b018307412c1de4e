#include "core/sqlite_transaction.h"

#include "core/sqlite_connection.h"

#include <sqlite3.h>

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, const char* begin)
    : connection(connection)
{
    connection.execute(begin);
}

SqliteTransaction::~SqliteTransaction()
{
    // A destructor must not throw, so a failed rollback is ignored.
    if (!committed)
        sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    connection.execute("COMMIT");
    committed = true;
}
