#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The shipped example sentences: for a list word, sentences that use it, as the file
// "example_sentences" among the assets holds them (a JSON object from each word, in title case,
// to its sentences).
class ExampleSentences
{
public:
    // Throws std::runtime_error, naming the file, when it is missing or not such an object.
    static ExampleSentences read(const std::filesystem::path& path);

    // None for a word the file does not hold.
    const std::vector<std::string>& sentences_for(std::string_view word) const;
    std::size_t word_count() const { return sentences.size(); }

private:
    std::unordered_map<std::string, std::vector<std::string>> sentences;
};
