/*
 * Turns rows of the users table into LearnerRow values and refuses a row that breaks a rule
 * instead of repairing it. Both readers take their columns from learner_columns, and learner_of
 * picks them out by index, so the column list and those indexes must change together. A failed
 * check ends in broken, whose SQLITE_CORRUPT error names the field.
 */
#include "core/save_file_learners.h"

#include "core/save_file_schema.h"
#include "core/sqlite_error.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace save_file {
namespace {

// Files before schema 3 have no lists to start from.
std::string learner_columns(int version)
{
    // Constants stand in for the four list columns, so indexes 15 to 18 stay valid for every
    // version: an older row reads as having no list and 0 list rows.
    return std::string("SELECT id, name, generation, avatar, strict_spelling, attempts_correct, "
                       "attempts_incorrect, volume, only_from_vocabulary, high_priority_version, "
                       "low_priority_version, high_priority_size, low_priority_size, "
                       "vocabulary_size, learned_words_size, ")
        + (version >= 3 ? "high_priority_list, low_priority_list, high_priority_rows, "
                          "low_priority_rows"
                        : "NULL, NULL, 0, 0")
        + " FROM users ";
}

[[noreturn]] void broken(const std::string& what)
{
    throw SqliteError(SQLITE_CORRUPT, "a learner's " + what + " breaks the rules of the record");
}

std::int64_t whole_number(const SqliteStatement& row, int column, std::int64_t minimum,
                          std::int64_t maximum, const char* what)
{
    // SQLite converts on reading, a NULL to 0 for one, so the stored type is checked before the
    // value is taken.
    if (row.type(column) != SQLITE_INTEGER)
        broken(what);
    const std::int64_t value = row.integer(column);
    if (value < minimum || value > maximum)
        broken(what);
    return value;
}

int counter(const SqliteStatement& row, int column, const char* what)
{
    // The upper bound keeps the cast from losing anything: with a 32-bit int, 2147483648 is
    // refused, not wrapped.
    return static_cast<int>(whole_number(row, column, 0, std::numeric_limits<int>::max(), what));
}

std::string text(const SqliteStatement& row, int column, const char* what)
{
    if (row.type(column) != SQLITE_TEXT)
        broken(what);
    return std::string(row.text(column));
}

LearnerRow learner_of(const SqliteStatement& row)
{
    constexpr std::int64_t any_min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t any_max = std::numeric_limits<std::int64_t>::max();
    LearnerRow learner;
    learner.id = whole_number(row, 0, any_min, any_max, "row id");
    learner.name = text(row, 1, "name");
    learner.generation = whole_number(row, 2, any_min, any_max, "generation");
    learner.avatar = text(row, 3, "avatar");
    learner.strict_spelling = whole_number(row, 4, 0, 1, "strict_spelling") == 1;
    learner.attempts_correct = counter(row, 5, "attempts_correct");
    learner.attempts_incorrect = counter(row, 6, "attempts_incorrect");
    // A whole volume such as 1 may be stored as an integer, so both number types pass.
    const int volume_type = row.type(7);
    if (volume_type != SQLITE_FLOAT && volume_type != SQLITE_INTEGER)
        broken("volume");
    learner.volume = row.real(7);
    // The range is written as a negation so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(learner.volume >= 0.0 && learner.volume <= 1.0))
        broken("volume");
    learner.only_from_vocabulary = whole_number(row, 8, 0, 1, "only_from_vocabulary") == 1;
    learner.high_priority_version = counter(row, 9, "high_priority_words version");
    learner.low_priority_version = counter(row, 10, "low_priority_words version");
    for (int store = 0; store < 4; ++store)
        learner.sizes[static_cast<std::size_t>(store)]
            = static_cast<std::size_t>(counter(row, 11 + store, "store size"));
    // The ids are in columns 15 and 16, the row counts in 17 and 18. A NULL id leaves the optional
    // empty.
    for (int list = 0; list < 2; ++list) {
        if (!row.is_null(15 + list))
            learner.lists[static_cast<std::size_t>(list)]
                = whole_number(row, 15 + list, any_min, any_max, "list");
        learner.list_rows[static_cast<std::size_t>(list)]
            = static_cast<std::size_t>(counter(row, 17 + list, "count of list rows"));
    }
    return learner;
}

} // namespace

std::vector<LearnerRow> read_learner_rows(SqliteConnection& connection, int version)
{
    SqliteStatement& rows = connection.statement(learner_columns(version) + "ORDER BY position");
    std::vector<LearnerRow> learners;
    while (rows.step())
        learners.push_back(learner_of(rows));
    rows.reset();
    return learners;
}

std::optional<LearnerRow> read_learner_row(SqliteConnection& connection, std::int64_t id)
{
    SqliteStatement& row
        = connection.statement(learner_columns(current_schema_version()) + "WHERE id = ?1");
    row.bind(1, id);
    std::optional<LearnerRow> learner;
    if (row.step())
        learner = learner_of(row);
    // After a single step the statement still stands on its row; the reset ends that read.
    row.reset();
    return learner;
}

} // namespace save_file
