#pragma once

#include "core/sqlite_connection.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

// Opening, checking and upgrading the save file's database. Internal to the engine.
namespace save_file {

struct OpenFile
{
    std::filesystem::path path;
    // Which file the connection has open, so a file replaced under it is opened afresh.
    dev_t device;
    ino_t inode;
    std::string file_id;
    std::unique_ptr<SqliteConnection> connection;
};

// The open file at `path`, upgraded to the current schema; nullptr when there is none. The
// connection is kept for the next call. Throws SaveFileError for a file that is not ours.
std::shared_ptr<OpenFile> open_file(const std::filesystem::path& path);

// Creates a database of the current schema with a new identity at `path`, which must not exist.
// Throws SqliteError.
OpenFile create_database(const std::filesystem::path& path);

// Switches the file to the write-ahead log (nothing when it uses it already). Called before a
// write, never on reading: switching writes to the file, and a file is refused on reading only
// when it is left exactly as it was. Call outside a transaction.
void use_write_ahead_log(SqliteConnection& connection);

// Closes the kept connection.
void close_cached_file();

} // namespace save_file
