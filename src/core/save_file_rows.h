#pragma once

#include "core/dictionaries.h"
#include "core/sqlite_connection.h"
#include "core/word_store.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The "words" table: one row per word of each store, keyed by learner, store (0 to 3 in field
// order) and the word's ordinal in that store, so a learner's words lie together in store order.
// Internal to the engine; reading is SaveFileAccess::read_word_rows.
namespace save_file {

// The stores in field order, the order of their numbers in the rows.
std::array<WordStore*, 4> stores_of(Dictionaries& dictionaries);

// Writes word rows, many to a statement: a learner's first save writes some twenty thousand.
class RowWriter
{
public:
    RowWriter(SqliteConnection& connection, std::int64_t user_id, int store);

    // Erase every ordinal before writing any row: a word moved within the store comes back under
    // a new ordinal, and a store holds each word once.
    void erase(std::int64_t ordinal);
    void write(const WordStore::Item& item);
    // Writes what is still pending; call before the transaction commits.
    void flush();

private:
    static constexpr std::size_t BATCH = 64;
    static constexpr std::size_t COLUMNS = 8;

    static std::string insert_sql(std::size_t rows);
    static const std::string& batch_insert();
    void bind(SqliteStatement& insert, int offset, std::size_t row, const WordStore::Item& item);

    SqliteConnection& connection;
    std::int64_t user_id;
    int store;
    std::array<const WordStore::Item*, BATCH> pending {};
    std::size_t pending_count = 0;
    // Bound text is not copied, so each row of a statement keeps its definitions text here.
    std::array<std::string, BATCH> json;
};

// Replaces every row of the store with `words`.
void write_whole_store(SqliteConnection& connection, std::int64_t user_id, int store,
                       const WordStore& words);

} // namespace save_file
