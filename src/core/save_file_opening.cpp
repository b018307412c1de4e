#include "core/save_file_opening.h"

#include "core/constants.h"
#include "core/damaged_save_file_error.h"
#include "core/dictionaries.h"
#include "core/save_file_access.h"
#include "core/save_file_learners.h"
#include "core/save_file_lists.h"
#include "core/save_file_schema.h"
#include "core/save_file_upgrade.h"
#include "core/sqlite_error.h"
#include "core/sqlite_transaction.h"

#include <array>
#include <chrono>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace save_file {
namespace {

// The page size of the files this build makes. A save after an answer changes a few rows on a
// handful of pages, and the write-ahead log takes whole pages: with pages of 2 KiB it writes
// about 10 KiB, where pages of 16 KiB made it 80 KiB, and it is faster too.
constexpr int PAGE_SIZE = 2048;

FileVersion version_of(const struct stat& status)
{
    return {status.st_dev, status.st_ino, status.st_size,
            std::int64_t(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

std::uint32_t big_endian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
        | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// Refuses, before SQLite touches it, a file that is not a database of ours: SQLite would treat
// an empty file as a new database and write into it. Read through the lock's descriptor: opening
// and closing another descriptor of the file would drop SQLite's locks on it.
std::string header_of(int descriptor)
{
    std::string header(100, '\0');
    const ssize_t read = descriptor < 0 ? -1 : ::pread(descriptor, header.data(), header.size(), 0);
    header.resize(read < 0 ? 0 : std::size_t(read));
    return header;
}

std::optional<std::string> not_ours(int descriptor)
{
    std::array<unsigned char, 100> header {};
    const ssize_t read = ::pread(descriptor, header.data(), header.size(), 0);
    if (read < 0)
        return "cannot be read";
    if (static_cast<std::size_t>(read) < header.size())
        return "is not a save file (too short)";
    if (std::string_view(reinterpret_cast<const char*>(header.data()), 16)
        != std::string_view("SQLite format 3\0", 16))
        return "is not a save file";
    if (static_cast<std::int32_t>(big_endian(&header[68])) != APPLICATION_ID)
        return "is a database of another program, not a save file";
    // Every save file is written in UTF-8; SQLite reads any other value here as it sees fit, and
    // rewriting the file (a schema step) then fails halfway.
    if (big_endian(&header[56]) != SQLITE_UTF8)
        return "is damaged: its header names no text encoding of a save file";
    return std::nullopt;
}

std::string random_file_id()
{
    std::random_device entropy;
    std::string id;
    for (int part = 0; part < 4; ++part)
        id += fmt::format("{:08x}", entropy());
    return id;
}

std::int64_t pragma_integer(SqliteConnection& connection, const char* sql)
{
    SqliteStatement& statement = connection.statement(sql);
    const std::int64_t value = statement.step() ? statement.integer(0) : 0;
    statement.reset();
    return value;
}

void configure(SqliteConnection& connection)
{
    sqlite3_busy_timeout(connection.handle(), 2000);
    connection.execute("PRAGMA synchronous = FULL");
    // A learner's record is a few megabytes: writing it whole should not spill the cache.
    connection.execute("PRAGMA cache_size = -32768");
}

// Whether closing the connection may checkpoint, the one write that closing does.
void checkpoint_on_close(SqliteConnection& connection, bool allowed)
{
    sqlite3_db_config(connection.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, allowed ? 0 : 1,
                      nullptr);
}

std::string read_file_id(SqliteConnection& connection)
{
    SqliteStatement& statement
        = connection.statement("SELECT value FROM save_file WHERE key = 'file_id'");
    if (!statement.step() || statement.type(0) != SQLITE_TEXT || statement.text(0).empty())
        throw SqliteError(SQLITE_CORRUPT, "the file has no identity");
    std::string id(statement.text(0));
    statement.reset();
    return id;
}

// Rows that belong to no learner mean a learner's row was changed: its words would be another's,
// or gone. Seeks from learner to learner through the rows' key, so the check costs a step per
// learner, not per word. A learner's lists must be lists of the file, in their places.
void check_every_row_has_its_learner(SqliteConnection& connection,
                                     const std::vector<LearnerRow>& learners)
{
    std::unordered_set<std::int64_t> ids;
    for (const LearnerRow& learner : learners)
        ids.insert(learner.id);
    for (const std::string table : {"words", "removed_words"}) {
        SqliteStatement& first = connection.statement("SELECT min(user_id) FROM " + table);
        bool more = first.step() && !first.is_null(0);
        std::int64_t owner = more ? first.integer(0) : 0;
        first.reset();
        while (more) {
            if (!ids.contains(owner))
                throw SqliteError(SQLITE_CORRUPT, "it holds words of no learner");
            SqliteStatement& next = connection.statement(
                "SELECT user_id FROM " + table + " WHERE user_id > ?1 ORDER BY user_id LIMIT 1");
            next.bind(1, owner);
            more = next.step();
            if (more)
                owner = next.integer(0);
            next.reset();
        }
    }
    // The lists are few and the learners many: every list's name is read once.
    std::unordered_map<std::int64_t, std::string> list_names;
    SqliteStatement& lists = connection.statement("SELECT id, name FROM word_lists");
    while (lists.step())
        list_names.emplace(lists.integer(0), lists.text(1));
    lists.reset();
    for (const LearnerRow& learner : learners) {
        for (std::size_t slot = 0; slot < learner.lists.size(); ++slot) {
            if (!learner.lists[slot])
                continue;
            const auto name = list_names.find(*learner.lists[slot]);
            if (name == list_names.end()
                || name->second
                    != (slot == 0 ? constants::HIGH_PRIORITY_WORDS : constants::LOW_PRIORITY_WORDS))
                throw SqliteError(SQLITE_CORRUPT, "a learner starts from a list it has not");
        }
    }
}

// A file of schema 3 is read whole before it is copied into the current schema. Its learners'
// lists start from the file's shared lists, with its removals and own rows on them, so the rows
// are few.
void check_every_learners_words(SqliteConnection& connection, int version,
                                const std::vector<LearnerRow>& learners)
{
    if (version >= 3)
        check_every_row_has_its_learner(connection, learners);
    ListsRead lists;
    std::size_t rows = 0;
    for (const LearnerRow& learner : learners) {
        const auto list_store = [&](std::size_t slot) {
            return learner.lists[slot] ? WordStore(read_list(
                       connection, lists, *learner.lists[slot],
                       slot == 0 ? constants::HIGH_PRIORITY_WORDS : constants::LOW_PRIORITY_WORDS))
                                       : WordStore();
        };
        Dictionaries scratch(WordList {learner.high_priority_version, list_store(0)},
                             WordList {learner.low_priority_version, list_store(1)});
        SqliteStatement& words = connection.statement(learner_words_query(version));
        words.bind(1, learner.id);
        SqliteStatement* removals = nullptr;
        if (version >= 3) {
            removals = &connection.statement("SELECT store, ordinal FROM removed_words "
                                             "WHERE user_id = ?1 ORDER BY store, ordinal");
            removals->bind(1, learner.id);
        }
        SaveFileAccess::read_word_rows(words, removals, scratch, learner.sizes, learner.list_rows);
        for (std::size_t store = 0; store < learner.sizes.size(); ++store)
            rows += store < 2 && learner.lists[store] ? learner.list_rows[store]
                                                      : learner.sizes[store];
    }
    SqliteStatement& count = connection.statement("SELECT count(*) FROM words");
    const bool all_counted = count.step() && count.integer(0) == std::int64_t(rows);
    count.reset();
    if (!all_counted)
        throw SqliteError(SQLITE_CORRUPT, "it holds words of no learner");
}

struct Checked
{
    int version;
    std::string file_id;
    // Every learner's row: a file of an older schema is copied into the current one with them, a
    // file of the current one gives them to the first reading of the learners.
    std::vector<LearnerRow> learners;
};

// Everything about the file that start-up may rely on, read in one snapshot: the schema, the
// file's identity and every learner's row. The words are checked when they are first read.
// Throws SqliteError, or SaveFileError for a file of a newer program.
Checked check(SqliteConnection& connection, const fs::path& path, ExpectedSchemas& schemas)
{
    SqliteTransaction snapshot(connection, "BEGIN");
    const auto version = static_cast<int>(pragma_integer(connection, "PRAGMA user_version"));
    if (version > current_schema_version())
        throw SaveFileError(path, "was written by a newer version of the program");
    if (version < 1)
        throw SqliteError(SQLITE_CORRUPT, "it has no schema of a save file");
    check_schema(connection, version, schemas);
    Checked checked {version, read_file_id(connection), read_learner_rows(connection, version)};
    if (version == current_schema_version()) {
        check_every_row_has_its_learner(connection, checked.learners);
    } else if (version >= 3) {
        check_every_learners_words(connection, version, checked.learners);
    }
    // The words of schemas 1 and 2 are checked while they are copied, in the same pass.
    return checked;
}

fs::path with_suffix(const fs::path& path, const char* suffix)
{
    fs::path named = path;
    named += suffix;
    return named;
}

bool has_content(const fs::path& path)
{
    std::error_code error;
    return fs::file_size(path, error) > 0 && !error;
}

// The file as a URI, which is how SQLite takes its open options.
std::string uri_of(const fs::path& path, const char* options)
{
    std::string uri = "file:";
    for (const char character : path.string()) {
        if (character == '%' || character == '?' || character == '#')
            uri += fmt::format("%{:02x}", static_cast<unsigned char>(character));
        else
            uri += character;
    }
    return uri + "?" + options;
}

// A read-only connection, which never writes to the file. Without a journal to recover from, it
// is told that the file cannot change ("immutable"): it then makes no journal files beside it, and
// that is also how SQLite documents reading a write-ahead-log file on a read-only medium, where
// the log's index cannot be made. The lock keeps every other copy of the program from writing.
std::unique_ptr<SqliteConnection> open_for_reading(const fs::path& path)
{
    constexpr int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    const bool journal
        = has_content(with_suffix(path, "-wal")) || has_content(with_suffix(path, "-journal"));
    auto connection = journal
        ? std::make_unique<SqliteConnection>(path, flags)
        : std::make_unique<SqliteConnection>(uri_of(path, "immutable=1"), flags | SQLITE_OPEN_URI);
    sqlite3_busy_timeout(connection->handle(), 2000);
    return connection;
}

// Opens the file for reading and checks it; recovers first from a rollback journal that a crash
// left, since that recovery has to write.
std::unique_ptr<SqliteConnection> open_checked(const fs::path& path, Checked& checked,
                                               ExpectedSchemas& schemas)
{
    for (bool recovered = false;; recovered = true) {
        try {
            std::unique_ptr<SqliteConnection> reading = open_for_reading(path);
            checked = check(*reading, path, schemas);
            return reading;
        } catch (const SqliteError& error) {
            if (error.code != SQLITE_READONLY_ROLLBACK || recovered)
                throw;
        }
        SqliteConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)
            .execute("SELECT count(*) FROM sqlite_schema");
    }
}

} // namespace

// What SQLite reports about the file's content rather than about reading it.
bool is_damage(const SqliteError& error)
{
    switch (error.code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
        return true;
    default:
        return false;
    }
}

namespace {

void sync_to_disk(const fs::path& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        throw SqliteError(SQLITE_IOERR_FSYNC, "cannot write " + path.string() + " to disk");
    }
    ::close(descriptor);
}

// Folds the write-ahead log beside the file into it and removes the journals, so that none of
// them can be taken for the new file's once it is renamed into the file's place. Every other
// connection to the file must be closed.
void fold_in_journals(const fs::path& path)
{
    if (has_content(with_suffix(path, "-wal"))) {
        SqliteConnection folding(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        SqliteStatement& checkpoint = folding.statement("PRAGMA wal_checkpoint(TRUNCATE)");
        const bool folded = checkpoint.step() && checkpoint.integer(0) == 0;
        checkpoint.reset();
        if (!folded)
            throw SqliteError(SQLITE_BUSY, "its write-ahead log cannot be folded into it");
    }
    if (has_content(with_suffix(path, "-wal")))
        throw SqliteError(SQLITE_BUSY, "its write-ahead log cannot be folded into it");
    std::error_code ignored;
    fs::remove(with_suffix(path, "-wal"), ignored);
    fs::remove(with_suffix(path, "-shm"), ignored);
}

// A file of an older schema is written anew beside itself ("NAME.new"), of the current tables
// in pages of PAGE_SIZE, and renamed into its place only once whole and on disk: a kill before
// the rename leaves the old file as it was (what it left beside it is removed by the next
// start's try), after it the new one. Nothing is written to the old file before every row has
// been read and checked, so a file refused here is left as it was; `reading` is closed before
// the rename.
void write_anew(const fs::path& path, std::unique_ptr<SqliteConnection> reading,
                const Checked& checked)
{
    const fs::path building = with_suffix(path, ".new");
    std::error_code ignored;
    for (const char* part : {"", "-journal", "-wal", "-shm"})
        fs::remove(with_suffix(building, part), ignored);
    try {
        {
            SqliteConnection built(
                building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
            built.execute(("PRAGMA page_size = " + std::to_string(PAGE_SIZE)).c_str());
            built.execute(("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str());
            // No journal: a file that fails halfway is removed, never used.
            built.execute("PRAGMA journal_mode = OFF");
            built.execute("PRAGMA synchronous = OFF");
            SqliteTransaction writing(built);
            {
                SqliteTransaction snapshot(*reading, "BEGIN");
                copy_into_current_schema(*reading, checked.version, checked.learners, built);
            }
            writing.commit();
        }
        reading.reset();
        sync_to_disk(building, O_RDONLY);
        fold_in_journals(path);
        fs::rename(building, path);
    } catch (const fs::filesystem_error& error) {
        fs::remove(building, ignored);
        throw SqliteError(SQLITE_IOERR, std::string("it cannot be replaced: ") + error.what());
    } catch (...) {
        fs::remove(building, ignored);
        throw;
    }
    sync_to_disk(path.has_parent_path() ? path.parent_path() : fs::path("."),
                 O_RDONLY | O_DIRECTORY);
}

} // namespace

std::shared_ptr<OpenFile> SaveFileOpening::open_existing(const fs::path& path,
                                                         const struct stat& status, int descriptor)
{
    const FileVersion version = version_of(status);
    if (const auto reason = not_ours(descriptor))
        refuse_version(path, version, *reason, true);

    auto file = std::make_shared<OpenFile>();
    file->path = path;
    file->device = status.st_dev;
    file->inode = status.st_ino;
    std::error_code ignored;
    file->had_log = fs::exists(with_suffix(path, "-wal"), ignored);
    file->had_index = fs::exists(with_suffix(path, "-shm"), ignored);
    try {
        Checked checked {};
        std::unique_ptr<SqliteConnection> reading = open_checked(path, checked, schemas);
        file->file_id = checked.file_id;
        if (checked.version == current_schema_version())
            file->learners_at_open = std::move(checked.learners);

        auto writing
            = std::make_unique<SqliteConnection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        checkpoint_on_close(*writing, false);
        file->writable = sqlite3_db_readonly(writing->handle(), "main") == 0;
        if (!file->writable) {
            writing.reset();
            spdlog::info("The save file {} cannot be written; it is read only", path.string());
            if (checked.version < current_schema_version()) {
                // Brought up to date in memory, since the file cannot be.
                auto in_memory = std::make_unique<SqliteConnection>(
                    ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
                SqliteTransaction upgrade(*in_memory);
                {
                    SqliteTransaction snapshot(*reading, "BEGIN");
                    copy_into_current_schema(*reading, checked.version, checked.learners,
                                             *in_memory);
                }
                upgrade.commit();
                reading = std::move(in_memory);
            }
            file->connection = std::move(reading);
            return file;
        }
        if (checked.version < current_schema_version()) {
            writing.reset();
            write_anew(path, std::move(reading), checked);
            if (lock_for(path).acquire() == SaveFileLock::Result::HeldElsewhere)
                throw SaveFileError(path, lock_for(path).error());
            struct stat written;
            if (::stat(path.c_str(), &written) != 0)
                throw SaveFileError(path, "cannot be read after it was brought up to date");
            file->device = written.st_dev;
            file->inode = written.st_ino;
            file->had_log = file->had_index = false;
            writing = std::make_unique<SqliteConnection>(
                path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
            checkpoint_on_close(*writing, false);
        }
        reading.reset();
        configure(*writing);
        checkpoint_on_close(*writing, true);
        file->connection = std::move(writing);
        return file;
    } catch (const SqliteError& error) {
        if (is_damage(error))
            refuse_version(path, version, std::string("is damaged: ") + error.what(), true);
        throw SaveFileError(path, error.what());
    } catch (const SaveFileError& error) {
        refused[version] = {error.what(), false};
        throw;
    }
}

void SaveFileOpening::refuse_version(const fs::path& path, const FileVersion& version,
                                     const std::string& reason, bool damaged)
{
    refused[version] = {reason, damaged};
    if (damaged)
        throw DamagedSaveFileError(path, reason);
    throw SaveFileError(path, reason);
}

SaveFileLock& SaveFileOpening::lock_for(const fs::path& path)
{
    if (!held || held->save_file() != path) {
        cached.reset();
        held = std::make_unique<SaveFileLock>(path);
    }
    return *held;
}

void give_back_free_pages(SqliteConnection& connection, const fs::path& path)
{
    const std::int64_t pages = pragma_integer(connection, "PRAGMA page_count");
    const std::int64_t free_pages = pragma_integer(connection, "PRAGMA freelist_count");
    if (free_pages * 2 < pages)
        return;
    try {
        connection.execute("VACUUM");
        // The log holds the whole rewritten file; emptied, the folder is as small as the file.
        connection.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const SqliteError& error) {
        if (is_damage(error))
            throw;
        spdlog::warn("The save file {} keeps {} free pages: {}", path.string(), free_pages,
                     error.what());
    }
}

SaveFileLock::Result SaveFileOpening::lock(const fs::path& path, std::string& error)
{
    SaveFileLock& file_lock = lock_for(path);
    const SaveFileLock::Result result = file_lock.acquire();
    error = file_lock.error();
    return result;
}

std::shared_ptr<OpenFile> SaveFileOpening::open_file(const fs::path& path)
{
    struct stat status;
    const bool exists = ::stat(path.c_str(), &status) == 0;
    // A file gone is made anew by the next save.
    if (cached && (!exists || cached->path != path))
        cached.reset();
    if (exists && !S_ISREG(status.st_mode))
        throw DamagedSaveFileError(path, "is not a regular file");
    if (exists) {
        const auto refusal = refused.find(version_of(status));
        if (refusal != refused.end()) {
            if (refusal->second.damaged)
                throw DamagedSaveFileError(path, refusal->second.reason);
            throw SaveFileError(path, refusal->second.reason);
        }
    }
    SaveFileLock& file_lock = lock_for(path);
    switch (file_lock.acquire()) {
    case SaveFileLock::Result::Acquired:
        break;
    case SaveFileLock::Result::HeldElsewhere:
        throw SaveFileError(path, file_lock.error());
    case SaveFileLock::Result::Unavailable:
        // Without a file there is nothing to guard; creating one will report the folder.
        if (exists)
            throw SaveFileError(path, file_lock.error());
        break;
    }
    if (!exists)
        return nullptr;
    if (cached
        && (version_of(status) != cached->left_as
            || header_of(file_lock.file_descriptor()) != cached->left_header))
        refuse_changed(status);
    if (!cached) {
        cached = open_existing(path, status, file_lock.file_descriptor());
        note_left_as();
    } else {
        // An operation since the opening may have changed them.
        cached->learners_at_open.reset();
    }
    return cached;
}

void SaveFileOpening::note_left_as()
{
    struct stat status;
    if (!cached || !held || ::stat(cached->path.c_str(), &status) != 0)
        return;
    cached->left_as = version_of(status);
    cached->left_header = header_of(held->file_descriptor());
}

void SaveFileOpening::refuse_changed(const struct stat& status)
{
    // What the connection holds of the file is no longer true, and closing must not write it
    // back over the other program's file.
    checkpoint_on_close(*cached->connection, false);
    const fs::path path = cached->path;
    cached.reset();
    const std::string reason = "was changed by another program while Quillby had it open, so "
                               "Quillby no longer writes to it";
    spdlog::error("The save file {} {}", path.string(), reason);
    refuse_version(path, version_of(status), reason, false);
}

void SaveFileOpening::refuse(OpenFile& file, const std::string& reason)
{
    if (file.connection) {
        checkpoint_on_close(*file.connection, false);
        // Outside a transaction nothing uses the connection any more: closed now, it takes the
        // journals it made with it when nothing was ever written to them.
        if (sqlite3_get_autocommit(file.connection->handle())) {
            file.connection.reset();
            std::error_code ignored;
            if (!file.written && !file.had_log)
                fs::remove(with_suffix(file.path, "-wal"), ignored);
            if (!file.written && !file.had_index)
                fs::remove(with_suffix(file.path, "-shm"), ignored);
        }
    }
    struct stat status;
    const bool same_file = ::stat(file.path.c_str(), &status) == 0 && status.st_dev == file.device
        && status.st_ino == file.inode;
    if (cached.get() == &file)
        cached.reset();
    const std::string message = "is damaged: " + reason;
    if (same_file)
        refused[version_of(status)] = {message, true};
    throw DamagedSaveFileError(file.path, message);
}

OpenFile create_database(const fs::path& path)
{
    return create_database(path, current_schema_version());
}

OpenFile create_database(const fs::path& path, int schema_version)
{
    OpenFile file;
    file.path = path;
    file.file_id = random_file_id();
    file.connection = std::make_unique<SqliteConnection>(
        path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    SqliteConnection& connection = *file.connection;
    configure(connection);
    connection.execute(("PRAGMA page_size = " + std::to_string(PAGE_SIZE)).c_str());
    connection.execute(("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str());
    SqliteTransaction transaction(connection);
    make_schema(connection, schema_version);
    connection.statement("INSERT INTO save_file (key, value) VALUES ('file_id', ?1)")
        .bind(1, file.file_id)
        .run();
    transaction.commit();
    return file;
}

void SaveFileOpening::put_in_place(const fs::path& built, const fs::path& path)
{
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const fs::path left = with_suffix(path, journal);
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(left, missing)))
            continue;
        const std::string stem = fmt::format("{}.orphaned-{:%Y%m%dT%H%M%S}", left.string(),
                                             fmt::localtime(std::time(nullptr)));
        fs::path aside = stem;
        for (int attempt = 1; fs::exists(fs::symlink_status(aside, missing)); ++attempt)
            aside = fmt::format("{}-{}", stem, attempt);
        std::error_code error;
        fs::rename(left, aside, error);
        if (error)
            throw SaveFileError(path,
                                "cannot move aside the journal " + left.string()
                                    + " of a save file that is gone: " + error.message());
        spdlog::info("Moved the journal {} of a save file that is gone aside to {}", left.string(),
                     aside.string());
    }
    std::error_code error;
    fs::rename(built, path, error);
    if (error)
        throw SaveFileError(path, "cannot be created: " + error.message());
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
    if (lock_for(path).acquire() == SaveFileLock::Result::HeldElsewhere)
        throw SaveFileError(path, lock_for(path).error());
}

void use_write_ahead_log(SqliteConnection& connection)
{
    connection.execute("PRAGMA journal_mode = WAL");
}

void SaveFileOpening::close()
{
    cached.reset();
    held.reset();
}

} // namespace save_file
