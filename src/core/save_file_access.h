#pragma once

#include "core/dictionaries.h"
#include "core/sqlite_connection.h"
#include "core/sqlite_statement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

class ChangedEntries;
class SaveFile;
class User;

namespace save_file {
struct OpenFile;
}

// Everything the save file does to a User and its stores goes through these: the one place that
// sees their bookkeeping. Internal to the engine.
struct SaveFileAccess
{
    // Writes the learner's record and names it the last user, in one transaction; its stores
    // list their changes in `changes` from then on.
    static void write_user(save_file::OpenFile& file, User& user, ChangedEntries& changes);
    // The learner's stores as its record in the file holds them.
    static Dictionaries read_stores(SaveFile& save_file, User& user);

    // Reads one learner's rows, selected as save_file::learner_words_query gives them, into
    // `dictionaries`, whose stores hold nothing of their own yet (the lists may start from shipped
    // lists). `removals`, when given, selects (store, ordinal) of the shipped words the lists no
    // longer have. `sizes` are the store sizes the learner's row gives, `list_rows` the rows it
    // counts for each list. Throws SqliteError (SQLITE_CORRUPT) for a row that breaks the
    // record's rules, a word twice in a store, or stores or lists of other sizes than the row
    // gives.
    static void read_word_rows(SqliteStatement& rows, SqliteStatement* removals,
                               Dictionaries& dictionaries, const std::array<std::size_t, 4>& sizes,
                               const std::array<std::size_t, 2>& list_rows);
    // Replaces every row of the store with `words`: for a list that starts from a shipped list
    // (which the file must hold), what differs from it. Both writers return the rows added to
    // the store less the rows taken away.
    static std::int64_t write_whole_store(SqliteConnection& connection, std::int64_t user_id,
                                          int store, const WordStore& words);
    static std::int64_t write_changed_rows(SqliteConnection& connection, std::int64_t user_id,
                                           int store, const WordStore& words);
    static void forget_changes_saved(ChangedEntries& changes,
                                     const std::array<std::uint64_t, 4>& saved_stores);
    static void set_list(SqliteConnection& connection, std::int64_t user_id, int store,
                         const WordStore& words);

    // A word moved between stores kept one entry when it was saved; rows are stored per store,
    // so join an entry again with an equal one of the same word in an earlier store.
    static void share_equal_entries(Dictionaries& dictionaries);
    static std::shared_ptr<WordEntry> equal_entry(const WordStore& store,
                                                  const WordStore::Item& item);
};
