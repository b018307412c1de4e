#include "core/definitions_json.h"

#include <cstdio>

WordEntry::Definitions parse_definitions(simdjson::ondemand::object object)
{
    WordEntry::Definitions definitions;
    for (auto field : object) {
        std::string part_of_speech(field.unescaped_key().value());
        std::vector<std::string> texts;
        for (auto text : field.value().get_array())
            texts.emplace_back(std::string_view(text.get_string()));
        definitions.emplace_back(std::move(part_of_speech), std::move(texts));
    }
    return definitions;
}

void append_json_string(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char character : text) {
        switch (character) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", character);
                out += escaped;
            } else {
                out.push_back(character);
            }
        }
    }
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
