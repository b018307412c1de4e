#pragma once

#include "core/dictionaries.h"
#include "core/sqlite_connection.h"
#include "core/sqlite_statement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

class User;

namespace save_file {
struct OpenFile;
}

// Everything the save file does to a User and its stores goes through these: the one place that
// sees their bookkeeping. Internal to the engine.
struct SaveFileAccess
{
    // Writes the learner's record and names it the last user, in one transaction.
    static void write_user(save_file::OpenFile& file, User& user);
    // The learner's stores as its record in the file holds them.
    static Dictionaries read_stores(const std::filesystem::path& path, User& user);

    // Reads one learner's rows, selected as save_file::learner_words_query gives them, into
    // `dictionaries`, which must be empty. `sizes` are the store sizes the learner's row gives.
    // Throws SqliteError (SQLITE_CORRUPT) for a row that breaks the record's rules, a word twice
    // in a store, or stores of other sizes than the row gives.
    static void read_word_rows(SqliteStatement& rows, Dictionaries& dictionaries,
                               const std::array<std::size_t, 4>& sizes);
    static void write_changed_rows(SqliteConnection& connection, std::int64_t user_id, int store,
                                   const WordStore& words);
    static void forget_changes_saved(const std::array<std::uint64_t, 4>& saved_stores);

    // A word moved between stores kept one entry when it was saved; rows are stored per store,
    // so join an entry again with an equal one of the same word in an earlier store.
    static void share_equal_entries(Dictionaries& dictionaries);
};
