#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A word's definitions, immutable and shared by every entry that has them. Those of a shipped
// list stay the JSON text they were read from until they are first asked for, so reading a
// list builds no definitions it does not show.
class SharedDefinitions
{
public:
    // Part of speech -> its definition texts, both in the order they were given.
    using Definitions = std::vector<std::pair<std::string, std::vector<std::string>>>;

    explicit SharedDefinitions(Definitions parsed);
    // `json` is checked when first parsed; `keeper` keeps it alive.
    SharedDefinitions(std::shared_ptr<const void> keeper, std::string_view json);

    // Throws std::invalid_argument unless `json` is a JSON object of arrays of strings.
    static void check(std::string_view json);

    // Throws std::invalid_argument, every time it is asked, for a text that is no mapping of
    // texts (a damaged record whose digest was made to match).
    const Definitions& get() const;
    // The JSON text it was read from; empty for definitions that were given parsed.
    std::string_view text() const { return json; }

private:
    mutable std::optional<Definitions> parsed;
    std::shared_ptr<const void> keeper;
    std::string_view json;
};
