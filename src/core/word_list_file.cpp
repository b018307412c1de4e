/*
 * Turns the bytes of an imported word list into UTF-8 text, and a vocabulary into text for export.
 * read takes at most one byte over the limit and hands the bytes to decode, which chooses UTF-16
 * or UTF-8 by the opening bytes. For export, vocabulary_text sorts views of the words and joins
 * them into lines, and write puts a text on disk through a temporary file.
 */
#include "core/word_list_file.h"

#include "core/strings.h"
#include "core/vocabulary_file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <vector>

namespace fs = std::filesystem;

namespace word_list_file {
namespace {

const std::string NOT_TEXT = "The file is not a plain-text word list: ";

bool valid_utf8(std::string_view text)
{
    // U8_NEXT works with 32-bit offsets here; decode has already held the text to MAX_BYTES, so
    // its size fits. Ill-formed bytes give a negative code point.
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        UChar32 code_point;
        U8_NEXT(text.data(), offset, length, code_point);
        if (code_point < 0)
            return false;
    }
    return true;
}

std::string from_utf16(std::string_view bytes, bool big_endian)
{
    if (bytes.size() % 2 != 0)
        throw VocabularyFileError(NOT_TEXT + "its UTF-16 text ends in half a character.");
    std::vector<char16_t> units(bytes.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Through unsigned char, as a negative char would fill the high bits. The little-endian
        // bytes 41 00 give (00 << 8) | 41, the letter A.
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i]
            = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    }
    std::string text;
    text.reserve(units.size());
    std::size_t offset = 0;
    while (offset < units.size()) {
        UChar32 code_point;
        U16_NEXT(units.data(), offset, units.size(), code_point);
        // U16_NEXT joins a proper pair into one code point, so a surrogate here is an unpaired
        // half. Refusing it also keeps invalid input from U8_APPEND_UNSAFE, which checks nothing.
        if (U_IS_SURROGATE(code_point))
            throw VocabularyFileError(NOT_TEXT + "its UTF-16 text is damaged.");
        char buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(buffer, written, code_point);
        text.append(buffer, static_cast<std::size_t>(written));
    }
    return text;
}

struct SortedWord
{
    std::string_view word;
    const WordEntry* entry;
};

void put_in_order(std::vector<SortedWord>& words, std::string_view order)
{
    const auto counter
        = [](const SortedWord& word) { return word.entry->times_to_spell().value_or(0); };
    // Words are unique and compared byte by byte, so Zebra comes before apple. Counters can tie,
    // and the stable sorts then keep store order. An order that matches no branch leaves the words
    // as they came.
    if (order == strings::AZ)
        std::ranges::sort(words, {}, &SortedWord::word);
    else if (order == strings::ZA)
        std::ranges::sort(words, std::ranges::greater {}, &SortedWord::word);
    else if (order == strings::TIMES_TO_SPELL_DESC)
        std::ranges::stable_sort(words, std::ranges::greater {}, counter);
    else if (order == strings::TIMES_TO_SPELL_ASC)
        std::ranges::stable_sort(words, {}, counter);
}

} // namespace

std::string too_large_reason()
{
    return "The word list is larger than 1 MiB (" + std::to_string(MAX_BYTES)
        + " bytes); split it into smaller lists.";
}

std::string decode(std::string_view bytes)
{
    if (bytes.size() > MAX_BYTES)
        throw VocabularyFileError(too_large_reason());
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool big_endian = bytes[0] == '\xFE';
        std::string text = from_utf16(bytes.substr(2), big_endian);
        // Looked for only after the conversion, since plain letters in UTF-16 have a zero byte of
        // their own.
        if (text.find('\0') != std::string::npos)
            throw VocabularyFileError(NOT_TEXT + "it holds binary data.");
        return text;
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Must come before the UTF-8 check, which a zero byte would pass.
    if (bytes.find('\0') != std::string_view::npos)
        throw VocabularyFileError(
            NOT_TEXT
            + "it holds binary data, or UTF-16 text without a byte-order mark. Save it "
              "as UTF-8 text and try again.");
    if (!valid_utf8(bytes))
        throw VocabularyFileError(NOT_TEXT
                                  + "it is not UTF-8 text. Save it as UTF-8 text and "
                                    "try again.");
    return std::string(bytes);
}

std::string read(const fs::path& path)
{
    const auto cannot_read = [&path](const std::string& reason) {
        return VocabularyFileError("The file " + path.string() + " cannot be read: " + reason);
    };
    std::error_code error;
    if (fs::is_directory(path, error))
        throw cannot_read("it is a folder.");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw cannot_read(std::strerror(errno) + std::string("."));
    // One byte more than allowed tells a file that is too large without reading all of it.
    std::string bytes(MAX_BYTES + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the fail and end bits, which is the normal case, so only
    // bad() counts as an error and gcount() tells how much was read.
    if (file.bad())
        throw cannot_read(std::strerror(errno) + std::string("."));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return decode(bytes);
}

void write(const fs::path& path, std::string_view text)
{
    const fs::path part = path.string() + ".part";
    // Callers evaluate strerror(errno) for the argument, before the removal in here can change
    // errno.
    const auto failed = [&path, &part](const std::string& reason) {
        std::error_code ignored;
        fs::remove(part, ignored);
        return VocabularyFileError("The file " + path.string()
                                   + " could not be written: " + reason);
    };
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        if (!file)
            throw failed(std::strerror(errno) + std::string("."));
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so a full disk may show only now; the check must
        // follow it.
        file.close();
        if (!file)
            throw failed("the disk may be full.");
    }
    std::error_code error;
    fs::rename(part, path, error);
    if (error)
        throw failed(error.message() + ".");
}

std::string vocabulary_text(const WordStore& vocabulary, std::string_view order)
{
    std::vector<SortedWord> words;
    words.reserve(vocabulary.size());
    vocabulary.for_each_word([&words](std::string_view word, const WordEntry& entry) {
        // The views and pointers reach into the vocabulary, which must stay unchanged until the
        // text is built.
        words.push_back({word, &entry});
    });
    put_in_order(words, order);
    std::string text;
    for (const SortedWord& word : words) {
        text += word.word;
        if (const std::optional<std::string>& american = word.entry->ame())
            text += " / " + *american;
        text += '\n';
    }
    return text;
}

} // namespace word_list_file
