#pragma once

class SqliteConnection;

// Rolled back unless committed. Saves take the write lock at once ("BEGIN IMMEDIATE"); reads
// take a plain "BEGIN" for one consistent view and end by rolling back.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteConnection& connection, const char* begin = "BEGIN IMMEDIATE");
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& connection;
    bool committed = false;
};
