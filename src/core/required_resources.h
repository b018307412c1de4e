#pragma once

#include <string>
#include <vector>

// The files under the resource base that the program cannot run without: both word lists, the
// noun list, the sixteen avatars and the pictures the screens show. Paths are relative to the
// resource base.
std::vector<std::string> required_resources();

// Throws std::runtime_error naming every required file that is missing, so a damaged install
// ends at start-up with one clear log line instead of failing later on some page.
void check_required_resources();
