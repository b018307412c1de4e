#pragma once

#include "core/word_entry.h"

#include <simdjson.h>
#include <string>
#include <string_view>

// The JSON form of an entry's "definitions" mapping, shared by the word-list files and the
// save file. Parsing keeps the document's order and throws simdjson::simdjson_error.
WordEntry::Definitions parse_definitions(simdjson::dom::object object);
void append_definitions_json(std::string& out, const WordEntry::Definitions& definitions);
// A JSON string literal of `text`, quotes included.
void append_json_string(std::string& out, std::string_view text);
