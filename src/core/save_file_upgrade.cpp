/*
 * Makes the current tables in an empty database and moves an older file's rows into them, table by
 * table. The save_file and users rows are copied first, whatever the version. From schema 3 on,
 * the word tables are then copied as they stand; for schemas 1 and 2, which have no word_lists or
 * removed_words, share_learners_lists takes over.
 */
#include "core/save_file_upgrade.h"

#include "core/save_file_lists.h"
#include "core/save_file_schema.h"
#include "core/sqlite_error.h"

#include <sqlite3.h>
#include <string>

namespace save_file {
namespace {

// Copies every row `select` gives into `insert`, which takes as many parameters as the
// selection has columns, value for value.
void copy_rows(SqliteConnection& from, const char* select, SqliteConnection& to,
               const std::string& insert, int columns)
{
    SqliteStatement& rows = from.statement(select);
    SqliteStatement& inserting = to.statement(insert);
    while (rows.step()) {
        for (int column = 0; column < columns; ++column) {
            const int parameter = column + 1;
            // The type is the value's own in this row, so a NULL stays NULL whatever its column
            // declares.
            switch (rows.type(column)) {
            case SQLITE_INTEGER:
                inserting.bind(parameter, rows.integer(column));
                break;
            case SQLITE_FLOAT:
                inserting.bind(parameter, rows.real(column));
                break;
            case SQLITE_TEXT:
                inserting.bind(parameter, rows.text(column));
                break;
            case SQLITE_BLOB:
                inserting.bind_blob(parameter, rows.blob(column));
                break;
            default:
                inserting.bind_null(parameter);
            }
        }
        inserting.run();
    }
    rows.reset();
}

// Names no columns, so a selection must give them in the table's order: removed_words with 3
// becomes INSERT INTO removed_words VALUES (?1, ?2, ?3).
std::string insert_into(const char* table, int columns)
{
    std::string sql = std::string("INSERT INTO ") + table + " VALUES (?1";
    for (int column = 2; column <= columns; ++column)
        sql += ", ?" + std::to_string(column);
    return sql + ")";
}

// The columns of a learner's row in the current schema: schema 3 added the last four.
constexpr int LEARNER_COLUMNS = 20;

} // namespace

void copy_into_current_schema(SqliteConnection& from, int version,
                              const std::vector<LearnerRow>& learners, SqliteConnection& to)
{
    make_schema(to, current_schema_version());
    copy_rows(from, "SELECT key, value FROM save_file", to, insert_into("save_file", 2), 2);
    // Learners of schemas 1 and 2 have 16 columns; two NULL lists and two zero row counts make up
    // the 20.
    copy_rows(from,
              version < 3 ? "SELECT *, NULL, NULL, 0, 0 FROM users ORDER BY id"
                          : "SELECT * FROM users ORDER BY id",
              to, insert_into("users", LEARNER_COLUMNS), LEARNER_COLUMNS);
    if (version < 3) {
        share_learners_lists(from, version, learners, to);
        return;
    }
    // The ids are copied too, since the learners' high_priority_list and low_priority_list refer
    // to them.
    copy_rows(from, "SELECT * FROM word_lists ORDER BY id", to, insert_into("word_lists", 6), 6);
    copy_rows(from, "SELECT * FROM words", to, insert_into("words", 8), 8);
    copy_rows(from, "SELECT * FROM removed_words", to, insert_into("removed_words", 3), 3);
}

} // namespace save_file
