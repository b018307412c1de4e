#pragma once

#include "core/save_file_lists.h"
#include "core/save_file_lock.h"
#include "core/sqlite_connection.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

// Opening, checking and creating the save file's database; the kept connection, the lock on the
// file and the files refused. Internal to the engine.
namespace save_file {

struct OpenFile
{
    std::filesystem::path path;
    // Which file the connection has open, so a file replaced under it is opened afresh.
    dev_t device = 0;
    ino_t inode = 0;
    std::string file_id;
    std::unique_ptr<SqliteConnection> connection;
    // False on a read-only medium: the learners load and every save is refused.
    bool writable = true;
    // The shipped lists read from the file so far.
    ListsRead lists;
};

// Locks the save file at `path` for this process until close_cached_file (see SaveFileLock).
SaveFileLock::Result lock(const std::filesystem::path& path, std::string& error);

// The open file at `path`, checked and brought to the current schema; nullptr when there is
// none. The connection is kept for the next call. Throws DamagedSaveFileError for a file that is
// not a save file of ours or breaks its rules (and goes on refusing it), SaveFileError when it
// cannot be read or another copy of the program has it.
std::shared_ptr<OpenFile> open_file(const std::filesystem::path& path);

// Refuses the open file for good, as open_file does a damaged one: nothing in this process
// writes to it again, not even the checkpoint of closing. Throws DamagedSaveFileError.
[[noreturn]] void refuse(OpenFile& file, const std::string& reason);

// Creates a database of the current schema (or an older one, as earlier releases made it) with
// a new identity at `path`, which must not exist. Throws SqliteError.
OpenFile create_database(const std::filesystem::path& path);
OpenFile create_database(const std::filesystem::path& path, int schema_version);

// Moves the new file `built` to `path`, where there is no file, and locks it. Journals that a
// removed save file left at `path` are moved aside first (SQLite would apply them to the new
// file), each with a log line. Throws SaveFileError.
void put_in_place(const std::filesystem::path& built, const std::filesystem::path& path);

// Switches the file to the write-ahead log (nothing when it uses it already). Called before a
// write, never on reading: switching writes to the file, and a file is refused on reading only
// when it is left exactly as it was. Call outside a transaction.
void use_write_ahead_log(SqliteConnection& connection);

// SQLite keeps free pages in the file for good: the step to shared word lists frees most of a
// file's, and a list no learner starts from any more frees its own. A file half free or more is
// rewritten smaller, in one transaction, so a kill or a full disk leaves it as it was; a failure
// other than damage is logged. Call outside a transaction, on a file checked whole or being
// saved to. Throws SqliteError for damage.
void give_back_free_pages(SqliteConnection& connection, const std::filesystem::path& path);

// Closes the kept connection and lets go of the lock.
void close_cached_file();

} // namespace save_file
