#include "util/load_dictionary.h"

#include "core/definitions_json.h"
#include "util/locations.h"
#include "util/word_list_error.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

namespace {
std::shared_ptr<WordEntry> parse_entry(simdjson::ondemand::object object)
{
    auto entry = std::make_shared<WordEntry>();
    for (auto field : object) {
        const std::string_view key = field.unescaped_key();
        simdjson::ondemand::value value = field.value();
        if (key == "definitions") {
            if (value.is_null())
                entry->set_null_definitions();
            else
                entry->set_definitions(parse_definitions(value.get_object()));
        } else if (key == "AmE") {
            entry->set_ame(std::string(std::string_view(value.get_string())));
        } else if (key == "times_to_spell") {
            const std::int64_t times = value.get_int64();
            if (times < 1 || times > std::numeric_limits<int>::max())
                throw std::invalid_argument("times_to_spell out of range");
            entry->set_times_to_spell(static_cast<int>(times));
        } else if (key == "spelling") {
            entry->set_spelling(std::string(std::string_view(value.get_string())));
        }
    }
    return entry;
}

WordList parse_word_list(const simdjson::padded_string& json)
{
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document = parser.iterate(json);
    WordList list;
    bool has_version = false;
    bool has_data = false;
    for (auto field : document.get_object()) {
        const std::string_view key = field.unescaped_key();
        if (key == "version") {
            const std::int64_t version = field.value().get_int64();
            if (version < 0 || version > std::numeric_limits<int>::max())
                throw std::invalid_argument("version out of range");
            list.version = static_cast<int>(version);
            has_version = true;
        } else if (key == "data") {
            for (auto word : field.value().get_object()) {
                std::string text(word.unescaped_key().value());
                if (list.data.contains(text))
                    throw std::invalid_argument("the word " + text + " is listed twice");
                list.data.set(text, parse_entry(word.value().get_object()));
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
