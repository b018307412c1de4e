/*
 * Converts definitions between parsed JSON and text. Parsing copies each string, so the result
 * does not depend on the parser's buffers, and writing appends to the caller's string.
 */
#include "core/definitions_json.h"

#include <cstdio>

WordEntry::Definitions parse_definitions(simdjson::dom::object object)
{
    WordEntry::Definitions definitions;
    definitions.reserve(object.size());
    for (const auto [part_of_speech, texts_value] : object) {
        const simdjson::dom::array texts_array = texts_value.get_array();
        std::vector<std::string> texts;
        texts.reserve(texts_array.size());
        // The conversion from simdjson's result throws when an element is not a string.
        for (const auto text : texts_array)
            texts.emplace_back(std::string_view(text.get_string()));
        definitions.emplace_back(std::string(part_of_speech), std::move(texts));
    }
    return definitions;
}

void append_json_string(std::string& out, std::string_view text)
{
    out.push_back('"');
    // Start of the run not yet copied. For a"b, the quote flushes a, its escape follows, and the
    // final append adds b.
    std::size_t plain_from = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto character = static_cast<unsigned char>(text[index]);
        // Bytes from 0x80 up pass through, which keeps UTF-8 sequences whole.
        if (character >= 0x20 && character != '"' && character != '\\')
            continue;
        out.append(text, plain_from, index - plain_from);
        plain_from = index + 1;
        if (character == '"' || character == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(character));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", character);
            out += escaped;
        }
    }
    // After a trailing escape plain_from equals the size, which append accepts and adds nothing.
    out.append(text, plain_from, std::string_view::npos);
    out.push_back('"');
}

void append_definitions_json(std::string& out, const WordEntry::Definitions& definitions)
{
    out.push_back('{');
    bool first_heading = true;
    for (const auto& [part_of_speech, texts] : definitions) {
        if (!first_heading)
            out.push_back(',');
        first_heading = false;
        append_json_string(out, part_of_speech);
        out += ":[";
        for (std::size_t index = 0; index < texts.size(); ++index) {
            if (index > 0)
                out.push_back(',');
            append_json_string(out, texts[index]);
        }
        out.push_back(']');
    }
    out.push_back('}');
}
