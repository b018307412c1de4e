// Any bytes as the noun list: read and drawn from, or refused with std::runtime_error.
#include "core/nouns/nounbox.h"
#include "platform/locations.h"
#include "scratch_folder.h"

#include <stdexcept>
#include <string>

namespace {
const ScratchFolder resources;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The list is read again only from a path or file it has not read last, and a file
    // rewritten within one clock tick at the same size looks unchanged: each input gets a
    // resource folder of its own.
    static std::uint64_t inputs = 0;
    resources.empty("");
    const std::string base = std::to_string(++inputs);
    locations::set_resource_base(resources.path() / base);
    resources.write(base + "/nouns/nouns.dat", data, size);
    RandomEngine random(size);
    try {
        Nounbox nounbox(random);
        try {
            nounbox.random_word();
        } catch (const std::invalid_argument&) {
            // No noun long enough to draw.
        }
    } catch (const std::runtime_error&) { }
    return 0;
}
