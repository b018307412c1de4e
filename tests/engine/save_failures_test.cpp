/*
 * Makes saves fail by capping how large a file may grow, and checks who hears of it: the caller
 * through an exception when no reporter is installed, otherwise the reporter, once for a run of
 * failures. The save file and its reporter are shared by the tests, so the fixture clears both
 * after each one.
 */
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/save_file_error.h"
#include "core/user.h"
#include "platform/locations.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace {

class SaveFailuresTest : public ::testing::Test
{
protected:
    void SetUp() override { locations::set_resource_base(QUILLBY_FIXTURES_DIR "/word_lists"); }
    void TearDown() override
    {
        // The reporter a test installs captures that test's locals by reference, and those are
        // gone by now.
        home_save_file()->install_reporter({});
        home_save_file()->close();
        locations::set_resource_base({});
    }

    TempHome home;
};

} // namespace

TEST_F(SaveFailuresTest, WithoutAReporterAFailedSaveThrows)
{
    User ann(home_save_file(), "Ann", false, "fox.png");
    FileSizeLimit full_disk(1024);
    EXPECT_THROW(ann.set_volume(0.1), SaveFileError);
}

TEST_F(SaveFailuresTest, AReporterHearsTheFirstFailureOfARunAndTheNextSaveWritesTheChange)
{
    LogCapture log;
    std::vector<std::string> reported;
    home_save_file()->install_reporter(
        [&](const SaveFileError& error) { reported.push_back(error.what()); });
    // Made before the limit applies, so Ann's row is already in the file and only the later
    // changes fail.
    User ann(home_save_file(), "Ann", false, "fox.png");
    {
        FileSizeLimit full_disk(1024);
        ann.dictionaries->add_word_to_vocab_manually("Apple", {});
        ann.set_volume(0.1);
        ann.increment_attempts_correct();
        ann.edit_username("Annie");
    }
    ASSERT_EQ(reported.size(), 1U) << "one report for a run of failures";
    EXPECT_NE(reported[0].find(get_savefile_path().string()), std::string::npos);
    EXPECT_TRUE(log.contains("Could not save: " + reported[0]));
    EXPECT_EQ(ann.volume, 0.1) << "the learner in memory keeps the change";
    EXPECT_EQ(ann.attempts_correct, 1);
    EXPECT_EQ(ann.name, "Ann") << "a rename that failed is not made";

    // One save carries what the failed ones missed: the answer counted under the limit plus this
    // one give the 2 read back.
    ann.increment_attempts_correct();
    home_save_file()->close();
    const std::shared_ptr<User> saved = load_save(*home_save_file())->find_user("Ann");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->volume, 0.1);
    EXPECT_EQ(saved->attempts_correct, 2);
    EXPECT_TRUE(saved->dictionaries->vocabulary.contains("Apple"));

    // After a success, the next failure is reported again.
    {
        FileSizeLimit full_disk(1024);
        ann.set_volume(0.9);
    }
    EXPECT_EQ(reported.size(), 2U);
}
