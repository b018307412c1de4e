// Any bytes as a word-list file: read into a list, or refused with WordListError.
#include "core/load_dictionary.h"
#include "core/word_list_error.h"
#include "platform/locations.h"
#include "scratch_folder.h"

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
    resources.write("assets/fuzzed_words", data, size);
    try {
        load_dictionary("fuzzed_words");
    } catch (const WordListError&) { }
    return 0;
}
