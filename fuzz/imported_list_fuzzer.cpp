// Any bytes as a word list the learner imports: decoded and reviewed, or refused with
// VocabularyFileError. Every row that can be stored is a stored word's form, every refused line
// is shown without control characters, and the words to add, written as the export writes them,
// read back as the same words.
#include "core/import_review.h"
#include "core/title_case.h"
#include "core/visible_text.h"
#include "core/vocabulary_file_error.h"
#include "core/word_list_file.h"
#include "core/word_store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

bool stored_form(const std::string& word)
{
    return !word.empty() && to_title_case(word) == word
        && word.find_first_of("\n\r,;\t/|") == std::string::npos;
}

bool printable(std::string_view shown)
{
    for (const char byte : shown) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text;
    try {
        text = word_list_file::decode({reinterpret_cast<const char*>(data), size});
        const WordStore vocabulary;
        const ImportReview review(text, vocabulary,
                                  [](std::string_view word) { return word.size() % 3 != 0; });
        std::string written;
        for (const ImportReview::Row& row : review.rows()) {
            check(printable(visible_text(row.listed.typed, 60)));
            if (row.state == ImportReview::State::Refused)
                continue;
            check(stored_form(row.listed.word));
            check(row.listed.alternative.empty() || stored_form(row.listed.alternative));
        }
        const std::vector<ImportReview::Addition> added = review.additions(vocabulary);
        for (const ImportReview::Addition& addition : added)
            written += addition.word
                + (addition.alternative.empty() ? "" : " / " + addition.alternative) + "\n";
        const ImportReview again(written, vocabulary, [](std::string_view) { return true; });
        check(again.additions(vocabulary) == added);
    } catch (const VocabularyFileError&) { }
    return 0;
}
