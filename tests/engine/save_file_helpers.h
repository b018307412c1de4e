#pragma once

#include "core/save_data.h"
#include "support/temp_home.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Files and SQL for the save-file tests, which damage files the way an outside hand would.

std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

// Runs `sql` on the database at `path` with SQLite itself, as another program would; throws
// std::runtime_error when it fails.
void run_sql(const std::filesystem::path& path, const std::string& sql);
// The number the query `sql` gives first, read with SQLite itself; throws std::runtime_error
// when it fails or gives no number.
std::int64_t query_number(const std::filesystem::path& path, const std::string& sql);

// SQL that makes the file about 4 MB longer and frees that again, as a list let go leaves a
// file: mostly free pages.
inline constexpr const char* GROW_AND_FREE
    = "CREATE TABLE spill AS WITH RECURSIVE row (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM row "
      "WHERE n < 1000) SELECT randomblob(4000) AS bytes FROM row; DROP TABLE spill;";

// The saved file of the first release with two practised learners, Ann (row id 1) and Bob (row
// id 2), copied to `to`.
void copy_first_release_file(const std::filesystem::path& to);

// A temporary home with the small test word lists; the save file is closed after each test.
class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What load_save reads; throws when there is no file.
    SaveData reload();

    TempHome home;
};
