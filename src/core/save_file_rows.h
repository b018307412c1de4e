#pragma once

#include "core/dictionaries.h"
#include "core/sqlite_connection.h"
#include "core/word_store.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The "words" table: one row per word of each store, keyed by learner, store (0 to 3 in field
// order) and the word's ordinal in that store, so a learner's words lie together in store order.
// A list that starts from a shipped list has rows only for its own entries and added words, and
// rows in "removed_words" for the shipped words it no longer has. Internal to the engine;
// reading and writing whole stores are SaveFileAccess::read_word_rows and write_whole_store.
namespace save_file {

// A word row's place, as (store, ordinal, word, ...) select it: rows come in store order.
struct WordRowKey
{
    std::int64_t store = 0;
    std::int64_t ordinal = 0;
    std::string_view word;
};

// The place of the row selected as (store, ordinal, word, definitions, ame, times_to_spell,
// spelling), which must come after `last` and name a word. Throws SqliteError (SQLITE_CORRUPT).
WordRowKey checked_key(const SqliteStatement& row, const WordRowKey& last);
// The entry of such a row. Throws SqliteError (SQLITE_CORRUPT) for a value that breaks the
// record's rules. Its definitions are checked here and kept as their text until first asked for.
std::shared_ptr<WordEntry> entry_of(const SqliteStatement& row);

// The stores in field order, the order of their numbers in the rows.
std::array<WordStore*, 4> stores_of(Dictionaries& dictionaries);

// Writes word rows, many to a statement: a learner's first save writes some twenty thousand. It
// counts the rows it adds and erases, since a list's row count is kept in the learner's row and
// counting the rows at every save would cost what the learner has practised.
class RowWriter
{
public:
    // The store's rows in the file: into a store with none, every write adds a row; into one
    // with some, a write looks whether it replaces one, unless the rows are not counted (only
    // the lists' are).
    enum class Rows : std::uint8_t { None, Some, NotCounted };

    RowWriter(SqliteConnection& connection, std::int64_t user_id, int store, Rows rows);

    // Erase every ordinal before writing any row: a word moved within the store comes back under
    // a new ordinal, and a store holds each word once.
    void erase(std::int64_t ordinal);
    // Whether the shipped list's word of that ordinal is gone from the store.
    void set_removed(std::int64_t ordinal, bool removed);
    void write(const WordStore::Item& item);
    // Writes what is still pending; call before the transaction commits.
    void flush();
    // Rows added less rows erased so far; nothing meant when the rows are not counted.
    std::int64_t rows_added() const { return added; }

private:
    static constexpr std::size_t BATCH = 64;
    static constexpr std::size_t COLUMNS = 8;

    static std::string insert_sql(std::size_t rows);
    static const std::string& batch_insert();
    void bind(SqliteStatement& insert, int offset, std::size_t row, const WordStore::Item& item);

    SqliteConnection& connection;
    std::int64_t user_id;
    int store;
    Rows rows;
    std::int64_t added = 0;
    std::array<const WordStore::Item*, BATCH> pending {};
    std::size_t pending_count = 0;
    // Bound text is not copied, so each row of a statement keeps its definitions text here.
    std::array<std::string, BATCH> json;
};

} // namespace save_file
