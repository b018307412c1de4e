#include "core/save_file_lists.h"

#include "core/constants.h"
#include "core/definitions_json.h"
#include "core/sqlite_error.h"
#include "platform/locations.h"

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
    std::string json;
    append_definitions_json(json, *entry.definitions());
    return json;
}

// One group of learners' lists: the same list and version.
struct Group
{
    std::string name;
    int version;
    std::vector<std::int64_t> learners;
};

// Whether the list's words stand at the ordinals they have in `base`.
bool follows(const std::vector<ListRow>& rows, const SharedWordList& base)
{
    for (const ListRow& row : rows) {
        if (row.ordinal < 1 || row.ordinal > std::int64_t(base.size())
            || base.word(std::size_t(row.ordinal - 1)) != row.word)
            return false;
    }
    return true;
}

// The list the group's learners start from: the shipped file of that version when their words
// follow it, else what the learners hold, joined by their words' ordinals. Shipped entries
// carry neither a counter nor a mark: those are the learners' own.
std::shared_ptr<const SharedWordList> base_of(SqliteConnection& connection, int store,
                                              const Group& group)
{
    try {
        std::ifstream file(get_path("assets", group.name), std::ios::binary);
        std::ostringstream text;
        // The words of a file of another version are not read.
        if (file && text << file.rdbuf()
            && SharedWordList::version_in_text(text.view()) == group.version) {
            auto shipped = SharedWordList::from_text(text.view());
            for (const std::int64_t learner : group.learners) {
                if (follows(list_rows(connection, learner, store), *shipped))
                    return shipped;
            }
        }
    } catch (const std::invalid_argument&) {
        // Not a list this build can read: the learners' own words make the list.
    }
    std::map<std::int64_t, ListRow> joined;
    std::unordered_set<std::string> words;
    for (const std::int64_t learner : group.learners) {
        for (ListRow& row : list_rows(connection, learner, store)) {
            if (!joined.contains(row.ordinal) && words.insert(row.word).second)
                joined.emplace(row.ordinal, std::move(row));
        }
    }
    using Read = SharedWordList::DefinitionsRead;
    SharedWordList::Builder builder;
    for (const auto& [ordinal, row] : joined) {
        const Read kind = !row.definitions ? Read::Absent
            : *row.definitions == "null"   ? Read::Null
                                           : Read::Mapping;
        builder.add(row.word, kind, kind == Read::Mapping ? std::string_view(*row.definitions) : "",
                    row.ame, std::nullopt, std::nullopt);
    }
    try {
        return builder.finish(group.version);
    } catch (const std::invalid_argument& error) {
        broken(std::string("cannot be made of the learners' words: ") + error.what());
    }
}

void insert_row(SqliteConnection& connection, std::int64_t user, int store, const ListRow& row)
{
    SqliteStatement& insert = connection.statement(
        "INSERT INTO words (user_id, store, ordinal, word, definitions, ame, times_to_spell, "
        "spelling) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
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

// Rewrites one learner's list as what differs from `base`; a list whose words do not stand at
// the base's ordinals stays whole, without a base. Returns whether it starts from the base.
// `base_definitions` keeps the base's definitions as rows write them, made once per word.
bool rewrite_as_changes(SqliteConnection& connection, std::int64_t user, int store,
                        const SharedWordList& base,
                        std::vector<std::optional<std::optional<std::string>>>& base_definitions)
{
    const std::vector<ListRow> rows = list_rows(connection, user, store);
    if (!follows(rows, base))
        return false;
    connection.statement("DELETE FROM words WHERE user_id = ?1 AND store = ?2")
        .bind(1, user)
        .bind(2, std::int64_t(store))
        .run();
    std::vector<bool> held(base.size(), false);
    for (const ListRow& row : rows) {
        const auto position = std::size_t(row.ordinal - 1);
        held[position] = true;
        const WordEntry& listed = base.entry(position);
        if (!base_definitions[position])
            base_definitions[position] = definitions_column(listed);
        const bool same = row.definitions == *base_definitions[position] && row.ame == listed.ame()
            && row.times_to_spell == listed.times_to_spell() && row.spelling == listed.spelling();
        if (!same)
            insert_row(connection, user, store, row);
    }
    for (std::size_t position = 0; position < base.size(); ++position) {
        if (!held[position])
            connection
                .statement(
                    "INSERT INTO removed_words (user_id, store, ordinal) VALUES (?1, ?2, ?3)")
                .bind(1, user)
                .bind(2, std::int64_t(store))
                .bind(3, std::int64_t(position) + 1)
                .run();
    }
    return true;
}

constexpr std::array<const char*, 2> LIST_COLUMNS = {"high_priority_list", "low_priority_list"};
constexpr std::array<std::string_view, 2> LIST_NAMES
    = {constants::HIGH_PRIORITY_WORDS, constants::LOW_PRIORITY_WORDS};

} // namespace

std::int64_t list_in_file(SqliteConnection& connection, std::string_view name,
                          const SharedWordList& list)
{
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
    return sqlite3_last_insert_rowid(connection.handle());
}

std::shared_ptr<const SharedWordList> read_list(SqliteConnection& connection, ListsRead& read,
                                                std::int64_t id, std::string_view name)
{
    SqliteStatement& row = connection.statement(
        "SELECT name, version, digest, size, typeof(content) FROM word_lists WHERE id = ?1");
    row.bind(1, id);
    if (!row.step())
        broken("that a learner starts from is missing");
    if (row.text(0) != name)
        broken("stands in the place of another");
    const auto version = static_cast<int>(row.integer(1));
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
    read[id] = list;
    return list;
}

void add_list_rows(SqliteConnection& connection, std::int64_t user_id, int store, std::int64_t rows)
{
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
    connection
        .statement("DELETE FROM word_lists WHERE id NOT IN (SELECT high_priority_list FROM users "
                   "WHERE high_priority_list IS NOT NULL UNION SELECT low_priority_list FROM "
                   "users WHERE low_priority_list IS NOT NULL)")
        .run();
    return sqlite3_changes(connection.handle()) > 0;
}

void share_learners_lists(SqliteConnection& connection)
{
    for (int store = 0; store < 2; ++store) {
        std::map<int, Group> groups;
        SqliteStatement& learners = connection.statement(
            store == 0 ? "SELECT id, high_priority_version FROM users ORDER BY id"
                       : "SELECT id, low_priority_version FROM users ORDER BY id");
        while (learners.step()) {
            const int version = static_cast<int>(learners.integer(1));
            Group& group = groups[version];
            group.name = std::string(LIST_NAMES[store]);
            group.version = version;
            group.learners.push_back(learners.integer(0));
        }
        learners.reset();
        for (const auto& [version, group] : groups) {
            const std::shared_ptr<const SharedWordList> base = base_of(connection, store, group);
            const std::int64_t list = list_in_file(connection, group.name, *base);
            std::vector<std::optional<std::optional<std::string>>> base_definitions(base->size());
            for (const std::int64_t learner : group.learners) {
                if (rewrite_as_changes(connection, learner, store, *base, base_definitions))
                    connection
                        .statement(std::string("UPDATE users SET ") + LIST_COLUMNS[store]
                                   + " = ?2 WHERE id = ?1")
                        .bind(1, learner)
                        .bind(2, list)
                        .run();
            }
        }
    }
    connection
        .statement("UPDATE users SET high_priority_rows = (SELECT count(*) FROM words WHERE "
                   "user_id = users.id AND store = 0), low_priority_rows = (SELECT count(*) FROM "
                   "words WHERE user_id = users.id AND store = 1)")
        .run();
    forget_unused_lists(connection);
}

} // namespace save_file
