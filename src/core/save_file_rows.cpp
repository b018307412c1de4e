#include "core/save_file_rows.h"

#include "core/definitions_json.h"
#include "core/save_file_access.h"
#include "core/sqlite_error.h"

#include <limits>
#include <simdjson.h>
#include <sqlite3.h>
#include <string_view>

namespace save_file {
namespace {

// The "definitions" column: NULL when the key is absent, this text when its value is null.
constexpr std::string_view NULL_DEFINITIONS = "null";

[[noreturn]] void broken(const std::string& what)
{
    throw SqliteError(SQLITE_CORRUPT, "a word row's " + what + " breaks the rules of the record");
}

std::optional<std::string_view> optional_text(const SqliteStatement& row, int column,
                                              const char* what)
{
    if (row.is_null(column))
        return std::nullopt;
    if (row.type(column) != SQLITE_TEXT)
        broken(what);
    return row.text(column);
}

std::int64_t whole_number(const SqliteStatement& row, int column, std::int64_t minimum,
                          std::int64_t maximum, const char* what)
{
    if (row.type(column) != SQLITE_INTEGER || row.integer(column) < minimum
        || row.integer(column) > maximum)
        broken(what);
    return row.integer(column);
}

// The entry of a row selected as (store, ordinal, word, definitions, ame, times_to_spell,
// spelling).
std::shared_ptr<WordEntry> entry_of(const SqliteStatement& row, simdjson::dom::parser& parser)
{
    auto entry = std::make_shared<WordEntry>();
    if (const auto definitions = optional_text(row, 3, "definitions")) {
        if (*definitions == NULL_DEFINITIONS) {
            entry->set_null_definitions();
        } else {
            try {
                entry->set_definitions(parse_definitions(
                    parser.parse(definitions->data(), definitions->size()).get_object()));
            } catch (const simdjson::simdjson_error&) {
                broken("definitions");
            }
        }
    }
    if (const auto american = optional_text(row, 4, "AmE"))
        entry->set_ame(std::string(*american));
    if (!row.is_null(5))
        entry->set_times_to_spell(static_cast<int>(
            whole_number(row, 5, 1, std::numeric_limits<int>::max(), "times_to_spell")));
    if (const auto spelling = optional_text(row, 6, "spelling")) {
        if (*spelling != "BrE" && *spelling != "AmE")
            broken("spelling");
        entry->set_spelling(std::string(*spelling));
    }
    return entry;
}

} // namespace

std::array<WordStore*, 4> stores_of(Dictionaries& dictionaries)
{
    return {&dictionaries.high_priority_words.data, &dictionaries.low_priority_words.data,
            &dictionaries.vocabulary, &dictionaries.learned_words};
}

RowWriter::RowWriter(SqliteConnection& connection, std::int64_t user_id, int store)
    : connection(connection)
    , user_id(user_id)
    , store(store)
{ }

void RowWriter::erase(std::int64_t ordinal)
{
    flush();
    connection.statement("DELETE FROM words WHERE user_id = ?1 AND store = ?2 AND ordinal = ?3")
        .bind(1, user_id)
        .bind(2, std::int64_t(store))
        .bind(3, ordinal)
        .run();
}

void RowWriter::write(const WordStore::Item& item)
{
    pending[pending_count++] = &item;
    if (pending_count == BATCH)
        flush();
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
    std::string sql = "INSERT INTO words (user_id, store, ordinal, word, definitions, ame, "
                      "times_to_spell, spelling) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    for (std::size_t row = 1; row < rows; ++row)
        sql += ", (?, ?, ?, ?, ?, ?, ?, ?)";
    // An ordinal keeps its word while the word is in the store, so the word (and the index of
    // the words) is left as it is.
    return sql
        + " ON CONFLICT (user_id, store, ordinal) DO UPDATE SET "
          "definitions = excluded.definitions, ame = excluded.ame, "
          "times_to_spell = excluded.times_to_spell, spelling = excluded.spelling";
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
    insert.bind(offset + 1, user_id)
        .bind(offset + 2, std::int64_t(store))
        .bind(offset + 3, item.ordinal)
        .bind(offset + 4, item.word);
    if (const auto* definitions = entry.definitions()) {
        json[row].clear();
        append_definitions_json(json[row], *definitions);
        insert.bind(offset + 5, json[row]);
    } else if (entry.definitions_are_null()) {
        insert.bind(offset + 5, NULL_DEFINITIONS);
    }
    if (entry.ame())
        insert.bind(offset + 6, *entry.ame());
    if (entry.times_to_spell())
        insert.bind(offset + 7, std::int64_t(*entry.times_to_spell()));
    if (entry.spelling())
        insert.bind(offset + 8, *entry.spelling());
}

void write_whole_store(SqliteConnection& connection, std::int64_t user_id, int store,
                       const WordStore& words)
{
    connection.statement("DELETE FROM words WHERE user_id = ?1 AND store = ?2")
        .bind(1, user_id)
        .bind(2, std::int64_t(store))
        .run();
    RowWriter writer(connection, user_id, store);
    for (const WordStore::Item& item : words)
        writer.write(item);
    writer.flush();
}

} // namespace save_file

void SaveFileAccess::read_word_rows(SqliteStatement& rows, Dictionaries& dictionaries,
                                    const std::array<std::size_t, 4>& sizes)
{
    const auto stores = save_file::stores_of(dictionaries);
    // The sizes only make room; they are checked below, once the rows have been counted.
    for (std::size_t store = 0; store < stores.size(); ++store)
        stores[store]->reserve(sizes[store]);
    simdjson::dom::parser parser;
    std::int64_t last_store = 0;
    std::int64_t last_ordinal = 0;
    while (rows.step()) {
        const std::int64_t store = save_file::whole_number(rows, 0, 0, 3, "store");
        const std::int64_t ordinal = save_file::whole_number(
            rows, 1, 1, std::numeric_limits<std::int64_t>::max(), "ordinal");
        if (store < last_store || (store == last_store && ordinal <= last_ordinal))
            save_file::broken("order");
        last_store = store;
        last_ordinal = ordinal;
        const auto word = save_file::optional_text(rows, 2, "word");
        if (!word)
            save_file::broken("word");
        WordStore& words = *stores[static_cast<std::size_t>(store)];
        if (words.contains(*word))
            throw SqliteError(SQLITE_CORRUPT,
                              "a store holds the word " + std::string(*word) + " twice");
        words.append(std::string(*word), save_file::entry_of(rows, parser), ordinal);
    }
    rows.reset();
    for (std::size_t store = 0; store < stores.size(); ++store) {
        if (stores[store]->size() != sizes[store])
            throw SqliteError(SQLITE_CORRUPT,
                              "a learner's stores do not hold the words its row counts");
    }
}

void SaveFileAccess::share_equal_entries(Dictionaries& dictionaries)
{
    const auto stores = save_file::stores_of(dictionaries);
    for (std::size_t later = 2; later < stores.size(); ++later) {
        for (const WordStore::Item& item : *stores[later]) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                auto entry = stores[earlier]->find(item.word);
                if (entry && *entry == *item.entry) {
                    stores[later]->replace_entry(item, std::move(entry));
                    break;
                }
            }
        }
    }
}
