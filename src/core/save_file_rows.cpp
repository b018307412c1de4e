/*
 * Moves a learner's words between the rows of the save file and four in-memory stores, refusing
 * rows that break the record's rules. On reading, removals are applied first, then the word rows
 * are checked in key order, turned into entries and placed or appended, and the totals are
 * compared at the end. On writing, RowWriter collects pointers to items and upserts them in
 * batches, so the items must stay alive until the flush, and its other changes flush first to keep
 * the order of operations. An ordinal is a 1-based place: in a store with a shipped list, ordinals
 * up to the list's size mean the list's own words, larger ones mean added words.
 */
#include "core/save_file_rows.h"

#include "core/definitions_json.h"
#include "core/save_file_access.h"
#include "core/shared_definitions.h"
#include "core/sqlite_error.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace save_file {
namespace {

// The "definitions" column: NULL when the key is absent, this text when its value is null.
constexpr std::string_view NULL_DEFINITIONS = "null";

// Uses SQLite's own code for a malformed database, so a bad row reaches the caller as the same
// kind of error as damage SQLite finds itself.
[[noreturn]] void broken(const std::string& what)
{
    throw SqliteError(SQLITE_CORRUPT, "a word row's " + what + " breaks the rules of the record");
}

// Each column's type and value are asked for once: a learner's rows are read at start, and
// every question is a call into SQLite.
std::optional<std::string_view> optional_text(const SqliteStatement& row, int column,
                                              const char* what)
{
    // The type is read before the text because SQLite may convert a value when its text is
    // fetched. A number in a text column is refused rather than converted.
    const int type = row.type(column);
    if (type == SQLITE_NULL)
        return std::nullopt;
    if (type != SQLITE_TEXT)
        broken(what);
    return row.text(column);
}

// Both bounds are inclusive. NULL, text and a real such as 3.0 are refused as well, since only
// SQLite's integer type passes.
std::int64_t whole_number(const SqliteStatement& row, int column, std::int64_t minimum,
                          std::int64_t maximum, const char* what)
{
    if (row.type(column) != SQLITE_INTEGER)
        broken(what);
    const std::int64_t value = row.integer(column);
    if (value < minimum || value > maximum)
        broken(what);
    return value;
}

} // namespace

// Keys must rise strictly by store, then ordinal, so the query has to sort that way. After (0, 5),
// the key (0, 6) or (1, 1) passes, while a second (0, 5) is refused as a duplicate. Only the store
// and ordinal of `last` are looked at.
WordRowKey checked_key(const SqliteStatement& row, const WordRowKey& last)
{
    const std::int64_t store = whole_number(row, 0, 0, 3, "store");
    const std::int64_t ordinal
        = whole_number(row, 1, 1, std::numeric_limits<std::int64_t>::max(), "ordinal");
    if (store < last.store || (store == last.store && ordinal <= last.ordinal))
        broken("order");
    const auto word = optional_text(row, 2, "word");
    if (!word)
        broken("word");
    return {store, ordinal, *word};
}

// Reads columns 3 to 6; a NULL leaves that field of the entry unset. For definitions, NULL and the
// text "null" are different states, and bind writes the same two forms back.
std::shared_ptr<WordEntry> entry_of(const SqliteStatement& row)
{
    auto entry = std::make_shared<WordEntry>();
    if (const auto definitions = optional_text(row, 3, "definitions")) {
        if (*definitions == NULL_DEFINITIONS) {
            entry->set_null_definitions();
        } else {
            try {
                // The text is checked now although it is parsed later, so damage shows while the
                // file is being opened and not when the word is first shown.
                SharedDefinitions::check(*definitions);
            } catch (const std::invalid_argument&) {
                broken("definitions");
            }
            // Building the parts of speech and their texts was most of reading a row; most
            // rows are never shown.
            auto text = std::make_shared<const std::string>(*definitions);
            // The view is taken before `text` is moved from, since the order in which call
            // arguments are evaluated is not fixed. Moving the shared pointer leaves the string
            // where it is, so the view stays valid.
            const std::string_view kept = *text;
            entry->set_definitions(
                std::make_shared<const SharedDefinitions>(std::move(text), kept));
        }
    }
    if (const auto american = optional_text(row, 4, "AmE"))
        entry->set_ame(std::string(*american));
    // Zero and negative counts are refused, and the upper bound makes the cast to int lossless.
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

// The position in this array is the value of the "store" column, so the order is part of the file
// format. Stores 0 and 1 are the ones that can have a shipped list and removals; other code here
// tests `store < 2` for that.
std::array<WordStore*, 4> stores_of(Dictionaries& dictionaries)
{
    return {&dictionaries.high_priority_words.data, &dictionaries.low_priority_words.data,
            &dictionaries.vocabulary, &dictionaries.learned_words};
}

RowWriter::RowWriter(SqliteConnection& connection, std::int64_t user_id, int store, Rows rows)
    : connection(connection)
    , user_id(user_id)
    , store(store)
    , rows(rows)
{ }

// Pending rows go out first: a pending row with this ordinal would otherwise be inserted after the
// delete and bring the word back.
void RowWriter::erase(std::int64_t ordinal)
{
    flush();
    connection.statement("DELETE FROM words WHERE user_id = ?1 AND store = ?2 AND ordinal = ?3")
        .bind(1, user_id)
        .bind(2, std::int64_t(store))
        .bind(3, ordinal)
        .run();
    // sqlite3_changes speaks of the latest finished write, so it must be read straight after the
    // delete. It is 0 when there was no such row, which leaves the count as it was.
    added -= sqlite3_changes(connection.handle());
}

// Repeating either change is harmless: a second insert of the same key is ignored, and deleting a
// missing row does nothing. The count of added word rows is not touched.
void RowWriter::set_removed(std::int64_t ordinal, bool removed)
{
    flush();
    connection
        .statement(removed ? "INSERT OR IGNORE INTO removed_words (user_id, store, ordinal) "
                             "VALUES (?1, ?2, ?3)"
                           : "DELETE FROM removed_words WHERE user_id = ?1 AND store = ?2 AND "
                             "ordinal = ?3")
        .bind(1, user_id)
        .bind(2, std::int64_t(store))
        .bind(3, ordinal)
        .run();
}

// Queues one item and keeps `added` in step. With Rows::Some the table is asked whether the
// ordinal exists, as an upsert alone does not tell an insert from an update; with Rows::None each
// item counts as new without a query.
void RowWriter::write(const WordStore::Item& item)
{
    if (rows == Rows::Some) {
        // Rows still pending may be the one looked for.
        flush();
        SqliteStatement& present = connection.statement(
            "SELECT 1 FROM words WHERE user_id = ?1 AND store = ?2 AND ordinal = ?3");
        present.bind(1, user_id).bind(2, std::int64_t(store)).bind(3, item.ordinal);
        const bool replaces = present.step();
        present.reset();
        if (!replaces)
            ++added;
    } else if (rows == Rows::None) {
        ++added;
    }
    // Only the address is kept, so the item must neither move nor change its entry before the
    // flush.
    pending[pending_count++] = &item;
    if (pending_count == BATCH)
        flush();
}

// A full batch goes out as one multi-row insert, anything less as single-row inserts, so just two
// statement texts are needed. Three items pending, with a larger BATCH, run the single-row
// statement three times.
void RowWriter::flush()
{
    if (pending_count == 0)
        return;
    SqliteStatement& insert = pending_count == BATCH ? connection.statement(batch_insert())
                                                     : connection.statement(insert_sql(1));
    const std::size_t rows = pending_count == BATCH ? BATCH : 1;
    for (std::size_t first = 0; first < pending_count; first += rows) {
        // Parameters are numbered from 1 across the whole statement: row 0 takes 1 to 8 and row 1
        // starts at 9. COLUMNS must therefore match the eight placeholders per row in insert_sql.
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

// A field without a value is not bound, and SQLite reads an unbound parameter as NULL. Resetting a
// statement does not clear its bindings, so it must come here with none left from an earlier row.
void RowWriter::bind(SqliteStatement& insert, int offset, std::size_t row,
                     const WordStore::Item& item)
{
    const WordEntry& entry = *item.entry;
    insert.bind(offset + 1, user_id)
        .bind(offset + 2, std::int64_t(store))
        .bind(offset + 3, item.ordinal)
        .bind(offset + 4, item.word);
    if (entry.definitions_are_null()) {
        insert.bind(offset + 5, NULL_DEFINITIONS);
    } else if (entry.has_definitions()) {
        // Each row of a batch has its own buffer, so the JSON of one row does not overwrite that
        // of another before the insert runs.
        json[row].clear();
        try {
            append_definitions_json(json[row], *entry.definitions());
        } catch (const std::invalid_argument& error) {
            // A shipped list's definitions are checked when first parsed: one found damaged
            // here damages the file it was read from, which is refused before this save.
            throw SqliteError(SQLITE_CORRUPT, std::string("a word list's ") + error.what());
        }
        insert.bind(offset + 5, json[row]);
    }
    if (entry.ame())
        insert.bind(offset + 6, *entry.ame());
    if (entry.times_to_spell())
        insert.bind(offset + 7, std::int64_t(*entry.times_to_spell()));
    if (entry.spelling())
        insert.bind(offset + 8, *entry.spelling());
}

} // namespace save_file

// Replaces the store's rows and returns the net change in the words table: 5 rows erased and 7
// written give 2. Removals are not counted. The old rows go first, so a failure midway is undone
// only if the caller has a transaction open.
std::int64_t SaveFileAccess::write_whole_store(SqliteConnection& connection, std::int64_t user_id,
                                               int store, const WordStore& words)
{
    std::int64_t erased_rows = 0;
    for (const char* table : {"words", "removed_words"}) {
        if (store >= 2 && std::string_view(table) == "removed_words")
            continue;
        connection
            .statement(std::string("DELETE FROM ") + table + " WHERE user_id = ?1 AND store = ?2")
            .bind(1, user_id)
            .bind(2, std::int64_t(store))
            .run();
        // Read before the next pass of the loop, whose delete from removed_words would replace the
        // number.
        if (std::string_view(table) == "words")
            erased_rows = sqlite3_changes(connection.handle());
    }
    // The deletes above left no rows for this store, so Rows::None holds and the lookup before
    // each write is saved.
    save_file::RowWriter writer(connection, user_id, store, save_file::RowWriter::Rows::None);
    if (words.list) {
        // Positions in the list start at 0 and ordinals at 1, so position 0 is stored as ordinal
        // 1.
        for (const std::size_t position : words.removed)
            writer.set_removed(std::int64_t(position) + 1, true);
        // A copy of the list's entry that nothing has written into is the list's entry.
        for (const auto& [position, item] : words.own_items) {
            if (!(*item.entry == words.list->entry(position)))
                writer.write(item);
        }
    }
    for (const WordStore::Item& item : words.items) {
        if (item.entry)
            writer.write(item);
    }
    writer.flush();
    return writer.rows_added() - erased_rows;
}

// Both statements must return rows sorted by store, then ordinal. `sizes` holds the expected words
// of each store, `list_rows` the expected word rows of stores 0 and 1. A throw leaves the
// dictionaries partly filled.
void SaveFileAccess::read_word_rows(SqliteStatement& rows, SqliteStatement* removals,
                                    Dictionaries& dictionaries,
                                    const std::array<std::size_t, 4>& sizes,
                                    const std::array<std::size_t, 2>& list_rows)
{
    std::array<std::size_t, 2> rows_of_lists {};
    const auto stores = save_file::stores_of(dictionaries);
    // Removals come before the word rows so that the place check below can refuse a row for a
    // shipped word that is also marked removed.
    if (removals) {
        std::int64_t last_store = 0;
        std::int64_t last_ordinal = 0;
        while (removals->step()) {
            const std::int64_t store = save_file::whole_number(*removals, 0, 0, 1, "store");
            const std::int64_t ordinal = save_file::whole_number(
                *removals, 1, 1, std::numeric_limits<std::int64_t>::max(), "ordinal");
            if (store < last_store || (store == last_store && ordinal <= last_ordinal))
                save_file::broken("order");
            last_store = store;
            last_ordinal = ordinal;
            WordStore& words = *stores[static_cast<std::size_t>(store)];
            // A removal can only name a shipped word: with a list of 100 words, ordinals 1 to 100
            // pass and 101 is refused.
            if (!words.list || ordinal > std::int64_t(words.list->size()))
                save_file::broken("removal");
            words.remove_listed(static_cast<std::size_t>(ordinal - 1));
        }
        removals->reset();
    }
    // The sizes only make room; they are checked below, once the rows have been counted. A list's
    // words are its list's, so it needs room only for its rows.
    for (std::size_t store = 0; store < stores.size(); ++store) {
        const std::size_t added
            = store < 2 && stores[store]->list ? list_rows[store] : sizes[store];
        // The counts come from the file and are not yet verified, so room is capped at 1,048,576
        // items; a damaged count cannot demand a huge allocation.
        stores[store]->reserve(std::min(added, std::size_t(1) << 20));
    }
    save_file::WordRowKey key;
    while (rows.step()) {
        key = save_file::checked_key(rows, key);
        const std::int64_t store = key.store;
        const std::int64_t ordinal = key.ordinal;
        const std::string_view word = key.word;
        WordStore& words = *stores[static_cast<std::size_t>(store)];
        std::shared_ptr<WordEntry> entry = save_file::entry_of(rows);
        if (store < 2)
            ++rows_of_lists[static_cast<std::size_t>(store)];
        // With a list of 100 words, ordinal 7 is the learner's own entry for position 6, while
        // ordinal 101 is an added word and is appended.
        if (words.list && ordinal <= std::int64_t(words.list->size())) {
            // An entry of its own in the place of a shipped word, which must be that word.
            const auto position = static_cast<std::size_t>(ordinal - 1);
            if (words.list->word(position) != word
                || words.places[position] != WordStore::Place::Listed)
                save_file::broken("place");
            words.put_own(position, std::move(entry));
            continue;
        }
        if (words.contains(word))
            throw SqliteError(SQLITE_CORRUPT,
                              "a store holds the word " + std::string(word) + " twice");
        // The ordinal from the row is passed on, so gaps left by erased words survive and later
        // writes hit the same rows.
        words.append(std::string(word), std::move(entry), ordinal);
    }
    rows.reset();
    for (std::size_t store = 0; store < stores.size(); ++store) {
        // The word count alone would miss a lost row for a shipped word's own entry, because the
        // word itself is still in the list; the row count catches that.
        if (stores[store]->size() != sizes[store]
            || (store < 2 && stores[store]->list && rows_of_lists[store] != list_rows[store]))
            throw SqliteError(SQLITE_CORRUPT,
                              "a learner's stores do not hold the words its row counts");
    }
}

// Makes stores 2 and 3 point to the entry object of an earlier store when word and entry are
// equal. The first match in store order wins, and store 3 may share with store 2. Stores 0 and 1
// are not compared with each other.
void SaveFileAccess::share_equal_entries(Dictionaries& dictionaries)
{
    const auto stores = save_file::stores_of(dictionaries);
    for (std::size_t later = 2; later < stores.size(); ++later) {
        for (const WordStore::Item& item : *stores[later]) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                std::shared_ptr<WordEntry> entry = equal_entry(*stores[earlier], item);
                if (entry) {
                    // Runs while the loop walks the same store, so replace_entry must not add or
                    // remove items.
                    stores[later]->replace_entry(item, std::move(entry));
                    break;
                }
            }
        }
    }
}

// The store's own entry of the item's word when it equals the item's, taking a copy of a shipped
// entry only when it does; nullptr otherwise. The word's place in the list is looked up once.
std::shared_ptr<WordEntry> SaveFileAccess::equal_entry(const WordStore& store,
                                                       const WordStore::Item& item)
{
    std::optional<std::size_t> position;
    if (store.list) {
        position = store.list->position_of(item.word);
        if (position) {
            switch (store.places[*position]) {
            case WordStore::Place::Listed:
                // Compared against the list directly, so a differing entry is turned down before
                // own_item_at is asked for an item.
                if (!(store.list->entry(*position) == *item.entry))
                    return nullptr;
                break;
            case WordStore::Place::Own:
                break;
            case WordStore::Place::Removed:
                return nullptr;
            }
        }
    }
    std::shared_ptr<WordEntry> entry;
    // Words outside the list are found through the index; a listed word falls through to its
    // position. The final comparison decides for added and own entries, which have not been
    // compared yet.
    if (const auto found = store.index_of.find(item.word); found != store.index_of.end())
        entry = store.items[found->second].entry;
    else if (position)
        entry = store.own_item_at(*position).entry;
    else
        return nullptr;
    return *entry == *item.entry ? entry : nullptr;
}
