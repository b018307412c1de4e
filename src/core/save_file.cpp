#include "core/save_file.h"

#include "core/definitions_json.h"
#include "core/save_file_error.h"
#include "core/sqlite_connection.h"
#include "core/sqlite_error.h"
#include "core/user.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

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

// A word's row key packs the learner's row id, the store (0 to 3 in field order) and the word's
// ordinal in that store, so each learner's words lie together, store by store, in store order,
// and a learner's whole record is written as an append.
constexpr int ORDINAL_BITS = 32;
constexpr int STORE_BITS = 2;

std::int64_t row_key(std::int64_t user_id, int store, std::int64_t ordinal)
{
    if (ordinal >= (std::int64_t(1) << ORDINAL_BITS))
        throw SqliteError(SQLITE_FULL, "a word store has outgrown its numbering");
    return (user_id << (ORDINAL_BITS + STORE_BITS)) | (std::int64_t(store) << ORDINAL_BITS)
        | ordinal;
}

// The "definitions" column: NULL when the key is absent, this text when its value is null.
constexpr std::string_view NULL_DEFINITIONS = "null";

struct OpenFile
{
    fs::path path;
    dev_t device;
    ino_t inode;
    std::string file_id;
    std::unique_ptr<SqliteConnection> connection;
};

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
    file->file_id = read_file_id(connection);
    if (version < SCHEMA_VERSION) {
        connection.execute("BEGIN IMMEDIATE");
        for (int step = version; step < SCHEMA_VERSION; ++step)
            connection.execute(SCHEMA_STEPS[step]);
        connection.execute(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
        connection.execute("COMMIT");
    }
    connection.execute("PRAGMA journal_mode = WAL");
    return file;
}

// The open file at `path`; nullptr when there is none.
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

// Rolled back unless committed. Saves take the write lock at once ("BEGIN IMMEDIATE"); reads
// take a plain "BEGIN" for one consistent view and end by rolling back.
struct Transaction
{
    explicit Transaction(SqliteConnection& connection, const char* begin = "BEGIN IMMEDIATE")
        : connection(connection)
    {
        connection.execute(begin);
    }
    ~Transaction()
    {
        if (!committed)
            sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        connection.execute("COMMIT");
        committed = true;
    }

    SqliteConnection& connection;
    bool committed = false;
};

std::array<WordStore*, 4> stores_of(Dictionaries& dictionaries)
{
    return {&dictionaries.high_priority_words.data, &dictionaries.low_priority_words.data,
            &dictionaries.vocabulary, &dictionaries.learned_words};
}

std::shared_ptr<WordEntry> read_entry(SqliteStatement& row, simdjson::dom::parser& parser)
{
    auto entry = std::make_shared<WordEntry>();
    if (!row.is_null(2)) {
        const std::string_view definitions = row.text(2);
        if (definitions == NULL_DEFINITIONS) {
            entry->set_null_definitions();
        } else {
            entry->set_definitions(parse_definitions(
                parser.parse(definitions.data(), definitions.size()).get_object()));
        }
    }
    if (!row.is_null(3))
        entry->set_ame(std::string(row.text(3)));
    if (!row.is_null(4))
        entry->set_times_to_spell(static_cast<int>(row.integer(4)));
    if (!row.is_null(5))
        entry->set_spelling(std::string(row.text(5)));
    return entry;
}

// A word moved between stores kept one entry when it was saved; rows are stored per store, so
// join an entry again with an equal one of the same word in an earlier store.
void share_equal_entries(Dictionaries& dictionaries)
{
    const auto stores = stores_of(dictionaries);
    for (std::size_t later = 2; later < stores.size(); ++later) {
        for (const WordStore::Item& item : *stores[later]) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                auto entry = stores[earlier]->find(item.word);
                if (entry && *entry == *item.entry) {
                    const_cast<WordStore::Item&>(item).entry = std::move(entry);
                    break;
                }
            }
        }
    }
}

// Writes word rows, many to a statement: a learner's first save writes some twenty thousand.
class RowWriter
{
public:
    RowWriter(SqliteConnection& connection, std::int64_t user_id, int store)
        : connection(connection)
        , user_id(user_id)
        , store(store)
    { }

    void write(const WordStore::Item& item)
    {
        pending[pending_count++] = &item;
        if (pending_count == BATCH)
            flush();
    }

    void erase(std::int64_t ordinal)
    {
        flush();
        connection.statement("DELETE FROM words WHERE key = ?1")
            .bind(1, row_key(user_id, store, ordinal))
            .run();
    }

    // Writes what is still pending; call before the transaction commits.
    void flush()
    {
        if (pending_count == 0)
            return;
        SqliteStatement& insert = pending_count == BATCH ? connection.statement(batch_insert())
                                                         : connection.statement(insert_sql(1));
        const std::size_t rows = pending_count == BATCH ? BATCH : 1;
        for (std::size_t first = 0; first < pending_count; first += rows) {
            for (std::size_t row = 0; row < rows; ++row)
                bind(insert, static_cast<int>(row * COLUMNS), row, *pending[first + row]);
            insert.run();
        }
        pending_count = 0;
    }

private:
    static constexpr std::size_t BATCH = 64;
    static constexpr std::size_t COLUMNS = 6;

    static std::string insert_sql(std::size_t rows)
    {
        std::string sql = "INSERT OR REPLACE INTO words (key, word, definitions, ame, "
                          "times_to_spell, spelling) VALUES (?, ?, ?, ?, ?, ?)";
        for (std::size_t row = 1; row < rows; ++row)
            sql += ", (?, ?, ?, ?, ?, ?)";
        return sql;
    }

    static const std::string& batch_insert()
    {
        static const std::string sql = insert_sql(BATCH);
        return sql;
    }

    // Bound text is not copied, so each row of a statement keeps its definitions text here.
    void bind(SqliteStatement& insert, int offset, std::size_t row, const WordStore::Item& item)
    {
        const WordEntry& entry = *item.entry;
        insert.bind(offset + 1, row_key(user_id, store, item.ordinal)).bind(offset + 2, item.word);
        if (const auto* definitions = entry.definitions()) {
            json[row].clear();
            append_definitions_json(json[row], *definitions);
            insert.bind(offset + 3, json[row]);
        } else if (entry.definitions_are_null()) {
            insert.bind(offset + 3, NULL_DEFINITIONS);
        }
        if (entry.ame())
            insert.bind(offset + 4, *entry.ame());
        if (entry.times_to_spell())
            insert.bind(offset + 5, std::int64_t(*entry.times_to_spell()));
        if (entry.spelling())
            insert.bind(offset + 6, *entry.spelling());
    }

    SqliteConnection& connection;
    std::int64_t user_id;
    int store;
    std::array<const WordStore::Item*, BATCH> pending {};
    std::size_t pending_count = 0;
    std::array<std::string, BATCH> json;
};

void write_whole_store(SqliteConnection& connection, std::int64_t user_id, int store,
                       const WordStore& words)
{
    connection.statement("DELETE FROM words WHERE key BETWEEN ?1 AND ?2")
        .bind(1, row_key(user_id, store, 0))
        .bind(2, row_key(user_id, store, 0) | ((std::int64_t(1) << ORDINAL_BITS) - 1))
        .run();
    RowWriter writer(connection, user_id, store);
    for (const WordStore::Item& item : words)
        writer.write(item);
    writer.flush();
}

struct UserRow
{
    std::int64_t id;
    std::int64_t generation;
};

std::optional<UserRow> find_user_row(SqliteConnection& connection, std::string_view name)
{
    SqliteStatement& statement
        = connection.statement("SELECT id, generation FROM users WHERE name = ?1");
    statement.bind(1, name);
    std::optional<UserRow> row;
    if (statement.step())
        row = UserRow {statement.integer(0), statement.integer(1)};
    statement.reset();
    return row;
}

void set_last_user(SqliteConnection& connection, std::string_view name)
{
    connection
        .statement("INSERT INTO save_file (key, value) VALUES ('last_user', ?1) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(1, name)
        .run();
}

constexpr const char* NEXT_POSITION = "(SELECT coalesce(max(position), 0) + 1 FROM users)";

} // namespace

// Everything SaveFile does to a User goes through these, the one place that sees its bookkeeping.
struct SaveFileAccess
{
    static void write_user(OpenFile& file, User& user);
    static Dictionaries read_stores(const fs::path& path, User& user);
};

void SaveFileAccess::write_user(OpenFile& file, User& user)
{
    SqliteConnection& connection = *file.connection;
    Transaction transaction(connection);
    std::optional<UserRow> row = find_user_row(connection, user.name);
    const bool same_record = row && user.stored && user.stored->file_id == file.file_id
        && user.stored->row_id == row->id && user.stored->generation == row->generation;
    // Whatever the file holds under this name is replaced whole, so the stores must be read
    // first (from this object's own record) if they have not been yet.
    if (!same_record && !user.dictionaries.loaded())
        *user.dictionaries;
    if (!row) {
        connection
            .statement(std::string("INSERT INTO users (name, position, generation, avatar, "
                                   "strict_spelling, attempts_correct, attempts_incorrect, volume, "
                                   "only_from_vocabulary, high_priority_version, "
                                   "low_priority_version, high_priority_size, low_priority_size, "
                                   "vocabulary_size, learned_words_size) VALUES (?1, ")
                       + NEXT_POSITION + ", 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
            .bind(1, user.name)
            .run();
        row = UserRow {sqlite3_last_insert_rowid(connection.handle()), 0};
    }
    const LazyDictionaries::Summary summary = user.dictionaries.summary();
    connection
        .statement("UPDATE users SET generation = ?2, avatar = ?3, strict_spelling = ?4, "
                   "attempts_correct = ?5, attempts_incorrect = ?6, volume = ?7, "
                   "only_from_vocabulary = ?8, high_priority_version = ?9, "
                   "low_priority_version = ?10, high_priority_size = ?11, low_priority_size = ?12, "
                   "vocabulary_size = ?13, learned_words_size = ?14 WHERE id = ?1")
        .bind(1, row->id)
        .bind(2, row->generation + 1)
        .bind(3, user.avatar)
        .bind(4, std::int64_t(user.strict_spelling))
        .bind(5, std::int64_t(user.attempts_correct))
        .bind(6, std::int64_t(user.attempts_incorrect))
        .bind(7, user.volume)
        .bind(8, std::int64_t(user.only_from_vocabulary))
        .bind(9, std::int64_t(summary.high_priority_version))
        .bind(10, std::int64_t(summary.low_priority_version))
        .bind(11, std::int64_t(summary.high_priority_size))
        .bind(12, std::int64_t(summary.low_priority_size))
        .bind(13, std::int64_t(summary.vocabulary_size))
        .bind(14, std::int64_t(summary.learned_words_size))
        .run();

    std::array<std::uint64_t, 4> identities {};
    if (user.dictionaries.loaded()) {
        const auto stores = stores_of(*user.dictionaries);
        for (int store = 0; store < 4; ++store) {
            const WordStore& words = *stores[store];
            identities[store] = words.identity;
            const bool written_before = same_record && words.saved_revision != 0
                && user.stored->store_identities[store] == words.identity;
            if (!written_before) {
                write_whole_store(connection, row->id, store, words);
                continue;
            }
            RowWriter writer(connection, row->id, store);
            for (const WordStore::Item& item : words) {
                if (item.entry->revision() >= words.saved_revision
                    && !words.touched_ordinals.contains(item.ordinal))
                    writer.write(item);
            }
            for (const std::int64_t ordinal : words.touched_ordinals) {
                if (const WordStore::Item* item = words.find_ordinal(ordinal))
                    writer.write(*item);
                else
                    writer.erase(ordinal);
            }
            writer.flush();
        }
    } else {
        identities = user.stored->store_identities;
    }
    set_last_user(connection, user.name);
    transaction.commit();

    // Only a committed save moves the marks: after a failed one the next save writes it all.
    const std::uint64_t next_revision = WordEntry::latest_revision() + 1;
    if (user.dictionaries.loaded()) {
        for (WordStore* words : stores_of(*user.dictionaries)) {
            words->touched_ordinals.clear();
            words->saved_revision = next_revision;
        }
    }
    user.stored = User::StoredState {file.file_id, row->id, row->generation + 1, identities};
}

Dictionaries SaveFileAccess::read_stores(const fs::path& path, User& user)
{
    const std::shared_ptr<OpenFile> file = open_file(path);
    if (!file || !user.stored || file->file_id != user.stored->file_id)
        throw SaveFileError(path, "no longer holds the learner " + user.name);
    try {
        SqliteConnection& connection = *file->connection;
        // A save that needs this learner's stores reads them inside its own transaction.
        std::optional<Transaction> snapshot;
        if (sqlite3_get_autocommit(connection.handle()))
            snapshot.emplace(connection, "BEGIN");
        SqliteStatement& user_row
            = connection.statement("SELECT generation, high_priority_version, "
                                   "low_priority_version, high_priority_size, low_priority_size, "
                                   "vocabulary_size, learned_words_size FROM users WHERE id = ?1");
        user_row.bind(1, user.stored->row_id);
        if (!user_row.step())
            throw SaveFileError(path, "no longer holds the learner " + user.name);
        const std::int64_t generation = user_row.integer(0);
        WordList high {static_cast<int>(user_row.integer(1)), {}};
        WordList low {static_cast<int>(user_row.integer(2)), {}};
        Dictionaries dictionaries(std::move(high), std::move(low));
        const auto stores = stores_of(dictionaries);
        // The sizes only make room; a damaged figure must not ask for absurd amounts.
        for (int store = 0; store < 4; ++store)
            stores[store]->reserve(static_cast<std::size_t>(
                std::clamp<std::int64_t>(user_row.integer(3 + store), 0, 1 << 20)));
        user_row.reset();
        SqliteStatement& rows = connection.statement(
            "SELECT key, word, definitions, ame, times_to_spell, spelling FROM words "
            "WHERE key BETWEEN ?1 AND ?2 ORDER BY key");
        rows.bind(1, row_key(user.stored->row_id, 0, 0))
            .bind(2, row_key(user.stored->row_id + 1, 0, 0) - 1);
        simdjson::dom::parser parser;
        while (rows.step()) {
            const std::int64_t key = rows.integer(0);
            const auto store = static_cast<std::size_t>(key >> ORDINAL_BITS) & 3;
            stores[store]->append(std::string(rows.text(1)), read_entry(rows, parser),
                                  key & ((std::int64_t(1) << ORDINAL_BITS) - 1));
        }
        rows.reset();
        share_equal_entries(dictionaries);

        const std::uint64_t next_revision = WordEntry::latest_revision() + 1;
        for (int store = 0; store < 4; ++store) {
            stores[store]->saved_revision = next_revision;
            // A record changed since it was read is written whole at the next save.
            user.stored->store_identities[store]
                = generation == user.stored->generation ? stores[store]->identity : 0;
        }
        return dictionaries;
    } catch (const SqliteError& error) {
        throw SaveFileError(path, error.what());
    } catch (const simdjson::simdjson_error& error) {
        throw SaveFileError(path, std::string("is damaged: ") + error.what());
    }
}

std::optional<SaveData> SaveFile::load(const fs::path& path)
{
    try {
        const std::shared_ptr<OpenFile> file = open_file(path);
        if (!file)
            return std::nullopt;
        SqliteConnection& connection = *file->connection;
        Transaction snapshot(connection, "BEGIN");
        SaveData data;
        SqliteStatement& rows = connection.statement(
            "SELECT id, name, generation, avatar, strict_spelling, attempts_correct, "
            "attempts_incorrect, volume, only_from_vocabulary, high_priority_version, "
            "low_priority_version, high_priority_size, low_priority_size, vocabulary_size, "
            "learned_words_size FROM users ORDER BY position");
        while (rows.step()) {
            const LazyDictionaries::Summary summary {static_cast<int>(rows.integer(9)),
                                                     static_cast<int>(rows.integer(10)),
                                                     static_cast<std::size_t>(rows.integer(11)),
                                                     static_cast<std::size_t>(rows.integer(12)),
                                                     static_cast<std::size_t>(rows.integer(13)),
                                                     static_cast<std::size_t>(rows.integer(14))};
            // The stores' loader needs the learner's address, so it is set once the learner exists.
            std::shared_ptr<User> user(new User(User::Loaded {}, std::string(rows.text(1)),
                                                LazyDictionaries({}, summary)));
            user->dictionaries = LazyDictionaries(
                [path, learner = user.get()] {
                    return SaveFileAccess::read_stores(path, *learner);
                },
                summary);
            user->avatar = rows.text(3);
            user->strict_spelling = rows.integer(4) != 0;
            user->attempts_correct = static_cast<int>(rows.integer(5));
            user->attempts_incorrect = static_cast<int>(rows.integer(6));
            user->volume = rows.real(7);
            user->only_from_vocabulary = rows.integer(8) != 0;
            user->stored = User::StoredState {file->file_id, rows.integer(0), rows.integer(2), {}};
            data.users.push_back(std::move(user));
        }
        rows.reset();
        SqliteStatement& last_user
            = connection.statement("SELECT value FROM save_file WHERE key = 'last_user'");
        if (last_user.step())
            data.last_user = last_user.text(0);
        last_user.reset();
        return data;
    } catch (const SqliteError& error) {
        throw SaveFileError(path, error.what());
    }
}

namespace {
void sync_folder(const fs::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// A new file is built beside its place and renamed into it whole, so a crash while it is made
// leaves no file rather than one that every later start would refuse.
void create(const fs::path& path, User& user)
{
    fs::path building = path;
    building += ".new";
    std::error_code ignored;
    fs::remove(building, ignored);
    fs::remove(fs::path(building.string() + "-journal"), ignored);
    try {
        OpenFile file {building, 0, 0, random_file_id(),
                       std::make_unique<SqliteConnection>(building,
                                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                              | SQLITE_OPEN_NOMUTEX)};
        SqliteConnection& connection = *file.connection;
        configure(connection);
        connection.execute("PRAGMA page_size = 16384");
        connection.execute(("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str());
        {
            Transaction transaction(connection);
            for (const char* step : SCHEMA_STEPS)
                connection.execute(step);
            connection.execute(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
            connection.statement("INSERT INTO save_file (key, value) VALUES ('file_id', ?1)")
                .bind(1, file.file_id)
                .run();
            transaction.commit();
        }
        SaveFileAccess::write_user(file, user);
    } catch (...) {
        fs::remove(building, ignored);
        throw;
    }
    std::error_code error;
    fs::rename(building, path, error);
    if (error) {
        fs::remove(building, ignored);
        throw SaveFileError(path, "cannot be created: " + error.message());
    }
    sync_folder(path.parent_path());
}
} // namespace

bool SaveFile::save(const fs::path& path, User& user)
{
    try {
        if (const std::shared_ptr<OpenFile> file = open_file(path)) {
            SaveFileAccess::write_user(*file, user);
            return false;
        }
        create(path, user);
        return true;
    } catch (const SqliteError& error) {
        throw SaveFileError(path, error.what());
    }
}

bool SaveFile::rename(const fs::path& path, User& user, const std::string& new_name)
{
    try {
        const std::shared_ptr<OpenFile> file = open_file(path);
        if (!file)
            throw SaveFileError(path, "does not exist");
        SqliteConnection& connection = *file->connection;
        Transaction transaction(connection);
        const std::optional<UserRow> row = find_user_row(connection, user.name);
        if (!row)
            return false;
        if (new_name != user.name && find_user_row(connection, new_name))
            throw SaveFileError(path, "already holds a learner named " + new_name);
        connection
            .statement(std::string("UPDATE users SET name = ?2, position = ") + NEXT_POSITION
                       + ", generation = generation + 1 WHERE id = ?1")
            .bind(1, row->id)
            .bind(2, new_name)
            .run();
        set_last_user(connection, new_name);
        transaction.commit();
        const bool same_record = user.stored && user.stored->file_id == file->file_id
            && user.stored->row_id == row->id && user.stored->generation == row->generation;
        if (same_record)
            ++user.stored->generation;
        user.name = new_name;
        return true;
    } catch (const SqliteError& error) {
        throw SaveFileError(path, error.what());
    }
}

void SaveFile::close()
{
    cached_file().reset();
}
