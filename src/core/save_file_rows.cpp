#include "core/save_file_rows.h"

#include "core/definitions_json.h"
#include "core/sqlite_error.h"

#include <sqlite3.h>
#include <string_view>

namespace save_file {
namespace {

constexpr int ORDINAL_BITS = 32;
constexpr int STORE_BITS = 2;
constexpr std::int64_t ORDINAL_MASK = (std::int64_t(1) << ORDINAL_BITS) - 1;

// The "definitions" column: NULL when the key is absent, this text when its value is null.
constexpr std::string_view NULL_DEFINITIONS = "null";

} // namespace

std::int64_t row_key(std::int64_t user_id, int store, std::int64_t ordinal)
{
    if (ordinal >= (std::int64_t(1) << ORDINAL_BITS))
        throw SqliteError(SQLITE_FULL, "a word store has outgrown its numbering");
    return (user_id << (ORDINAL_BITS + STORE_BITS)) | (std::int64_t(store) << ORDINAL_BITS)
        | ordinal;
}

std::size_t store_of_key(std::int64_t key)
{
    return static_cast<std::size_t>(key >> ORDINAL_BITS) & 3;
}

std::int64_t ordinal_of_key(std::int64_t key)
{
    return key & ORDINAL_MASK;
}

std::array<WordStore*, 4> stores_of(Dictionaries& dictionaries)
{
    return {&dictionaries.high_priority_words.data, &dictionaries.low_priority_words.data,
            &dictionaries.vocabulary, &dictionaries.learned_words};
}

std::shared_ptr<WordEntry> read_entry(SqliteStatement& row, simdjson::dom::parser& parser)
{
    auto entry = std::make_shared<WordEntry>();
    if (!row.is_null(2)) {
        const std::string_view definitions = row.text(2);
        if (definitions == NULL_DEFINITIONS) {
            entry->set_null_definitions();
        } else {
            entry->set_definitions(parse_definitions(
                parser.parse(definitions.data(), definitions.size()).get_object()));
        }
    }
    if (!row.is_null(3))
        entry->set_ame(std::string(row.text(3)));
    if (!row.is_null(4))
        entry->set_times_to_spell(static_cast<int>(row.integer(4)));
    if (!row.is_null(5))
        entry->set_spelling(std::string(row.text(5)));
    return entry;
}

void share_equal_entries(Dictionaries& dictionaries)
{
    const auto stores = stores_of(dictionaries);
    for (std::size_t later = 2; later < stores.size(); ++later) {
        for (const WordStore::Item& item : *stores[later]) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                auto entry = stores[earlier]->find(item.word);
                if (entry && *entry == *item.entry) {
                    const_cast<WordStore::Item&>(item).entry = std::move(entry);
                    break;
                }
            }
        }
    }
}

RowWriter::RowWriter(SqliteConnection& connection, std::int64_t user_id, int store)
    : connection(connection)
    , user_id(user_id)
    , store(store)
{ }

void RowWriter::write(const WordStore::Item& item)
{
    pending[pending_count++] = &item;
    if (pending_count == BATCH)
        flush();
}

void RowWriter::erase(std::int64_t ordinal)
{
    flush();
    connection.statement("DELETE FROM words WHERE key = ?1")
        .bind(1, row_key(user_id, store, ordinal))
        .run();
}

void RowWriter::flush()
{
    if (pending_count == 0)
        return;
    SqliteStatement& insert = pending_count == BATCH ? connection.statement(batch_insert())
                                                     : connection.statement(insert_sql(1));
    const std::size_t rows = pending_count == BATCH ? BATCH : 1;
    for (std::size_t first = 0; first < pending_count; first += rows) {
        for (std::size_t row = 0; row < rows; ++row)
            bind(insert, static_cast<int>(row * COLUMNS), row, *pending[first + row]);
        insert.run();
    }
    pending_count = 0;
}

std::string RowWriter::insert_sql(std::size_t rows)
{
    std::string sql = "INSERT OR REPLACE INTO words (key, word, definitions, ame, "
                      "times_to_spell, spelling) VALUES (?, ?, ?, ?, ?, ?)";
    for (std::size_t row = 1; row < rows; ++row)
        sql += ", (?, ?, ?, ?, ?, ?)";
    return sql;
}

const std::string& RowWriter::batch_insert()
{
    static const std::string sql = insert_sql(BATCH);
    return sql;
}

void RowWriter::bind(SqliteStatement& insert, int offset, std::size_t row,
                     const WordStore::Item& item)
{
    const WordEntry& entry = *item.entry;
    insert.bind(offset + 1, row_key(user_id, store, item.ordinal)).bind(offset + 2, item.word);
    if (const auto* definitions = entry.definitions()) {
        json[row].clear();
        append_definitions_json(json[row], *definitions);
        insert.bind(offset + 3, json[row]);
    } else if (entry.definitions_are_null()) {
        insert.bind(offset + 3, NULL_DEFINITIONS);
    }
    if (entry.ame())
        insert.bind(offset + 4, *entry.ame());
    if (entry.times_to_spell())
        insert.bind(offset + 5, std::int64_t(*entry.times_to_spell()));
    if (entry.spelling())
        insert.bind(offset + 6, *entry.spelling());
}

void write_whole_store(SqliteConnection& connection, std::int64_t user_id, int store,
                       const WordStore& words)
{
    connection.statement("DELETE FROM words WHERE key BETWEEN ?1 AND ?2")
        .bind(1, row_key(user_id, store, 0))
        .bind(2, row_key(user_id, store, 0) | ORDINAL_MASK)
        .run();
    RowWriter writer(connection, user_id, store);
    for (const WordStore::Item& item : words)
        writer.write(item);
    writer.flush();
}

} // namespace save_file
