#include "core/shared_definitions.h"

#include "core/definitions_json.h"

#include <simdjson.h>
#include <stdexcept>

namespace {
// One parser for every definitions text: they are small, and it keeps its buffers.
simdjson::dom::parser& parser()
{
    static simdjson::dom::parser shared;
    return shared;
}
} // namespace

SharedDefinitions::SharedDefinitions(Definitions parsed)
    : parsed(std::move(parsed))
{ }

SharedDefinitions::SharedDefinitions(std::shared_ptr<const void> keeper, std::string_view json)
    : keeper(std::move(keeper))
    , json(json)
{ }

void SharedDefinitions::check(std::string_view json)
{
    try {
        for (const auto [part_of_speech, texts] :
             parser().parse(json.data(), json.size()).get_object()) {
            for (const auto text : texts.get_array())
                static_cast<void>(text.get_string().value());
        }
    } catch (const simdjson::simdjson_error& error) {
        throw std::invalid_argument(std::string("definitions that are no mapping of texts: ")
                                    + error.what());
    }
}

// Single-threaded like the rest of the engine, so the first reader may fill the cache.
const SharedDefinitions::Definitions& SharedDefinitions::get() const
{
    if (!parsed) {
        try {
            parsed = parse_definitions(parser().parse(json.data(), json.size()).get_object());
        } catch (const simdjson::simdjson_error& error) {
            throw std::invalid_argument(std::string("definitions that are no mapping of texts: ")
                                        + error.what());
        }
    }
    return *parsed;
}
