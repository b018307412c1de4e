/*
 * Turns a word-list file into a WordList: the whole file goes into memory, SharedWordList parses
 * it, and the result pairs that list's version with a WordStore built on it. Read and parse
 * failures both leave as WordListError with the path.
 */
#include "core/load_dictionary.h"

#include "core/shared_word_list.h"
#include "core/word_list_error.h"
#include "platform/locations.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// The file is read every time, and every learner's list of the same content shares one list.
WordList load_dictionary(std::string_view name)
{
    const std::filesystem::path path = get_path("assets", name);
    // Opened at its end, so tellg gives the byte count for the buffer.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string text;
    if (file) {
        text.resize(static_cast<std::size_t>(file.tellg()));
        file.seekg(0);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // A failed open and a short read both end here.
    if (!file)
        throw WordListError(path, std::string("cannot be read: ") + std::strerror(errno));
    try {
        std::shared_ptr<const SharedWordList> list = SharedWordList::from_text(text);
        return WordList {list->version(), WordStore(list)};
    } catch (const std::invalid_argument& error) {
        throw WordListError(path, error.what());
    }
}
