#pragma once

#include "core/config.h"

#include <optional>
#include <string>
#include <string_view>

// Reading the version that the product web page publishes in its footer.
namespace product_page {

// The text of the first <p> whose single text run contains "Version: ", inside the first
// <footer> whose class list has the token SITE_FOOTER_WRAPPER, with every "Version: " removed
// and nothing trimmed. Nothing when the page has no such footer or paragraph.
std::optional<std::string> published_version(std::string_view html);

// Any difference at all, a stray blank included, counts as a new version.
inline bool is_update(std::string_view published, std::string_view current = config::VERSION)
{
    return published != current;
}

} // namespace product_page
