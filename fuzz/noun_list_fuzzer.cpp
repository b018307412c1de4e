// Any bytes as the noun list: read and drawn from, or refused with std::runtime_error.
#include "nouns/nounbox.h"
#include "scratch_folder.h"
#include "util/locations.h"

#include <stdexcept>

namespace {
const ScratchFolder resources;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    locations::set_resource_base(resources.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    resources.write("nouns/nouns.dat", data, size);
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
