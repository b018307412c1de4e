#include "core/save_file.h"

#include "core/constants.h"
#include "core/damaged_save_file_error.h"
#include "core/load_save.h"
#include "core/save_file_access.h"
#include "core/save_file_error.h"
#include "core/save_file_learners.h"
#include "core/save_file_lists.h"
#include "core/save_file_opening.h"
#include "core/save_file_rows.h"
#include "core/save_file_schema.h"
#include "core/sqlite_connection.h"
#include "core/sqlite_error.h"
#include "core/sqlite_transaction.h"
#include "core/user.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using save_file::OpenFile;

namespace {

struct UserRow
{
    std::int64_t id;
    std::int64_t generation;
};

std::optional<UserRow> find_user_row(SqliteConnection& connection, std::string_view name)
{
    SqliteStatement& statement
        = connection.statement("SELECT id, generation FROM users WHERE name = ?1");
    statement.bind(1, name);
    std::optional<UserRow> row;
    if (statement.step())
        row = UserRow {statement.integer(0), statement.integer(1)};
    statement.reset();
    return row;
}

void set_last_user(SqliteConnection& connection, std::string_view name)
{
    connection
        .statement("INSERT INTO save_file (key, value) VALUES ('last_user', ?1) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(1, name)
        .run();
}

constexpr std::array<std::string_view, 2> LIST_NAMES
    = {constants::HIGH_PRIORITY_WORDS, constants::LOW_PRIORITY_WORDS};

constexpr const char* NEXT_POSITION = "(SELECT coalesce(max(position), 0) + 1 FROM users)";

LazyDictionaries::Summary summary_of(const save_file::LearnerRow& row)
{
    return {row.high_priority_version,
            row.low_priority_version,
            row.sizes[0],
            row.sizes[1],
            row.sizes[2],
            row.sizes[3]};
}

// The file can be read but not written: it is on a read-only medium.
void check_writable(const OpenFile& file)
{
    if (!file.writable)
        throw SaveFileError(file.path, "cannot be written: it is read only");
}

// Around a write to the open file: marks it written, and notes how the write leaves the file
// (whether it succeeded or not), so the next operation can tell another program's change.
class LeftAs
{
public:
    LeftAs(save_file::SaveFileOpening& opening, OpenFile& file)
        : opening(opening)
    {
        file.written = true;
    }
    LeftAs(const LeftAs&) = delete;
    LeftAs& operator=(const LeftAs&) = delete;
    ~LeftAs() { opening.note_left_as(); }

private:
    save_file::SaveFileOpening& opening;
};

// What a failed operation on the open file means: damage found on the way refuses the file.
[[noreturn]] void fail(save_file::SaveFileOpening& opening, OpenFile& file,
                       const SqliteError& error)
{
    const int code = error.code & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        opening.refuse(file, error.what());
    throw SaveFileError(file.path, error.what());
}

} // namespace

// The rows of a store that is in the file as it was last saved: the words set or erased since,
// and the words whose entries changed. Looks at those only, however large the store.
std::int64_t SaveFileAccess::write_changed_rows(SqliteConnection& connection, std::int64_t user_id,
                                                int store, const WordStore& words)
{
    save_file::RowWriter writer(connection, user_id, store,
                                store < 2 ? save_file::RowWriter::Rows::Some
                                          : save_file::RowWriter::Rows::NotCounted);
    const std::int64_t listed = words.list ? std::int64_t(words.list->size()) : 0;
    for (const std::int64_t ordinal : words.touched_ordinals) {
        if (!words.find_ordinal(ordinal))
            writer.erase(ordinal);
        // A shipped word is either gone, or there with an entry of the store's own.
        if (ordinal <= listed)
            writer.set_removed(ordinal,
                               words.places[std::size_t(ordinal - 1)] == WordStore::Place::Removed);
    }
    for (const std::int64_t ordinal : words.touched_ordinals) {
        if (const WordStore::Item* item = words.find_ordinal(ordinal))
            writer.write(*item);
    }
    for (WordEntry* entry : words.changes->entries()) {
        for (const WordEntry::Holder& holder : entry->holders()) {
            if (holder.store == words.identity && !words.touched_ordinals.contains(holder.ordinal))
                writer.write(*words.find_ordinal(holder.ordinal));
        }
    }
    writer.flush();
    return writer.rows_added();
}

// A changed entry whose holders are all stores just saved is in the file now.
void SaveFileAccess::forget_changes_saved(ChangedEntries& changes,
                                          const std::array<std::uint64_t, 4>& saved_stores)
{
    std::vector<WordEntry*> saved_entries;
    for (WordEntry* entry : changes.entries()) {
        const bool all_saved = std::all_of(
            entry->holders().begin(), entry->holders().end(), [&](const WordEntry::Holder& holder) {
                return std::find(saved_stores.begin(), saved_stores.end(), holder.store)
                    != saved_stores.end();
            });
        if (all_saved)
            saved_entries.push_back(entry);
    }
    for (WordEntry* entry : saved_entries)
        changes.forget(*entry);
}

// Which shipped list the store starts from, adding that list to the file when it lacks it.
void SaveFileAccess::set_list(SqliteConnection& connection, std::int64_t user_id, int store,
                              const WordStore& words)
{
    SqliteStatement& update = connection.statement(
        store == 0 ? "UPDATE users SET high_priority_list = ?2 WHERE id = ?1"
                   : "UPDATE users SET low_priority_list = ?2 WHERE id = ?1");
    update.bind(1, user_id);
    if (words.list)
        update.bind(2, save_file::list_in_file(connection, LIST_NAMES[store], *words.list));
    update.run();
}

void SaveFileAccess::write_user(OpenFile& file, User& user, ChangedEntries& changes)
{
    SqliteConnection& connection = *file.connection;
    SqliteTransaction transaction(connection);
    std::optional<UserRow> row = find_user_row(connection, user.name);
    // A learner never saved or read is new: a record of its name is another learner's.
    if (row && !user.stored)
        throw SaveFileError(file.path, "already holds a learner named " + user.name);
    const bool same_record = row && user.stored && user.stored->file_id == file.file_id
        && user.stored->row_id == row->id && user.stored->generation == row->generation;
    // Whatever the file holds under this name is replaced whole, so the stores must be read
    // first (from this object's own record) if they have not been yet.
    if (!same_record && !user.dictionaries.loaded())
        *user.dictionaries;
    if (!row) {
        connection
            .statement(std::string("INSERT INTO users (name, position, generation, avatar, "
                                   "strict_spelling, attempts_correct, attempts_incorrect, volume, "
                                   "only_from_vocabulary, high_priority_version, "
                                   "low_priority_version, high_priority_size, low_priority_size, "
                                   "vocabulary_size, learned_words_size, high_priority_rows, "
                                   "low_priority_rows) VALUES (?1, ")
                       + NEXT_POSITION + ", 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
            .bind(1, user.name)
            .run();
        row = UserRow {sqlite3_last_insert_rowid(connection.handle()), 0};
    }
    const LazyDictionaries::Summary summary = user.dictionaries.summary();
    connection
        .statement("UPDATE users SET generation = ?2, avatar = ?3, strict_spelling = ?4, "
                   "attempts_correct = ?5, attempts_incorrect = ?6, volume = ?7, "
                   "only_from_vocabulary = ?8, high_priority_version = ?9, "
                   "low_priority_version = ?10, high_priority_size = ?11, low_priority_size = ?12, "
                   "vocabulary_size = ?13, learned_words_size = ?14 WHERE id = ?1")
        .bind(1, row->id)
        .bind(2, row->generation + 1)
        .bind(3, user.avatar)
        .bind(4, std::int64_t(user.strict_spelling))
        .bind(5, std::int64_t(user.attempts_correct))
        .bind(6, std::int64_t(user.attempts_incorrect))
        .bind(7, user.volume)
        .bind(8, std::int64_t(user.only_from_vocabulary))
        .bind(9, std::int64_t(summary.high_priority_version))
        .bind(10, std::int64_t(summary.low_priority_version))
        .bind(11, std::int64_t(summary.high_priority_size))
        .bind(12, std::int64_t(summary.low_priority_size))
        .bind(13, std::int64_t(summary.vocabulary_size))
        .bind(14, std::int64_t(summary.learned_words_size))
        .run();

    std::array<std::uint64_t, 4> identities {};
    bool lists_replaced = false;
    if (user.dictionaries.loaded()) {
        const auto stores = save_file::stores_of(*user.dictionaries);
        for (int store = 0; store < 4; ++store) {
            WordStore& words = *stores[store];
            identities[store] = words.identity;
            const bool written_before = same_record && words.saved
                && user.stored->store_identities[store] == words.identity;
            const std::int64_t rows_added = written_before
                ? write_changed_rows(connection, row->id, store, words)
                : write_whole_store(connection, row->id, store, words);
            // From now on a change of one of its entries is listed for the next save.
            words.track_changes(changes);
            if (store < 2 && rows_added != 0)
                save_file::add_list_rows(connection, row->id, store, rows_added);
            if (store < 2 && !written_before) {
                set_list(connection, row->id, store, words);
                lists_replaced = true;
            }
        }
    } else {
        identities = user.stored->store_identities;
    }
    // Only a list replaced can leave a list in the file that no learner starts from.
    const bool lists_let_go = lists_replaced && save_file::forget_unused_lists(connection);
    set_last_user(connection, user.name);
    transaction.commit();
    if (lists_let_go)
        save_file::give_back_free_pages(connection, file.path);

    // Only a committed save forgets what changed: after a failed one the next save writes it.
    if (user.dictionaries.loaded()) {
        for (WordStore* words : save_file::stores_of(*user.dictionaries)) {
            words->touched_ordinals.clear();
            words->saved = true;
        }
        forget_changes_saved(changes, identities);
    }
    user.stored = User::StoredState {file.file_id, row->id, row->generation + 1, identities};
}

Dictionaries SaveFileAccess::read_stores(SaveFile& save_file, User& user)
{
    const fs::path& path = save_file.path();
    const std::shared_ptr<OpenFile> file = save_file.opening.open_file(path);
    if (!file || !user.stored || file->file_id != user.stored->file_id)
        throw SaveFileError(path, "no longer holds the learner " + user.name);
    try {
        SqliteConnection& connection = *file->connection;
        // A save that needs this learner's stores reads them inside its own transaction.
        std::optional<SqliteTransaction> snapshot;
        if (sqlite3_get_autocommit(connection.handle()))
            snapshot.emplace(connection, "BEGIN");
        const std::optional<save_file::LearnerRow> learner
            = save_file::read_learner_row(connection, user.stored->row_id);
        if (!learner)
            throw SaveFileError(path, "no longer holds the learner " + user.name);
        const auto list_store = [&](std::size_t slot) {
            return learner->lists[slot] ? WordStore(save_file::read_list(
                       connection, file->lists, *learner->lists[slot], LIST_NAMES[slot]))
                                        : WordStore();
        };
        Dictionaries dictionaries(WordList {learner->high_priority_version, list_store(0)},
                                  WordList {learner->low_priority_version, list_store(1)});
        SqliteStatement& rows = connection.statement(
            save_file::learner_words_query(save_file::current_schema_version()));
        rows.bind(1, user.stored->row_id);
        SqliteStatement& removals
            = connection.statement("SELECT store, ordinal FROM removed_words WHERE user_id = ?1 "
                                   "ORDER BY store, ordinal");
        removals.bind(1, user.stored->row_id);
        read_word_rows(rows, &removals, dictionaries, learner->sizes, learner->list_rows);
        share_equal_entries(dictionaries);

        const auto stores = save_file::stores_of(dictionaries);
        for (int store = 0; store < 4; ++store) {
            stores[store]->saved = true;
            stores[store]->track_changes(save_file.changes);
            // A record changed since it was read is written whole at the next save.
            user.stored->store_identities[store]
                = learner->generation == user.stored->generation ? stores[store]->identity : 0;
        }
        return dictionaries;
    } catch (const SqliteError& error) {
        // A learner refused on its first read is refused as a file refused at start is.
        if (save_file::is_damage(error))
            save_file.opening.refuse(*file, error.what());
        fail(save_file.opening, *file, error);
    } catch (const std::invalid_argument& error) {
        // Joining entries compares definitions, which are checked when first parsed.
        save_file.opening.refuse(*file, std::string("a word list's ") + error.what());
    }
}

SaveFile::SaveFile(fs::path path)
    : file_path(std::move(path))
{ }

std::optional<SaveData> SaveFile::load()
{
    const std::shared_ptr<OpenFile> file = opening.open_file(file_path);
    if (!file)
        return std::nullopt;
    try {
        SqliteConnection& connection = *file->connection;
        SqliteTransaction snapshot(connection, "BEGIN");
        SaveData data;
        const std::vector<save_file::LearnerRow> rows = file->learners_at_open
            ? std::move(*std::exchange(file->learners_at_open, std::nullopt))
            : save_file::read_learner_rows(connection, save_file::current_schema_version());
        for (const save_file::LearnerRow& row : rows) {
            const LazyDictionaries::Summary summary = summary_of(row);
            // The stores' loader needs the learner's address, so it is set once the learner exists.
            std::shared_ptr<User> user(new User(User::Loaded {}, shared_from_this(), row.name,
                                                LazyDictionaries({}, summary)));
            user->dictionaries = LazyDictionaries(
                [learner = user.get()] {
                    return SaveFileAccess::read_stores(*learner->save_file, *learner);
                },
                summary);
            user->avatar = row.avatar;
            user->strict_spelling = row.strict_spelling;
            user->attempts_correct = row.attempts_correct;
            user->attempts_incorrect = row.attempts_incorrect;
            user->volume = row.volume;
            user->only_from_vocabulary = row.only_from_vocabulary;
            user->stored = User::StoredState {file->file_id, row.id, row.generation, {}};
            data.users.push_back(std::move(user));
        }
        SqliteStatement& last_user
            = connection.statement("SELECT value FROM save_file WHERE key = 'last_user'");
        if (last_user.step())
            data.last_user = last_user.text(0);
        last_user.reset();
        return data;
    } catch (const SqliteError& error) {
        fail(opening, *file, error);
    }
}

namespace {
// A new file is built beside its place and renamed into it whole, so a crash while it is made
// leaves no file rather than one that every later start would refuse.
void create(const fs::path& path, User& user, save_file::SaveFileOpening& opening,
            ChangedEntries& changes)
{
    make_savefile_folder(path);
    fs::path building = path;
    building += ".new";
    std::error_code ignored;
    // What a crash left of an earlier attempt: ours, half made, never in use.
    for (const char* part : {"", "-journal", "-wal", "-shm"})
        fs::remove(fs::path(building.string() + part), ignored);
    try {
        OpenFile file = save_file::create_database(building);
        SaveFileAccess::write_user(file, user, changes);
    } catch (...) {
        fs::remove(building, ignored);
        throw;
    }
    try {
        opening.put_in_place(building, path);
    } catch (...) {
        fs::remove(building, ignored);
        throw;
    }
}
} // namespace

bool SaveFile::save(User& user)
{
    const fs::path& path = file_path;
    const std::shared_ptr<OpenFile> file = opening.open_file(path);
    if (!file) {
        try {
            create(path, user, opening, changes);
        } catch (const SqliteError& error) {
            throw SaveFileError(path, error.what());
        }
        return true;
    }
    check_writable(*file);
    const LeftAs left_as(opening, *file);
    try {
        save_file::use_write_ahead_log(*file->connection);
        SaveFileAccess::write_user(*file, user, changes);
    } catch (const SqliteError& error) {
        fail(opening, *file, error);
    }
    return false;
}

bool SaveFile::rename(User& user, const std::string& new_name)
{
    const fs::path& path = file_path;
    const std::shared_ptr<OpenFile> file = opening.open_file(path);
    if (!file)
        throw SaveFileError(path, "does not exist");
    check_writable(*file);
    const LeftAs left_as(opening, *file);
    try {
        SqliteConnection& connection = *file->connection;
        save_file::use_write_ahead_log(connection);
        SqliteTransaction transaction(connection);
        const std::optional<UserRow> row = find_user_row(connection, user.name);
        if (!row)
            return false;
        if (new_name != user.name && find_user_row(connection, new_name))
            throw SaveFileError(path, "already holds a learner named " + new_name);
        connection
            .statement(std::string("UPDATE users SET name = ?2, position = ") + NEXT_POSITION
                       + ", generation = generation + 1 WHERE id = ?1")
            .bind(1, row->id)
            .bind(2, new_name)
            .run();
        set_last_user(connection, new_name);
        transaction.commit();
        const bool same_record = user.stored && user.stored->file_id == file->file_id
            && user.stored->row_id == row->id && user.stored->generation == row->generation;
        if (same_record)
            ++user.stored->generation;
        user.name = new_name;
        return true;
    } catch (const SqliteError& error) {
        fail(opening, *file, error);
    }
}

SaveFileLock::Result SaveFile::lock(std::string& error)
{
    return opening.lock(file_path, error);
}

void SaveFile::close()
{
    opening.close();
}

void SaveFile::install_reporter(SaveFailures::Reporter reporter)
{
    failures.install_reporter(std::move(reporter));
}

bool SaveFile::attempt(const std::function<void()>& save)
{
    return failures.attempt(save);
}
