/*
 * Reads, writes and queries files without going through the program, and gives the save-file tests
 * their common setup. The SQL helpers open a connection of their own for each call and close it
 * before they throw, so a failed statement leaves no handle on the file.
 */
#include "save_file_helpers.h"

#include "core/load_save.h"
#include "core/save_file.h"
#include "platform/locations.h"

#include <fstream>
#include <sqlite3.h>
#include <stdexcept>

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::string& bytes)
{
    // The temporary stream ends with the statement, which flushes and closes the file; older
    // content is cut off first.
    std::ofstream(path, std::ios::binary) << bytes;
}

void run_sql(const fs::path& path, const std::string& sql)
{
    sqlite3* database = nullptr;
    char* error = nullptr;
    const bool opened = sqlite3_open(path.c_str(), &database) == SQLITE_OK;
    const bool ran
        = opened && sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    // Copied before the close, since the text of sqlite3_errmsg belongs to the connection.
    const std::string message = error ? error : sqlite3_errmsg(database);
    sqlite3_free(error);
    sqlite3_close(database);
    if (!ran)
        throw std::runtime_error("SQL failed: " + message + " in: " + sql);
}

std::int64_t query_number(const fs::path& path, const std::string& sql)
{
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
    const bool opened
        = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const bool ran = opened
        && sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW
        && sqlite3_column_type(statement, 0) == SQLITE_INTEGER;
    // NULL or text counts as a failure, as from sum() over no rows, so a 0 that is returned is a
    // real 0.
    const std::int64_t number = ran ? sqlite3_column_int64(statement, 0) : 0;
    const std::string message = sqlite3_errmsg(database);
    sqlite3_finalize(statement);
    sqlite3_close(database);
    if (!ran)
        throw std::runtime_error("SQL gave no number: " + message + " in: " + sql);
    return number;
}

void copy_first_release_file(const fs::path& to)
{
    fs::copy_file(QUILLBY_FIXTURES_DIR "/save_files/schema_1_two_learners.savefile", to,
                  fs::copy_options::overwrite_existing);
}

// The base set here is global, so TearDown has to reset it for the tests that follow.
void SaveFileTest::SetUp()
{
    locations::set_resource_base(QUILLBY_FIXTURES_DIR "/word_lists");
}

void SaveFileTest::TearDown()
{
    home_save_file()->close();
    locations::set_resource_base({});
}

SaveData SaveFileTest::reload()
{
    std::optional<SaveData> data = load_save(*home_save_file());
    if (!data)
        throw std::runtime_error("no save file");
    return std::move(*data);
}
