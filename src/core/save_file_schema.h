#pragma once

#include "core/sqlite_connection.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// The save file's tables and the steps that bring an older file to them. Internal to the engine.
namespace save_file {

// "QBLY": marks the database as ours, so another program's database is refused unread.
inline constexpr std::int32_t APPLICATION_ID = 0x51424C59;

// The schema this build writes; PRAGMA user_version holds the version a file has reached.
int current_schema_version();

// Makes the tables of schema `version` in an empty database: the current ones at once, an older
// one as its release made it. Call inside a transaction.
void make_schema(SqliteConnection& connection, int version);

// (type, name, table, definition) of every object in sqlite_schema, in name order.
using SchemaObjects = std::vector<std::tuple<std::string, std::string, std::string, std::string>>;
// What the steps make of an empty database, by schema version, as far as made so far.
using ExpectedSchemas = std::map<int, SchemaObjects>;

// Throws SqliteError (SQLITE_CORRUPT) unless the file's tables, indexes and their definitions
// are exactly those of schema `version`, nothing more: a file whose rules were loosened, or that
// carries triggers of its own, is no save file of ours. `expected` keeps what the steps make, so
// each schema is made once per owner.
void check_schema(SqliteConnection& connection, int version, ExpectedSchemas& expected);

// A learner's word rows as (store, ordinal, word, definitions, ame, times_to_spell, spelling) in
// store order, for the learner bound as ?1, in a file of schema `version`.
const char* learner_words_query(int version);

} // namespace save_file
