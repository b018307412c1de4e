// The update check's reader: any bytes as the product page's body.
#include "core/product_page.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    if (const auto version = product_page::published_version(page))
        product_page::is_update(*version);
    return 0;
}
