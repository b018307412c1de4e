#pragma once

#include "core/save_file_learners.h"
#include "core/sqlite_connection.h"

#include <vector>

// Bringing a file of an older schema up to date. Internal to the engine.
namespace save_file {

// Fills `to`, an empty database, with the current tables and everything of `from`, a file of the
// older schema `version` whose learners were read as `learners` (and, from schema 3 on, their
// words checked). The old rows are read once: those of schemas 1 and 2 are checked as the reader
// would check them while they are converted. Nothing is written to `from`, so a file refused
// here is left as it was. Throws SqliteError. Call inside a transaction of `to`.
void copy_into_current_schema(SqliteConnection& from, int version,
                              const std::vector<LearnerRow>& learners, SqliteConnection& to);

} // namespace save_file
