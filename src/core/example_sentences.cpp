/*
 * Loads a JSON object into a hash map from word to sentences and answers lookups from that map
 * alone. Keys are compared exactly, so a word has to be asked for in the spelling and letter case
 * of the file.
 */
#include "core/example_sentences.h"

#include <fmt/format.h>
#include <simdjson.h>
#include <stdexcept>

ExampleSentences ExampleSentences::read(const std::filesystem::path& path)
{
    ExampleSentences read;
    try {
        simdjson::dom::parser parser;
        const simdjson::dom::object words = parser.load(path.string()).get_object();
        for (const auto [word, listed] : words) {
            std::vector<std::string>& kept = read.sentences[std::string(word)];
            // A key that occurs twice in the file finds its earlier list here; clearing it makes
            // the last occurrence win.
            kept.clear();
            for (const simdjson::dom::element sentence : listed.get_array())
                kept.emplace_back(sentence.get_string().value());
        }
    } catch (const simdjson::simdjson_error& error) {
        throw std::runtime_error(
            fmt::format("Cannot read the example sentences {}: {}", path.string(), error.what()));
    }
    return read;
}

const std::vector<std::string>& ExampleSentences::sentences_for(std::string_view word) const
{
    // Static, because a reference to it is handed out.
    static const std::vector<std::string> none;
    const auto found = sentences.find(std::string(word));
    return found == sentences.end() ? none : found->second;
}
