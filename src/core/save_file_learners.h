#pragma once

#include "core/sqlite_connection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The "users" table: one row per learner. Internal to the engine.
namespace save_file {

struct LearnerRow
{
    std::int64_t id = 0;
    std::string name;
    std::int64_t generation = 0;
    std::string avatar;
    bool strict_spelling = false;
    int attempts_correct = 0;
    int attempts_incorrect = 0;
    double volume = 0;
    bool only_from_vocabulary = false;
    int high_priority_version = 0;
    int low_priority_version = 0;
    // Words in each store, in field order.
    std::array<std::size_t, 4> sizes {};
    // The row ids of the lists the learner's two lists start from, where they do, and how many
    // word rows each list has.
    std::array<std::optional<std::int64_t>, 2> lists {};
    std::array<std::size_t, 2> list_rows {};
};

// Every learner in file order, in a file of schema `version`. Throws SqliteError
// (SQLITE_CORRUPT) for a row that breaks the record's rules: a value of the wrong type, missing
// or out of range is never read as another.
std::vector<LearnerRow> read_learner_rows(SqliteConnection& connection, int version);

// The same for the learner with row id `id` in a file of the current schema; nothing when there
// is none.
std::optional<LearnerRow> read_learner_row(SqliteConnection& connection, std::int64_t id);

} // namespace save_file
