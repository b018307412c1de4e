#include "core/save_file_schema.h"

#include "core/save_file_error.h"
#include "core/sqlite_error.h"
#include "core/sqlite_transaction.h"

#include <array>
#include <fstream>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace save_file {
namespace {

// "QBLY": marks the database as ours, so another program's database is refused unread.
constexpr std::int32_t APPLICATION_ID = 0x51424C59;

// Step n brings a file from schema version n to n + 1; user_version holds the version reached.
constexpr std::array<const char*, 1> SCHEMA_STEPS = {
    R"(CREATE TABLE save_file (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
       CREATE TABLE users (
           id INTEGER PRIMARY KEY,
           name TEXT NOT NULL UNIQUE,
           position INTEGER NOT NULL,
           generation INTEGER NOT NULL,
           avatar TEXT NOT NULL,
           strict_spelling INTEGER NOT NULL,
           attempts_correct INTEGER NOT NULL,
           attempts_incorrect INTEGER NOT NULL,
           volume REAL NOT NULL,
           only_from_vocabulary INTEGER NOT NULL,
           high_priority_version INTEGER NOT NULL,
           low_priority_version INTEGER NOT NULL,
           high_priority_size INTEGER NOT NULL,
           low_priority_size INTEGER NOT NULL,
           vocabulary_size INTEGER NOT NULL,
           learned_words_size INTEGER NOT NULL);
       CREATE TABLE words (
           key INTEGER PRIMARY KEY,
           word TEXT NOT NULL,
           definitions TEXT,
           ame TEXT,
           times_to_spell INTEGER,
           spelling TEXT);)",
};
constexpr int SCHEMA_VERSION = static_cast<int>(SCHEMA_STEPS.size());

// One connection stays open between operations: closing a WAL database checkpoints it, which
// would cost every save a second full write.
std::shared_ptr<OpenFile>& cached_file()
{
    static std::shared_ptr<OpenFile> file;
    return file;
}

std::optional<struct stat> file_status(const fs::path& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

std::uint32_t big_endian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
        | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// Refuses, before SQLite touches it, a file that is not a whole database of ours: SQLite would
// treat an empty file as a new database and write into it.
void check_header(const fs::path& path, std::uintmax_t size)
{
    std::array<unsigned char, 100> header {};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SaveFileError(path, "cannot be opened for reading");
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()))
        throw SaveFileError(path, "is not a save file (too short)");
    if (std::string_view(reinterpret_cast<const char*>(header.data()), 16)
        != std::string_view("SQLite format 3\0", 16))
        throw SaveFileError(path, "is not a save file");
    if (static_cast<std::int32_t>(big_endian(&header[68])) != APPLICATION_ID)
        throw SaveFileError(path, "is a database of another program, not a save file");
    const std::uint32_t page_size
        = header[16] == 0 && header[17] == 1 ? 65536 : (header[16] << 8 | header[17]);
    const bool page_count_valid = big_endian(&header[24]) == big_endian(&header[92]);
    if (page_count_valid && size < std::uintmax_t(page_size) * big_endian(&header[28]))
        throw SaveFileError(path, "is damaged (truncated)");
}

std::string random_file_id()
{
    std::random_device entropy;
    std::string id;
    for (int part = 0; part < 4; ++part) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", entropy());
        id += hex;
    }
    return id;
}

int pragma_integer(SqliteConnection& connection, const char* sql)
{
    SqliteStatement& statement = connection.statement(sql);
    const int value = statement.step() ? static_cast<int>(statement.integer(0)) : 0;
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

// Brings the schema from `version` to the current one; call inside a transaction.
void apply_schema_steps(SqliteConnection& connection, int version)
{
    for (int step = version; step < SCHEMA_VERSION; ++step)
        connection.execute(SCHEMA_STEPS[step]);
    connection.execute(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
}

std::string read_file_id(SqliteConnection& connection)
{
    SqliteStatement& statement
        = connection.statement("SELECT value FROM save_file WHERE key = 'file_id'");
    if (!statement.step())
        throw SqliteError(SQLITE_CORRUPT, "the file has no identity");
    std::string id(statement.text(0));
    statement.reset();
    return id;
}

std::shared_ptr<OpenFile> open_existing(const fs::path& path, const struct stat& status)
{
    check_header(path, static_cast<std::uintmax_t>(status.st_size));
    auto file = std::make_shared<OpenFile>();
    file->path = path;
    file->device = status.st_dev;
    file->inode = status.st_ino;
    file->connection
        = std::make_unique<SqliteConnection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    SqliteConnection& connection = *file->connection;
    configure(connection);
    const int version = pragma_integer(connection, "PRAGMA user_version");
    if (version > SCHEMA_VERSION)
        throw SaveFileError(path, "was written by a newer version of the program");
    if (version < 0)
        throw SaveFileError(path, "is damaged (negative schema version)");
    file->file_id = read_file_id(connection);
    if (version < SCHEMA_VERSION) {
        connection.execute("BEGIN IMMEDIATE");
        apply_schema_steps(connection, version);
        connection.execute("COMMIT");
    }
    return file;
}

} // namespace

std::shared_ptr<OpenFile> open_file(const fs::path& path)
{
    const auto status = file_status(path);
    std::shared_ptr<OpenFile>& cached = cached_file();
    if (cached
        && (!status || cached->path != path || cached->device != status->st_dev
            || cached->inode != status->st_ino))
        cached.reset();
    if (!status)
        return nullptr;
    if (!cached) {
        try {
            cached = open_existing(path, *status);
        } catch (const SqliteError& error) {
            throw SaveFileError(path, error.what());
        }
    }
    return cached;
}

OpenFile create_database(const fs::path& path)
{
    OpenFile file {path, 0, 0, random_file_id(),
                   std::make_unique<SqliteConnection>(
                       path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX)};
    SqliteConnection& connection = *file.connection;
    configure(connection);
    connection.execute("PRAGMA page_size = 16384");
    connection.execute(("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str());
    SqliteTransaction transaction(connection);
    apply_schema_steps(connection, 0);
    connection.statement("INSERT INTO save_file (key, value) VALUES ('file_id', ?1)")
        .bind(1, file.file_id)
        .run();
    transaction.commit();
    return file;
}

void use_write_ahead_log(SqliteConnection& connection)
{
    connection.execute("PRAGMA journal_mode = WAL");
}

void close_cached_file()
{
    cached_file().reset();
}

} // namespace save_file
