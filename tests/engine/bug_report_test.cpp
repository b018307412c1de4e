/*
 * Checks that bug_report_link percent-encodes the mail body for Windows and leaves it as plain
 * text for Darwin and Linux. Each row pairs a system name with its full link; for Windows a
 * newline becomes %0D%0A, so the blank line after the greeting is %0D%0A%0D%0A, while the subject
 * keeps its spaces and brackets.
 */
#include "core/bug_report.h"

#include <gtest/gtest.h>

TEST(BugReport, LinkPerSystem)
{
    const std::string start
        = "mailto:support@quillby.example.org?subject=[Bug Report] for Quillby&body=";
    const std::string raw_body = "Hello,\n\nI wanted to provide feedback for the Quillby 1.0.\n\n"
                                 "[Your feedback here, include any relevant information, steps to "
                                 "reproduce, screenshots]";
    const struct
    {
        const char* system;
        std::string link;
    } table[] = {
        {"Windows",
         start
             + "Hello%2C%0D%0A%0D%0AI%20wanted%20to%20provide%20feedback%20for%20the%20Quillby%201."
               "0."
               "%0D%0A%0D%0A%5BYour%20feedback%20here%2C%20include%20any%20relevant%20information%"
               "2C"
               "%20steps%20to%20reproduce%2C%20screenshots%5D"},
        {"Darwin", start + raw_body},
        {"Linux", start + raw_body},
    };
    for (const auto& row : table)
        EXPECT_EQ(bug_report_link(row.system), row.link) << row.system;
}
