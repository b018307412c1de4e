/*
 * Reads a word list from the assets folder into a WordList. load_dictionary loads the file,
 * parse_word_list walks its JSON object in file order, and parse_entry turns each word's object
 * into a WordEntry. The helpers throw without knowing the path; load_dictionary catches both of
 * their exception types and rethrows them as WordListError with the path, so a caller gets a whole
 * list or an error.
 */
#include "util/load_dictionary.h"

#include "core/definitions_json.h"
#include "util/locations.h"
#include "util/word_list_error.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

namespace {
// The range check keeps the cast to int from changing the value; a value that isn't an integer
// throws simdjson_error at the conversion. With minimum 1, a times_to_spell of 0 is refused.
int whole_number(simdjson::dom::element value, std::int64_t minimum, const char* what)
{
    const std::int64_t number = value.get_int64();
    if (number < minimum || number > std::numeric_limits<int>::max())
        throw std::invalid_argument(std::string(what) + " out of range");
    return static_cast<int>(number);
}

// An absent key leaves its field unset, which is distinct from definitions given as null. Unknown
// keys are skipped.
std::shared_ptr<WordEntry> parse_entry(simdjson::dom::object object)
{
    auto entry = std::make_shared<WordEntry>();
    for (const auto [key, value] : object) {
        if (key == "definitions") {
            if (value.is_null())
                entry->set_null_definitions();
            else
                entry->set_definitions(parse_definitions(value.get_object()));
        } else if (key == "AmE") {
            entry->set_ame(std::string(std::string_view(value.get_string())));
        } else if (key == "times_to_spell") {
            entry->set_times_to_spell(whole_number(value, 1, "times_to_spell"));
        } else if (key == "spelling") {
            entry->set_spelling(std::string(std::string_view(value.get_string())));
        }
    }
    return entry;
}

WordList parse_word_list(const simdjson::padded_string& json)
{
    // The parsed elements point into the parser's memory, so it must outlive the loop; strings are
    // copied before they are kept.
    simdjson::dom::parser parser;
    const simdjson::dom::object document = parser.parse(json).get_object();
    WordList list;
    bool has_version = false;
    bool has_data = false;
    for (const auto [key, value] : document) {
        if (key == "version") {
            list.version = whole_number(value, 0, "version");
            has_version = true;
        } else if (key == "data") {
            const simdjson::dom::object words = value.get_object();
            list.data.reserve(words.size());
            for (const auto [word, entry] : words) {
                // Setting a word already held leaves the size as it was, so an unchanged size
                // reveals a repeat.
                const std::size_t size_before = list.data.size();
                list.data.set(std::string(word), parse_entry(entry.get_object()));
                if (list.data.size() == size_before)
                    throw std::invalid_argument("the word " + std::string(word)
                                                + " is listed twice");
            }
            has_data = true;
        }
    }
    if (!has_version || !has_data)
        throw std::invalid_argument(R"(it needs both "version" and "data")");
    return list;
}
} // namespace

WordList load_dictionary(std::string_view name)
{
    const std::filesystem::path path = get_path("assets", name);
    simdjson::padded_string json;
    if (const auto error = simdjson::padded_string::load(path.string()).get(json))
        throw WordListError(path, simdjson::error_message(error));
    try {
        return parse_word_list(json);
    } catch (const simdjson::simdjson_error& error) {
        throw WordListError(path, error.what());
    } catch (const std::invalid_argument& error) {
        throw WordListError(path, error.what());
    }
}
