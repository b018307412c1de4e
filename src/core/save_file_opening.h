#pragma once

#include "core/save_file_learners.h"
#include "core/save_file_lists.h"
#include "core/save_file_lock.h"
#include "core/save_file_schema.h"
#include "core/sqlite_connection.h"
#include "core/sqlite_error.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// Opening, checking and creating the save file's database. Internal to the engine.
namespace save_file {

// A file as it was at one moment: the same file changed since (restored from a backup in place,
// say) is another version.
struct FileVersion
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t changed_ns = 0;

    auto operator<=>(const FileVersion&) const = default;
};

struct OpenFile
{
    std::filesystem::path path;
    // Which file the connection has open.
    dev_t device = 0;
    ino_t inode = 0;
    // The file as this object last left it (its version and its first 100 bytes): anything else
    // found there before an operation was done by another program.
    FileVersion left_as;
    std::string left_header;
    // Whether the journals were beside the file when it was opened, and whether this object has
    // written to it since: a file refused before any write is left with no journal it did not
    // have.
    bool had_log = false;
    bool had_index = false;
    bool written = false;
    std::string file_id;
    std::unique_ptr<SqliteConnection> connection;
    // False on a read-only medium: the learners load and every save is refused.
    bool writable = true;
    // The shipped lists read from the file so far.
    ListsRead lists;
    // The learners' rows as the opening read them, for the operation that opened the file;
    // forgotten by the next one, which may come after a save.
    std::optional<std::vector<LearnerRow>> learners_at_open;
};

// The state of one SaveFile's file: the kept connection, the lock on the file and the files
// refused. One connection stays open between operations: closing a WAL database checkpoints it,
// which would cost every save a second full write.
class SaveFileOpening
{
public:
    SaveFileOpening() = default;
    SaveFileOpening(const SaveFileOpening&) = delete;
    SaveFileOpening& operator=(const SaveFileOpening&) = delete;

    // Locks the save file at `path` for this object until close (see SaveFileLock).
    SaveFileLock::Result lock(const std::filesystem::path& path, std::string& error);

    // The open file at `path`, checked and brought to the current schema; nullptr when there is
    // none. The connection is kept for the next call. Throws DamagedSaveFileError for a file that
    // is not a save file of ours or breaks its rules (and goes on refusing it), SaveFileError
    // when it cannot be read or another copy of the program has it.
    std::shared_ptr<OpenFile> open_file(const std::filesystem::path& path);

    // Refuses the open file for good, as open_file does a damaged one: nothing of this object
    // writes to it again, not even the checkpoint of closing. Throws DamagedSaveFileError.
    [[noreturn]] void refuse(OpenFile& file, const std::string& reason);

    // Moves the new file `built` to `path`, where there is no file, and locks it. Journals that
    // a removed save file left at `path` are moved aside first (SQLite would apply them to the
    // new file), each with a log line. Throws SaveFileError.
    void put_in_place(const std::filesystem::path& built, const std::filesystem::path& path);

    // Notes the open file as this object leaves it after an operation, so that the next one
    // can tell a change by another program.
    void note_left_as();

    // Closes the kept connection and lets go of the lock; the files refused stay refused.
    void close();

private:
    struct Refusal
    {
        std::string reason;
        bool damaged;
    };

    // Only close lets go of a lock, and it closes the connection first.
    SaveFileLock& lock_for(const std::filesystem::path& path);
    std::shared_ptr<OpenFile> open_existing(const std::filesystem::path& path,
                                            const struct stat& status, int descriptor);
    [[noreturn]] void refuse_version(const std::filesystem::path& path, const FileVersion& version,
                                     const std::string& reason, bool damaged);
    // Refuses the file that another program changed while the connection was open, for good,
    // before anything is read from or written to it. Throws SaveFileError.
    [[noreturn]] void refuse_changed(const struct stat& status);

    // Each file version refused, so it is never opened again.
    std::map<FileVersion, Refusal> refused;
    std::shared_ptr<OpenFile> cached;
    std::unique_ptr<SaveFileLock> held;
    ExpectedSchemas schemas;
};

// Whether the error is about the file's content rather than about reading it.
bool is_damage(const SqliteError& error);

// Creates a database of the current schema (or an older one, as earlier releases made it) with
// a new identity at `path`, which must not exist. Throws SqliteError.
OpenFile create_database(const std::filesystem::path& path);
OpenFile create_database(const std::filesystem::path& path, int schema_version);

// Switches the file to the write-ahead log (nothing when it uses it already). Called before a
// write, never on reading: switching writes to the file, and a file is refused on reading only
// when it is left exactly as it was. Call outside a transaction.
void use_write_ahead_log(SqliteConnection& connection);

// SQLite keeps free pages in the file for good: a list no learner starts from any more frees
// its own. A file half free or more is rewritten smaller, in one transaction, so a kill or a
// full disk leaves it as it was; a failure other than damage is logged. Call outside a
// transaction, on a file being saved to. Throws SqliteError for damage.
void give_back_free_pages(SqliteConnection& connection, const std::filesystem::path& path);

} // namespace save_file
