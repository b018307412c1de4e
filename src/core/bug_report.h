#pragma once

#include "platform/platform.h"

#include <string>

// The "mailto:" link of a prepared bug report to the support address. On Windows the body is
// percent-encoded with "\r\n" line breaks; elsewhere it goes in raw with "\n". The address and
// the subject are never encoded.
std::string bug_report_link(const std::string& system = platform::system_name());
