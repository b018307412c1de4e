#include "core/save_file_schema.h"

#include "core/sqlite_error.h"

#include <algorithm>
#include <array>
#include <map>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace save_file {
namespace {

// The tables as each step makes them. A step never changes once released: the check of an older
// file compares it with what the steps up to its version make, and a new file is made of the
// tables of the current schema at once.
constexpr const char* SAVE_FILE_TABLE_2 = R"(CREATE TABLE save_file (
           key TEXT PRIMARY KEY,
           value TEXT NOT NULL) STRICT, WITHOUT ROWID)";
constexpr const char* USERS_TABLE_2 = R"(CREATE TABLE users (
           id INTEGER PRIMARY KEY,
           name TEXT NOT NULL UNIQUE,
           position INTEGER NOT NULL,
           generation INTEGER NOT NULL,
           avatar TEXT NOT NULL,
           strict_spelling INTEGER NOT NULL CHECK (strict_spelling IN (0, 1)),
           attempts_correct INTEGER NOT NULL CHECK (attempts_correct BETWEEN 0 AND 2147483647),
           attempts_incorrect INTEGER NOT NULL
               CHECK (attempts_incorrect BETWEEN 0 AND 2147483647),
           volume REAL NOT NULL CHECK (volume BETWEEN 0 AND 1),
           only_from_vocabulary INTEGER NOT NULL CHECK (only_from_vocabulary IN (0, 1)),
           high_priority_version INTEGER NOT NULL
               CHECK (high_priority_version BETWEEN 0 AND 2147483647),
           low_priority_version INTEGER NOT NULL
               CHECK (low_priority_version BETWEEN 0 AND 2147483647),
           high_priority_size INTEGER NOT NULL CHECK (high_priority_size BETWEEN 0 AND 2147483647),
           low_priority_size INTEGER NOT NULL CHECK (low_priority_size BETWEEN 0 AND 2147483647),
           vocabulary_size INTEGER NOT NULL CHECK (vocabulary_size BETWEEN 0 AND 2147483647),
           learned_words_size INTEGER NOT NULL CHECK (learned_words_size BETWEEN 0 AND 2147483647)
       ) STRICT)";
constexpr const char* WORDS_TABLE_2 = R"(CREATE TABLE words (
           user_id INTEGER NOT NULL,
           store INTEGER NOT NULL CHECK (store BETWEEN 0 AND 3),
           ordinal INTEGER NOT NULL CHECK (ordinal >= 1),
           word TEXT NOT NULL,
           definitions TEXT,
           ame TEXT,
           times_to_spell INTEGER CHECK (times_to_spell BETWEEN 1 AND 2147483647),
           spelling TEXT CHECK (spelling IN ('BrE', 'AmE')),
           PRIMARY KEY (user_id, store, ordinal),
           UNIQUE (user_id, store, word)) STRICT, WITHOUT ROWID)";
constexpr const char* WORD_LISTS_TABLE_3 = R"(CREATE TABLE word_lists (
           id INTEGER PRIMARY KEY,
           name TEXT NOT NULL CHECK (name IN ('high_priority_words', 'low_priority_words')),
           version INTEGER NOT NULL CHECK (version BETWEEN 0 AND 2147483647),
           digest TEXT NOT NULL,
           size INTEGER NOT NULL CHECK (size BETWEEN 0 AND 2147483647),
           content BLOB NOT NULL,
           UNIQUE (name, digest)) STRICT)";
constexpr const char* REMOVED_WORDS_TABLE_3 = R"(CREATE TABLE removed_words (
           user_id INTEGER NOT NULL,
           store INTEGER NOT NULL CHECK (store IN (0, 1)),
           ordinal INTEGER NOT NULL CHECK (ordinal >= 1),
           PRIMARY KEY (user_id, store, ordinal)) STRICT, WITHOUT ROWID)";
// Schema 2's learners with the list each of their lists starts from, and its count of rows.
std::string users_table_3()
{
    std::string table = USERS_TABLE_2;
    table.insert(table.rfind("\n       ) STRICT"), R"(,
           high_priority_list INTEGER REFERENCES word_lists (id),
           low_priority_list INTEGER REFERENCES word_lists (id),
           high_priority_rows INTEGER NOT NULL CHECK (high_priority_rows BETWEEN 0 AND 2147483647),
           low_priority_rows INTEGER NOT NULL CHECK (low_priority_rows BETWEEN 0 AND 2147483647))");
    return table;
}

// Step n makes the tables of schema version n + 1 of those of version n. A file of an older
// schema is not brought up to date by them: its rows are read once into a new file of the
// current tables (save_file_upgrade.h).
const std::array<std::string, 4> SCHEMA_STEPS = {{
    {R"(CREATE TABLE save_file (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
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
           spelling TEXT);)"},
    // Typed columns and the record's rules, so that no file of this schema can hold a value the
    // program would misread; words unique within a store; word rows keyed by their learner,
    // store and ordinal in plain columns.
    {std::string(R"(ALTER TABLE save_file RENAME TO save_file_1;
       ALTER TABLE users RENAME TO users_1;
       ALTER TABLE words RENAME TO words_1;
       )")
     + SAVE_FILE_TABLE_2 + R"(;
       )"
     + USERS_TABLE_2 + R"(;
       )"
     + WORDS_TABLE_2 + R"(;
       INSERT INTO save_file SELECT key, value FROM save_file_1;
       INSERT INTO users SELECT * FROM users_1;
       INSERT INTO words SELECT key >> 34, (key >> 32) & 3, key & 4294967295, word, definitions,
           ame, times_to_spell, spelling FROM words_1 ORDER BY key;
       DROP TABLE save_file_1;
       DROP TABLE users_1;
       DROP TABLE words_1;)"},
    // Each shipped list version kept once, in word_lists; a learner's list rows hold only what
    // differs from the version it starts from: the words it no longer has (removed_words) and
    // entries of its own (words), which its row counts.
    {std::string(WORD_LISTS_TABLE_3) + R"(;
       )"
     + REMOVED_WORDS_TABLE_3 + R"(;
       ALTER TABLE users RENAME TO users_2;
       )"
     + users_table_3() + R"(;
       INSERT INTO users SELECT *, NULL, NULL, 0, 0 FROM users_2;
       DROP TABLE users_2;)"},
    // The same tables in smaller pages: a file of an older schema is written anew in them.
    {""},
}};

// A new file: the tables the steps end with.
const std::array<std::string, 5> CURRENT_TABLES = {
    SAVE_FILE_TABLE_2, users_table_3(), WORDS_TABLE_2, WORD_LISTS_TABLE_3, REMOVED_WORDS_TABLE_3};

void set_schema_version(SqliteConnection& connection, int version)
{
    connection.execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

SchemaObjects schema_objects(SqliteConnection& connection)
{
    SqliteStatement& listing = connection.statement(
        "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name, type");
    SchemaObjects objects;
    while (listing.step())
        objects.emplace_back(listing.text(0), listing.text(1), listing.text(2), listing.text(3));
    listing.reset();
    return objects;
}

// What SQLite makes of the steps up to `version` in an empty database.
SchemaObjects schema_made_by_steps(int version)
{
    SqliteConnection empty(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
    make_schema(empty, version);
    return schema_objects(empty);
}

// The indexes SQLite makes for the current tables' UNIQUE constraints (a table without a row id
// has its key in the table itself), as (table, index).
constexpr std::array<std::pair<const char*, const char*>, 3> CURRENT_AUTOMATIC_INDEXES = {{
    {"users", "sqlite_autoindex_users_1"},
    {"word_lists", "sqlite_autoindex_word_lists_1"},
    {"words", "sqlite_autoindex_words_2"},
}};

// What sqlite_schema holds for the current tables: each table with the text that made it, and
// its automatic indexes, which have none. Written out rather than made in a database of its own
// at every start, which took longer than reading the file's learners; every file read back in
// the tests is checked against it.
SchemaObjects current_schema_objects()
{
    SchemaObjects objects;
    for (const std::string& table : CURRENT_TABLES) {
        constexpr std::string_view lead = "CREATE TABLE ";
        const std::size_t name_end = table.find(' ', lead.size());
        const std::string name = table.substr(lead.size(), name_end - lead.size());
        objects.emplace_back("table", name, name, table);
    }
    for (const auto& [table, index] : CURRENT_AUTOMATIC_INDEXES)
        objects.emplace_back("index", index, table, "");
    std::sort(objects.begin(), objects.end(), [](const auto& left, const auto& right) {
        return std::tie(std::get<1>(left), std::get<0>(left))
            < std::tie(std::get<1>(right), std::get<0>(right));
    });
    return objects;
}

const SchemaObjects& expected_schema(int version, ExpectedSchemas& made)
{
    auto found = made.find(version);
    if (found == made.end())
        found = made.emplace(version,
                             version == current_schema_version() ? current_schema_objects()
                                                                 : schema_made_by_steps(version))
                    .first;
    return found->second;
}

} // namespace

void make_schema(SqliteConnection& connection, int version)
{
    if (version == current_schema_version()) {
        for (const std::string& table : CURRENT_TABLES)
            connection.execute(table.c_str());
    } else {
        for (int step = 0; step < version; ++step)
            connection.execute(SCHEMA_STEPS[static_cast<std::size_t>(step)].c_str());
    }
    set_schema_version(connection, version);
}

int current_schema_version()
{
    return static_cast<int>(SCHEMA_STEPS.size());
}

void check_schema(SqliteConnection& connection, int version, ExpectedSchemas& expected)
{
    if (schema_objects(connection) != expected_schema(version, expected))
        throw SqliteError(SQLITE_CORRUPT, "its tables are not those of a save file");
}

const char* learner_words_query(int version)
{
    if (version == 1)
        return "SELECT (key >> 32) & 3, key & 4294967295, word, definitions, ame, "
               "times_to_spell, spelling FROM words "
               "WHERE key BETWEEN ?1 << 34 AND ((?1 + 1) << 34) - 1 ORDER BY key";
    return "SELECT store, ordinal, word, definitions, ame, times_to_spell, spelling FROM words "
           "WHERE user_id = ?1 ORDER BY store, ordinal";
}

} // namespace save_file
