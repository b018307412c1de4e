#pragma once

#include "core/save_file_learners.h"
#include "core/shared_word_list.h"
#include "core/sqlite_connection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

// The "word_lists" table: the text of each shipped list version that a learner's list starts
// from, kept once however many learners start from it. Internal to the engine.
namespace save_file {

// The row id of `list` in the file as the list named `name` ("high_priority_words" or
// "low_priority_words"), adding it when the file lacks it.
std::int64_t list_in_file(SqliteConnection& connection, std::string_view name,
                          const SharedWordList& list);

// The lists of one open file read so far, by row id: each is read and checked once.
using ListsRead = std::map<std::int64_t, std::shared_ptr<const SharedWordList>>;

// The list of row id `id`, which must be named `name`, shared with every reader of the same
// text. Throws SqliteError (SQLITE_CORRUPT) when it is missing, named otherwise, not a word
// list, not the text its digest names, or of entries that break the record's rules.
std::shared_ptr<const SharedWordList> read_list(SqliteConnection& connection, ListsRead& read,
                                                std::int64_t id, std::string_view name);

// Adds `rows` to the count of word rows of the learner's list `store` (0 or 1), which the
// learner's row keeps so that rows gone show.
void add_list_rows(SqliteConnection& connection, std::int64_t user_id, int store,
                   std::int64_t rows);

// Removes the lists no learner starts from any more; returns whether there were any.
bool forget_unused_lists(SqliteConnection& connection);

// The step from schema 2 to 3, in one pass over the learners' rows in `from` (a file of schema
// `version`, 1 or 2, whose `learners` were read), which checks each row as the reader would and
// writes the learners' words into `to`, a file of the current tables holding the learners' rows:
// each learner's two lists, stored whole until then, become the list version they came from,
// kept once (the shipped file itself when a learner's words follow it, else what the learners
// hold, joined by ordinal), and rows of what differs from it. A list that does not follow the
// version its word order came from is kept whole, as a list of the learner's own. Throws
// SqliteError (SQLITE_CORRUPT) for rows that break the record's rules, and writes nothing to
// `from`. Call inside a transaction of `to`.
void share_learners_lists(SqliteConnection& from, int version,
                          const std::vector<LearnerRow>& learners, SqliteConnection& to);

} // namespace save_file
