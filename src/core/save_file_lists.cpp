/*
 * Stores a learner's two lists as what differs from a list kept once in word_lists: rows in words
 * for changed entries, rows in removed_words for words gone. share_learners_lists brings learners
 * from one database into another that way, first against the shipped lists in one pass over the
 * rows, then, for versions whose shipped list nobody followed, against a list joined from the
 * learners' own words. The other functions find, add, read and drop lists and adjust row counts.
 * Stores 0 and 1 are the lists, 2 and 3 are copied whole; ordinals count from 1, positions from 0.
 */
#include "core/save_file_lists.h"

#include "core/constants.h"
#include "core/definitions_json.h"
#include "core/save_file_rows.h"
#include "core/save_file_schema.h"
#include "core/sqlite_error.h"
#include "platform/locations.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace save_file {
namespace {

[[noreturn]] void broken(const std::string& what)
{
    throw SqliteError(SQLITE_CORRUPT, "a word list " + what);
}

// A word row of a learner's list, as schema 2 stores it.
struct ListRow
{
    std::int64_t ordinal;
    std::string word;
    std::optional<std::string> definitions;
    std::optional<std::string> ame;
    std::optional<std::int64_t> times_to_spell;
    std::optional<std::string> spelling;
};

std::optional<std::string> optional_text(const SqliteStatement& row, int column)
{
    if (row.is_null(column))
        return std::nullopt;
    return std::string(row.text(column));
}

// Takes all rows into memory before returning, so a caller may delete and rewrite the same rows
// while walking the copy.
std::vector<ListRow> list_rows(SqliteConnection& connection, std::int64_t user, int store)
{
    SqliteStatement& rows = connection.statement(
        "SELECT ordinal, word, definitions, ame, times_to_spell, spelling FROM words "
        "WHERE user_id = ?1 AND store = ?2 ORDER BY ordinal");
    rows.bind(1, user).bind(2, std::int64_t(store));
    std::vector<ListRow> read;
    while (rows.step()) {
        read.push_back({rows.integer(0), std::string(rows.text(1)), optional_text(rows, 2),
                        optional_text(rows, 3),
                        rows.is_null(4) ? std::nullopt : std::optional(rows.integer(4)),
                        optional_text(rows, 5)});
    }
    rows.reset();
    return read;
}

// The "definitions" column as a learner's rows write it: absent, "null", or the mapping's JSON.
std::optional<std::string> definitions_column(const WordEntry& entry)
{
    if (!entry.has_definitions())
        return std::nullopt;
    if (entry.definitions_are_null())
        return std::string("null");
    // Stored rows are compared with this text byte for byte, so the same mapping written with
    // other spacing counts as a change and keeps its own row.
    std::string json;
    append_definitions_json(json, *entry.definitions());
    return json;
}

// Whether the list's words stand at the ordinals they have in `base`.
bool follows(const std::vector<ListRow>& rows, const SharedWordList& base)
{
    // Gaps are allowed, since a missing ordinal means a removed word, but one word out of place is
    // enough to refuse. Against a base of A, B, C the rows (1, A) and (3, C) follow; (1, A) and
    // (2, C) do not. An empty list follows any base.
    for (const ListRow& row : rows) {
        if (row.ordinal < 1 || row.ordinal > std::int64_t(base.size())
            || base.word(std::size_t(row.ordinal - 1)) != row.word)
            return false;
    }
    return true;
}

// The list the learners start from when the shipped one is not it: what they hold, joined by
// their words' ordinals. Shipped entries carry neither a counter nor a mark: those are the
// learners' own.
std::shared_ptr<const SharedWordList> joined_list(SqliteConnection& connection, int store,
                                                  int version,
                                                  const std::vector<std::int64_t>& learners)
{
    // The map puts the words in ordinal order whichever learner brought them, and the first
    // learner to hold an ordinal decides its entry. If one learner holds (1, A) and (3, C) and the
    // next (1, A) and (2, B), the list becomes A, B, C.
    std::map<std::int64_t, ListRow> joined;
    std::unordered_set<std::string> words;
    for (const std::int64_t learner : learners) {
        for (ListRow& row : list_rows(connection, learner, store)) {
            // The ordinal is tested first, so a word that loses its ordinal is not marked as used
            // and may still enter at another.
            if (!joined.contains(row.ordinal) && words.insert(row.word).second)
                joined.emplace(row.ordinal, std::move(row));
        }
    }
    using Read = SharedWordList::DefinitionsRead;
    // The ordinals are not passed on, so a number nobody holds closes up: from (1, A) and (3, C),
    // C becomes the second word. A learner holding it at 3 then fails follows() and keeps a whole
    // list.
    SharedWordList::Builder builder;
    for (const auto& [ordinal, row] : joined) {
        const Read kind = !row.definitions ? Read::Absent
            : *row.definitions == "null"   ? Read::Null
                                           : Read::Mapping;
        builder.add(row.word, kind, kind == Read::Mapping ? std::string_view(*row.definitions) : "",
                    row.ame, std::nullopt, std::nullopt);
    }
    try {
        return builder.finish(version);
    } catch (const std::invalid_argument& error) {
        // Words that make no valid list are reported as damage to the file, like the other broken
        // rows.
        broken(std::string("cannot be made of the learners' words: ") + error.what());
    }
}

// The shipped list of that name when it is of that version; nothing otherwise.
std::shared_ptr<const SharedWordList> shipped_list(std::string_view name, int version)
{
    // A file that does not open, one of another version and one that cannot be parsed end alike in
    // nullptr, and the caller then goes on without a shipped list.
    try {
        std::ifstream file(get_path("assets", std::string(name)), std::ios::binary);
        std::ostringstream text;
        // The words of a file of another version are not read.
        if (file && text << file.rdbuf() && SharedWordList::version_in_text(text.view()) == version)
            return SharedWordList::from_text(text.view());
    } catch (const std::invalid_argument&) {
        // Not a list this build can read: the learners' own words make the list.
    }
    return nullptr;
}

const char* const INSERT_ROW = "INSERT INTO words (user_id, store, ordinal, word, definitions, "
                               "ame, times_to_spell, spelling) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                               "?7, ?8)";
const char* const INSERT_REMOVAL
    = "INSERT INTO removed_words (user_id, store, ordinal) VALUES (?1, ?2, ?3)";

void insert_row(SqliteConnection& connection, std::int64_t user, int store, const ListRow& row)
{
    // An absent value is left unbound, which SQLite stores as NULL. Bindings survive a plain
    // reset, so this holds only while the connection hands the statement out with its earlier ones
    // cleared.
    SqliteStatement& insert = connection.statement(INSERT_ROW);
    insert.bind(1, user).bind(2, std::int64_t(store)).bind(3, row.ordinal).bind(4, row.word);
    if (row.definitions)
        insert.bind(5, *row.definitions);
    if (row.ame)
        insert.bind(6, *row.ame);
    if (row.times_to_spell)
        insert.bind(7, *row.times_to_spell);
    if (row.spelling)
        insert.bind(8, *row.spelling);
    insert.run();
}

bool same_text(const SqliteStatement& row, int column, const std::optional<std::string>& value)
{
    // The type is checked because SQLite would turn a number into text on reading: a stored
    // integer 5 must not pass for the text "5". NULL equals only an absent value.
    if (row.is_null(column))
        return !value;
    return value && row.type(column) == SQLITE_TEXT && row.text(column) == *value;
}

// A list version that learners' lists may start from, with its entries' columns as rows write
// them, each made once, when first compared: every learner on the version compares with it.
struct Base
{
    // The size is taken through this->list because the parameter of the same name has been moved
    // from by then. That needs `list` to stay declared before `definitions`, as members are set in
    // the order of declaration.
    explicit Base(std::shared_ptr<const SharedWordList> list)
        : list(std::move(list))
        , definitions(this->list->size())
    { }

    const std::optional<std::string>& definitions_of(std::size_t position)
    {
        // The outer optional tells whether the column was worked out, the inner one whether the
        // entry has definitions, so an entry without any is remembered too. The vector keeps its
        // size, so the returned reference stays good.
        std::optional<std::optional<std::string>>& made = definitions[position];
        if (!made)
            made = definitions_column(list->entry(position));
        return *made;
    }

    // Whether the row, selected as (store, ordinal, word, definitions, ame, times_to_spell,
    // spelling), holds the base's entry at `position` to the byte, so that it is the base's.
    bool holds_listed(const SqliteStatement& row, std::size_t position)
    {
        const WordEntry& listed = list->entry(position);
        const std::optional<int> times = listed.times_to_spell();
        const bool same_times = row.is_null(5)
            ? !times
            : times && row.type(5) == SQLITE_INTEGER && row.integer(5) == *times;
        // The definitions are compared last: && stops at the first difference, so their JSON is
        // made only when everything else agrees.
        return same_times && same_text(row, 4, listed.ame()) && same_text(row, 6, listed.spelling())
            && same_text(row, 3, definitions_of(position));
    }

    // Adds the row of the base's entry at `position` to the learner's rows.
    void write_listed(SqliteConnection& connection, std::int64_t user, int store,
                      std::size_t position)
    {
        // The row is made from the list because the pass has already left the source row;
        // holds_listed found the two equal, so nothing is lost.
        const WordEntry& listed = list->entry(position);
        insert_row(connection, user, store,
                   {std::int64_t(position) + 1, std::string(list->word(position)),
                    definitions_of(position), listed.ame(),
                    listed.times_to_spell() ? std::optional<std::int64_t>(*listed.times_to_spell())
                                            : std::nullopt,
                    listed.spelling()});
    }

    std::shared_ptr<const SharedWordList> list;
    std::vector<std::optional<std::optional<std::string>>> definitions;
    // Its row in word_lists, once a learner starts from it.
    std::optional<std::int64_t> id;
};

void insert_removals(SqliteConnection& connection, std::int64_t user, int store,
                     const std::vector<bool>& held)
{
    // With three words held as true, false, true, one row is written, for ordinal 2. A learner
    // with an empty list gets a row for every word of the base.
    for (std::size_t position = 0; position < held.size(); ++position) {
        if (!held[position])
            connection.statement(INSERT_REMOVAL)
                .bind(1, user)
                .bind(2, std::int64_t(store))
                .bind(3, std::int64_t(position) + 1)
                .run();
    }
}

// Rewrites one learner's list, stored whole, as what differs from `base`; a list whose words do
// not stand at the base's ordinals stays whole, without a base. Returns whether it starts from
// the base.
bool rewrite_as_changes(SqliteConnection& connection, std::int64_t user, int store, Base& base)
{
    // The rows are read and tested before the delete, so a list that does not follow the base is
    // left untouched.
    const std::vector<ListRow> rows = list_rows(connection, user, store);
    if (!follows(rows, *base.list))
        return false;
    connection.statement("DELETE FROM words WHERE user_id = ?1 AND store = ?2")
        .bind(1, user)
        .bind(2, std::int64_t(store))
        .run();
    // With a base of A, B, C and the rows (1, A), unchanged, and (3, C), with a counter, only the
    // row for C is written again, and ordinal 2 goes to removed_words.
    std::vector<bool> held(base.list->size(), false);
    for (const ListRow& row : rows) {
        const auto position = std::size_t(row.ordinal - 1);
        held[position] = true;
        const WordEntry& listed = base.list->entry(position);
        // A joined list carries no counters or spellings, so a learner's row with either differs
        // from it even when the definitions match.
        const bool same = row.definitions == base.definitions_of(position)
            && row.ame == listed.ame() && row.times_to_spell == listed.times_to_spell()
            && row.spelling == listed.spelling();
        if (!same)
            insert_row(connection, user, store, row);
    }
    insert_removals(connection, user, store, held);
    return true;
}

// Copies the row as it is: its values were checked.
void copy_row(SqliteConnection& connection, std::int64_t user, const WordRowKey& key,
              const SqliteStatement& row)
{
    SqliteStatement& insert = connection.statement(INSERT_ROW);
    insert.bind(1, user).bind(2, key.store).bind(3, key.ordinal).bind(4, key.word);
    // The select counts its columns from 0 and starts at the store; the insert counts from 1 and
    // has the user first. Column 3 therefore goes to parameter 5, 4 to 6 and 6 to 8. Column 5 is
    // bound apart, as a number.
    for (const int column : {3, 4, 6}) {
        if (!row.is_null(column))
            insert.bind(column + 2, row.text(column));
    }
    if (!row.is_null(5))
        insert.bind(7, row.integer(5));
    insert.run();
}

// The learners of one list version.
struct Group
{
    std::vector<std::int64_t> learners;
    // The shipped list, when it is of that version.
    std::optional<Base> shipped;
    // Set once some learner's list is stored against the shipped one. A group still unset after
    // the pass gets a joined list instead.
    bool followed = false;
};

// One learner's list as the pass meets its rows: while its words stand at the base's ordinals,
// only the rows that differ from the base are written.
struct ListInPass
{
    // Null while the list is written whole, either because there is no shipped list of its version
    // or because a word stood out of place.
    Base* base = nullptr;
    // One flag for each position of the base; those still false after the last row become
    // removals.
    std::vector<bool> held;
    // The positions held with the base's very entry, so not written.
    std::vector<std::size_t> as_listed;
};

constexpr std::array<const char*, 2> LIST_COLUMNS = {"high_priority_list", "low_priority_list"};
constexpr std::array<std::string_view, 2> LIST_NAMES
    = {constants::HIGH_PRIORITY_WORDS, constants::LOW_PRIORITY_WORDS};

void starts_from(SqliteConnection& connection, std::int64_t user, std::size_t store,
                 std::int64_t list)
{
    // A column name cannot be a bound parameter, so it is joined into the SQL from the fixed names
    // in LIST_COLUMNS; `store` must be 0 or 1.
    connection
        .statement(std::string("UPDATE users SET ") + LIST_COLUMNS[store] + " = ?2 WHERE id = ?1")
        .bind(1, user)
        .bind(2, list)
        .run();
}

} // namespace

std::int64_t list_in_file(SqliteConnection& connection, std::string_view name,
                          const SharedWordList& list)
{
    // Name and digest together identify a list, so learners starting from the same content share
    // one row, while equal content under the other name gets its own.
    SqliteStatement& known
        = connection.statement("SELECT id FROM word_lists WHERE name = ?1 AND digest = ?2");
    known.bind(1, name).bind(2, list.digest());
    std::optional<std::int64_t> id;
    if (known.step())
        id = known.integer(0);
    known.reset();
    if (id)
        return *id;
    connection
        .statement("INSERT INTO word_lists (name, version, digest, size, content) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, name)
        .bind(2, std::int64_t(list.version()))
        .bind(3, list.digest())
        .bind(4, std::int64_t(list.size()))
        .bind_blob(5, list.content())
        .run();
    // This is the id of the connection's latest insert, so no other insert may come between the
    // two.
    return sqlite3_last_insert_rowid(connection.handle());
}

std::shared_ptr<const SharedWordList> read_list(SqliteConnection& connection, ListsRead& read,
                                                std::int64_t id, std::string_view name)
{
    // These columns are read on every call, even for a list already in `read`; typeof tells
    // whether there is a blob without returning it, and the content is fetched only when the
    // remembered list does not match.
    SqliteStatement& row = connection.statement(
        "SELECT name, version, digest, size, typeof(content) FROM word_lists WHERE id = ?1");
    row.bind(1, id);
    if (!row.step())
        broken("that a learner starts from is missing");
    // Keeps a learner's one list from starting from a row that belongs to the other.
    if (row.text(0) != name)
        broken("stands in the place of another");
    const auto version = static_cast<int>(row.integer(1));
    // Copied into a string because SQLite's column text is no longer valid after the reset below.
    const std::string digest(row.text(2));
    const std::int64_t size = row.integer(3);
    const bool has_content = row.text(4) == "blob";
    row.reset();
    // A row id of a list forgotten may come back for another list, so the digest decides.
    if (const auto known = read.find(id); known != read.end() && known->second->digest() == digest
        && known->second->version() == version && std::int64_t(known->second->size()) == size)
        return known->second;
    if (!has_content)
        broken("has no content");
    SharedWordList::Record content;
    connection.read_blob("word_lists", "content", id,
                         [&content](std::size_t size) { return content.make_room(size); });
    std::shared_ptr<const SharedWordList> list;
    try {
        list = SharedWordList::from_content(version, std::move(content));
    } catch (const std::invalid_argument& error) {
        broken(std::string("is damaged: ") + error.what());
    }
    // The digest must name what the list holds: a list changed by hand is refused.
    if (list->digest() != digest || std::int64_t(list->size()) != size)
        broken("is not the list its digest names");
    // Remembered only after the checks, so a damaged list never enters `read`. An older list under
    // a reused id is replaced.
    read[id] = list;
    return list;
}

void add_list_rows(SqliteConnection& connection, std::int64_t user_id, int store, std::int64_t rows)
{
    // `rows` is a difference, not a total: a count of 5 with -2 becomes 3. Any store but 0 lands
    // in the low priority column, so only 0 and 1 may be passed.
    connection
        .statement(
            store == 0
                ? "UPDATE users SET high_priority_rows = high_priority_rows + ?2 WHERE id = ?1"
                : "UPDATE users SET low_priority_rows = low_priority_rows + ?2 WHERE id = ?1")
        .bind(1, user_id)
        .bind(2, rows)
        .run();
}

bool forget_unused_lists(SqliteConnection& connection)
{
    // The NOT NULL conditions are needed: with a NULL in the set, NOT IN is never true and no list
    // would be deleted.
    connection
        .statement("DELETE FROM word_lists WHERE id NOT IN (SELECT high_priority_list FROM users "
                   "WHERE high_priority_list IS NOT NULL UNION SELECT low_priority_list FROM "
                   "users WHERE low_priority_list IS NOT NULL)")
        .run();
    // sqlite3_changes speaks of the last completed change on the connection, so it must be asked
    // right after the delete.
    return sqlite3_changes(connection.handle()) > 0;
}

// The learners' rows in users must already be in `to` under the same ids, because list ids and row
// counts are set by UPDATE, which adds no rows. No transaction is opened here: when this throws
// midway, the rows written so far are the caller's to roll back.
void share_learners_lists(SqliteConnection& from, int version,
                          const std::vector<LearnerRow>& learners, SqliteConnection& to)
{
    std::array<std::map<int, Group>, 2> groups;
    std::vector<const LearnerRow*> by_id;
    for (const LearnerRow& learner : learners)
        by_id.push_back(&learner);
    // Sorting by row id makes the result independent of the order of `learners`, since joined_list
    // lets the first learner decide an entry.
    std::sort(by_id.begin(), by_id.end(),
              [](const LearnerRow* one, const LearnerRow* other) { return one->id < other->id; });
    for (const LearnerRow* learner : by_id) {
        for (std::size_t store = 0; store < 2; ++store) {
            const int list_version
                = store == 0 ? learner->high_priority_version : learner->low_priority_version;
            // `added` is true only for the first learner of a version, so the shipped file is
            // looked for once per version and store, even when none is found.
            const auto [group, added] = groups[store].try_emplace(list_version);
            if (added) {
                if (auto shipped = shipped_list(LIST_NAMES[store], list_version))
                    group->second.shipped.emplace(std::move(shipped));
            }
            group->second.learners.push_back(learner->id);
        }
    }

    std::int64_t rows_read = 0;
    for (const LearnerRow* learner : by_id) {
        std::array<Group*, 2> group_of {};
        std::array<ListInPass, 2> lists;
        for (std::size_t store = 0; store < 2; ++store) {
            group_of[store] = &groups[store].at(store == 0 ? learner->high_priority_version
                                                           : learner->low_priority_version);
            if (Group& group = *group_of[store]; group.shipped) {
                // Points into the group, so the definitions and the list id made for one learner
                // serve the next.
                lists[store].base = &*group.shipped;
                lists[store].held.assign(group.shipped->list->size(), false);
            }
        }
        // Finds words that stand twice in a store. For a list it stays empty while the base is
        // followed and is filled when the list leaves it.
        std::array<std::unordered_set<std::string>, 4> words_written;
        std::array<std::size_t, 4> counts {};
        SqliteStatement& rows = from.statement(learner_words_query(version));
        rows.bind(1, learner->id);
        WordRowKey key;
        while (rows.step()) {
            key = checked_key(rows, key);
            const auto store = static_cast<std::size_t>(key.store);
            // Counted before any `continue`, so rows that are not written because they equal the
            // base's still count towards the store's size.
            ++counts[store];
            if (store < 2 && lists[store].base) {
                ListInPass& list = lists[store];
                const SharedWordList& base = *list.base->list;
                const auto position = static_cast<std::size_t>(key.ordinal - 1);
                // The bound is tested before the word is looked up, so in a base of three words a
                // fourth one makes the list leave the base instead of reading past its end.
                if (key.ordinal <= std::int64_t(base.size()) && base.word(position) == key.word) {
                    list.held[position] = true;
                    if (list.base->holds_listed(rows, position)) {
                        // Only noted, not written: if a later word stands out of place, this row
                        // has to be written after all.
                        list.as_listed.push_back(position);
                        continue;
                    }
                    // The result is dropped; the call is there to check the row before copy_row
                    // takes its values over unchanged.
                    entry_of(rows);
                    copy_row(to, learner->id, key, rows);
                    continue;
                }
                // Not the base's order: the list is kept whole, its rows so far included.
                for (const std::size_t listed : list.as_listed)
                    list.base->write_listed(to, learner->id, int(store), listed);
                // The held positions cover both the rows just written and the differing ones
                // copied earlier, so a later repeat of any of them is noticed. With a base of A,
                // B, C and the rows (1, A) and (2, C), A is written and entered here, then C goes
                // through the check for doubles below.
                for (std::size_t held = 0; held < list.held.size(); ++held) {
                    if (list.held[held])
                        words_written[store].emplace(base.word(held));
                }
                list.base = nullptr;
            }
            // Checked as the reader reads it.
            entry_of(rows);
            if (!words_written[store].emplace(key.word).second)
                throw SqliteError(SQLITE_CORRUPT,
                                  "a store holds the word " + std::string(key.word) + " twice");
            copy_row(to, learner->id, key, rows);
        }
        rows.reset();
        if (counts != learner->sizes)
            throw SqliteError(SQLITE_CORRUPT,
                              "a learner's stores do not hold the words its row counts");
        for (const std::size_t count : counts)
            rows_read += std::int64_t(count);
        for (std::size_t store = 0; store < 2; ++store) {
            Base* base = lists[store].base;
            if (!base)
                continue;
            // Removals are known only after the learner's last row. A list that left its base gets
            // none, because its rows already say everything.
            insert_removals(to, learner->id, int(store), lists[store].held);
            // The shipped list enters the file when the first learner proves to follow it, so one
            // that nobody follows takes no room.
            if (!base->id)
                base->id = list_in_file(to, LIST_NAMES[store], *base->list);
            starts_from(to, learner->id, store, *base->id);
            group_of[store]->followed = true;
        }
    }
    // The pass asks only for rows of known learners, so rows of another user id would go
    // unnoticed. Comparing totals finds them: 100 rows read against 101 in the table throws.
    SqliteStatement& count = from.statement("SELECT count(*) FROM words");
    const bool all_read = count.step() && count.integer(0) == rows_read;
    count.reset();
    if (!all_read)
        throw SqliteError(SQLITE_CORRUPT, "it holds words of no learner");

    // A version whose shipped list no learner follows starts from what its learners hold.
    for (std::size_t store = 0; store < 2; ++store) {
        for (const auto& [list_version, group] : groups[store]) {
            // In a followed group, a learner whose list left the shipped one keeps it whole, with
            // no list to start from.
            if (group.followed)
                continue;
            // Reads the rows back from `to`, where these lists stand whole, since no learner of
            // the group was stored as changes.
            Base joined(joined_list(to, int(store), list_version, group.learners));
            for (const std::int64_t learner : group.learners) {
                if (!rewrite_as_changes(to, learner, int(store), joined))
                    continue;
                if (!joined.id)
                    joined.id = list_in_file(to, LIST_NAMES[store], *joined.list);
                starts_from(to, learner, store, *joined.id);
            }
        }
    }
    // Counted only now, because the second stage deletes and rewrites rows. Rows in removed_words
    // are not part of the counts.
    to.statement("UPDATE users SET high_priority_rows = (SELECT count(*) FROM words WHERE "
                 "user_id = users.id AND store = 0), low_priority_rows = (SELECT count(*) FROM "
                 "words WHERE user_id = users.id AND store = 1)")
        .run();
}
} // namespace save_file
