#include "core/shared_word_list.h"

#include "core/constants.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <mutex>
#include <simdjson.h>
#include <stdexcept>
#include <unordered_map>

// The record: the number of entries; for each entry in order, the word, a byte of flags, then
// what the flags announce: the length of the definitions' JSON, the American spelling, the
// counter and the spelling mark; the positions of the entries in the order of their words, for
// lookups; last, the definitions' JSON of every entry that has them, in entry order, each ended
// by a line break, so that they are checked in one pass. Texts are a four-byte length and their
// bytes; numbers are four bytes; all little-endian.
namespace {

// Definitions are read in batches this big: more than any one needs, small enough that the
// parser's buffers stay small.
constexpr std::size_t DEFINITIONS_BATCH = 64 * 1024;

enum Flags : std::uint8_t {
    DEFINITIONS_NULL = 1,
    DEFINITIONS_MAPPING = 2,
    HAS_AME = 4,
    HAS_TIMES_TO_SPELL = 8,
    HAS_SPELLING = 16,
};

void put_number(std::string& content, std::uint32_t number)
{
    for (int byte = 0; byte < 4; ++byte)
        content += static_cast<char>((number >> (8 * byte)) & 0xff);
}

void put_text(std::string& content, std::string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("a text too long for a word list");
    put_number(content, static_cast<std::uint32_t>(text.size()));
    content += text;
}

// Reads a record, checking every length against what is left. Texts come back as where they
// lie in it.
class Reader
{
public:
    explicit Reader(std::string_view content)
        : content(content)
    { }

    bool done() const { return at == content.size(); }
    std::size_t position() const { return at; }

    std::uint32_t number()
    {
        const std::string_view bytes = content.substr(take(4), 4);
        std::uint32_t value = 0;
        for (int byte = 3; byte >= 0; --byte)
            value = value << 8 | static_cast<unsigned char>(bytes[std::size_t(byte)]);
        return value;
    }
    std::uint8_t flags() { return static_cast<std::uint8_t>(content[take(1)]); }
    std::pair<std::uint32_t, std::uint32_t> text()
    {
        const std::uint32_t size = number();
        return {take(size), size};
    }

private:
    std::uint32_t take(std::size_t count)
    {
        if (count > content.size() - at)
            throw std::invalid_argument("a word list cut short");
        const std::size_t start = at;
        at += count;
        return static_cast<std::uint32_t>(start);
    }

    std::string_view content;
    std::size_t at = 0;
};

std::int64_t whole_number(simdjson::ondemand::value value, std::int64_t minimum, const char* what)
{
    const std::int64_t number = value.get_int64();
    if (number < minimum || number > std::numeric_limits<int>::max())
        throw std::invalid_argument(std::string(what) + " out of range");
    return number;
}

// Little-endian, whatever the machine.
std::uint64_t eight_bytes(const unsigned char* bytes)
{
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes, sizeof value);
    } else {
        for (int byte = 7; byte >= 0; --byte)
            value = value << 8 | bytes[byte];
    }
    return value;
}

// 64-bit MurmurHash2, read in a fixed byte order so it is the same on every system.
std::uint64_t hash_of(std::string_view text, std::uint64_t seed)
{
    constexpr std::uint64_t multiplier = 0xc6a4a7935bd1e995ULL;
    constexpr int shift = 47;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::uint64_t hash = seed ^ (text.size() * multiplier);
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t chunk = eight_bytes(bytes + at);
        chunk *= multiplier;
        chunk ^= chunk >> shift;
        chunk *= multiplier;
        hash ^= chunk;
        hash *= multiplier;
    }
    if (at < text.size()) {
        for (std::size_t tail = text.size(); tail-- > at;)
            hash ^= std::uint64_t(bytes[tail]) << (8 * (tail - at));
        hash *= multiplier;
    }
    hash ^= hash >> shift;
    hash *= multiplier;
    hash ^= hash >> shift;
    return hash;
}

// The lists alive in this process, by digest, and by the hash of the text they were read from,
// so that a word-list file read again is not parsed again.
struct Known
{
    std::mutex guard;
    std::unordered_map<std::string, std::weak_ptr<const SharedWordList>> lists;
    std::unordered_map<std::uint64_t, std::weak_ptr<const SharedWordList>> texts;
};

Known& known()
{
    static Known lists;
    return lists;
}

} // namespace

void SharedWordList::Builder::add(std::string_view word, DefinitionsRead definitions,
                                  std::string_view definitions_json,
                                  const std::optional<std::string>& ame,
                                  std::optional<int> times_to_spell,
                                  const std::optional<std::string>& spelling)
{
    std::uint8_t flags = 0;
    if (definitions == DefinitionsRead::Null)
        flags |= DEFINITIONS_NULL;
    if (definitions == DefinitionsRead::Mapping)
        flags |= DEFINITIONS_MAPPING;
    if (ame)
        flags |= HAS_AME;
    if (times_to_spell)
        flags |= HAS_TIMES_TO_SPELL;
    if (spelling)
        flags |= HAS_SPELLING;
    put_text(content, word);
    content += static_cast<char>(flags);
    if (definitions == DefinitionsRead::Mapping) {
        if (definitions_json.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::invalid_argument("a text too long for a word list");
        put_number(content, static_cast<std::uint32_t>(definitions_json.size()));
        definitions_area += definitions_json;
        definitions_area += '\n';
    }
    if (ame)
        put_text(content, *ame);
    if (times_to_spell)
        put_number(content, static_cast<std::uint32_t>(*times_to_spell));
    if (spelling)
        put_text(content, *spelling);
}

std::shared_ptr<const SharedWordList> SharedWordList::Builder::finish(int version)
{
    // The words' order is found here, once, and read with the record.
    std::vector<std::string_view> words;
    Reader reader(content);
    while (!reader.done()) {
        const auto [offset, size] = reader.text();
        words.push_back(std::string_view(content).substr(offset, size));
        const std::uint8_t flags = reader.flags();
        if (flags & DEFINITIONS_MAPPING)
            reader.number();
        if (flags & HAS_AME)
            reader.text();
        if (flags & HAS_TIMES_TO_SPELL)
            reader.number();
        if (flags & HAS_SPELLING)
            reader.text();
    }
    std::vector<std::uint32_t> order(words.size());
    for (std::uint32_t position = 0; position < order.size(); ++position)
        order[position] = position;
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t left, std::uint32_t right) { return words[left] < words[right]; });
    std::string record;
    record.reserve(content.size() + 4 * (order.size() + 1) + definitions_area.size());
    put_number(record, static_cast<std::uint32_t>(order.size()));
    record += content;
    for (const std::uint32_t position : order)
        put_number(record, position);
    record += definitions_area;
    std::shared_ptr<const SharedWordList> list = from_content(version, std::move(record));
    // A word-list file is read whole here anyway: its definitions are all checked now, so a bad
    // file is refused before any learner uses it.
    list->check_definition_texts();
    return list;
}

std::shared_ptr<const SharedWordList> SharedWordList::from_content(int version, std::string content)
{
    const std::string digest = fmt::format(
        "{:016x}-{}", hash_of(content, 0x51424C59ULL ^ std::uint64_t(version)), content.size());
    Known& lists = known();
    {
        const std::lock_guard lock(lists.guard);
        if (const auto found = lists.lists.find(digest); found != lists.lists.end()) {
            // The digest is no proof against a record made to match it: the bytes decide.
            if (auto alive = found->second.lock();
                alive && alive->version() == version && alive->content() == content)
                return alive;
        }
    }

    std::shared_ptr<SharedWordList> list(new SharedWordList);
    list->list_version = version;
    list->content_digest = digest;
    list->storage = std::make_shared<Storage>(Storage {std::move(content)});
    list->content_size = list->storage->content.size();
    if (list->storage->content.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("a word list too long");
    Reader reader(list->storage->content);
    const auto span = [](std::pair<std::uint32_t, std::uint32_t> text) {
        return Span {text.first, text.second};
    };
    const std::uint32_t count = reader.number();
    // Each entry takes at least five bytes, so a count beyond that is a damaged record.
    if (count > list->storage->content.size() / 5)
        throw std::invalid_argument("a word list cut short");
    list->places.reserve(count);
    while (list->places.size() < count) {
        Place place;
        place.word = span(reader.text());
        const std::uint8_t flags = reader.flags();
        if (flags
                & ~(DEFINITIONS_NULL | DEFINITIONS_MAPPING | HAS_AME | HAS_TIMES_TO_SPELL
                    | HAS_SPELLING)
            || (flags & DEFINITIONS_NULL && flags & DEFINITIONS_MAPPING))
            throw std::invalid_argument("a word list's entry of unknown kind");
        place.definitions = flags & DEFINITIONS_MAPPING ? DefinitionsRead::Mapping
            : flags & DEFINITIONS_NULL                  ? DefinitionsRead::Null
                                                        : DefinitionsRead::Absent;
        // Where in the definitions' area, once its start is known.
        if (flags & DEFINITIONS_MAPPING)
            place.definitions_json.size = reader.number();
        if (flags & HAS_AME) {
            place.ame = span(reader.text());
            place.has_ame = true;
        }
        if (flags & HAS_TIMES_TO_SPELL) {
            const std::uint32_t times = reader.number();
            if (times < 1 || times > std::uint32_t(std::numeric_limits<int>::max()))
                throw std::invalid_argument("times_to_spell out of range");
            place.times_to_spell = static_cast<std::int32_t>(times);
        }
        if (flags & HAS_SPELLING) {
            place.spelling = span(reader.text());
            place.has_spelling = true;
            const std::string_view spelling = list->text(place.spelling);
            if (spelling != constants::BrE && spelling != constants::AmE)
                throw std::invalid_argument("a spelling mark that is neither BrE nor AmE");
        }
        list->places.push_back(place);
    }
    // The words' order: every position once, each word after the one before it, so no word is
    // listed twice.
    list->by_word.reserve(count);
    std::vector<bool> seen(count, false);
    while (list->by_word.size() < count) {
        const std::uint32_t position = reader.number();
        if (position >= count || seen[position])
            throw std::invalid_argument("a word list's order of words is damaged");
        seen[position] = true;
        if (!list->by_word.empty()) {
            const std::string_view before = list->word(list->by_word.back());
            const std::string_view word = list->word(position);
            if (before == word)
                throw std::invalid_argument("the word " + std::string(word) + " is listed twice");
            if (before > word)
                throw std::invalid_argument("a word list's order of words is damaged");
        }
        list->by_word.push_back(position);
    }
    list->check_definitions(reader.position());
    list->entries.resize(list->places.size());

    const std::lock_guard lock(lists.guard);
    std::erase_if(lists.lists, [](const auto& known_list) { return known_list.second.expired(); });
    lists.lists[digest] = list;
    return list;
}

// The definitions' area must hold exactly the entries' definitions, one after the other, each
// ending in a line break. Whether each is a mapping of texts is checked when it is first parsed
// (SharedDefinitions::get), not here: a record read from a save file is what its digest names,
// and parsing every definition was most of the time of reading a learner at start.
void SharedWordList::check_definitions(std::size_t area_start)
{
    std::string& content = storage->content;
    const std::size_t area_end = content.size();
    std::size_t at = area_start;
    for (Place& place : places) {
        if (place.definitions != DefinitionsRead::Mapping)
            continue;
        if (place.definitions_json.size + 1 > area_end - at
            || content[at + place.definitions_json.size] != '\n')
            throw std::invalid_argument("a word list's definitions are cut short");
        place.definitions_json.offset = static_cast<std::uint32_t>(at);
        at += place.definitions_json.size + 1;
    }
    if (at != area_end)
        throw std::invalid_argument("a word list's definitions hold more than its entries");
    // Room for the parser to read past the end; not part of the record.
    static_assert(PADDING >= simdjson::SIMDJSON_PADDING);
    content.append(PADDING, ' ');
}

// Every definition a mapping of texts, in one pass, as a stream of JSON documents.
void SharedWordList::check_definition_texts() const
{
    const std::string& content = storage->content;
    std::vector<const Place*> with_definitions;
    for (const Place& place : places)
        if (place.definitions == DefinitionsRead::Mapping)
            with_definitions.push_back(&place);
    if (with_definitions.empty())
        return;
    const std::size_t area_start = with_definitions.front()->definitions_json.offset;
    const std::size_t area_end = content_size;
    try {
        simdjson::dom::parser parser;
        parser.threaded = false;
        simdjson::dom::document_stream documents
            = parser.parse_many(static_cast<const char*>(content.data() + area_start),
                                area_end - area_start, DEFINITIONS_BATCH);
        std::size_t next = 0;
        for (auto document = documents.begin(); document != documents.end(); ++document) {
            if (next == with_definitions.size()
                || area_start + document.current_index()
                    != with_definitions[next]->definitions_json.offset)
                throw std::invalid_argument("a word list's definitions are out of place");
            for (const auto [part_of_speech, texts] : (*document).get_object()) {
                for (const auto text : texts.get_array())
                    static_cast<void>(text.get_string().value());
            }
            ++next;
        }
        if (next != with_definitions.size())
            throw std::invalid_argument("a word list's definitions are missing");
    } catch (const simdjson::simdjson_error& error) {
        throw std::invalid_argument(std::string("definitions that are no mapping of texts: ")
                                    + error.what());
    }
}

std::shared_ptr<const SharedWordList> SharedWordList::from_text(std::string_view text)
{
    const std::uint64_t text_hash = hash_of(text, 0);
    Known& lists = known();
    {
        const std::lock_guard lock(lists.guard);
        if (const auto found = lists.texts.find(text_hash); found != lists.texts.end()) {
            if (auto alive = found->second.lock())
                return alive;
        }
    }
    std::shared_ptr<const SharedWordList> list = parse(text);
    const std::lock_guard lock(lists.guard);
    std::erase_if(lists.texts, [](const auto& known_text) { return known_text.second.expired(); });
    lists.texts[text_hash] = list;
    return list;
}

std::optional<int> SharedWordList::version_in_text(std::string_view text)
{
    try {
        const simdjson::padded_string padded(text);
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document = parser.iterate(padded);
        std::optional<int> version;
        // Values not asked for are skipped, not read.
        for (auto field : document.get_object()) {
            if (std::string_view(field.unescaped_key()) == "version")
                version = static_cast<int>(whole_number(field.value(), 0, "version"));
        }
        return version;
    } catch (const simdjson::simdjson_error&) {
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::shared_ptr<const SharedWordList> SharedWordList::parse(std::string_view text)
{
    try {
        const simdjson::padded_string padded(text);
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document = parser.iterate(padded);
        std::optional<int> version;
        // A key given twice counts as its last, as a JSON reader takes it.
        std::optional<Builder> builder;
        for (auto field : document.get_object()) {
            const std::string_view key = field.unescaped_key();
            if (key == "version") {
                version = static_cast<int>(whole_number(field.value(), 0, "version"));
            } else if (key == "data") {
                builder.emplace();
                for (auto word : field.value().get_object()) {
                    const std::string name(std::string_view(word.unescaped_key()));
                    DefinitionsRead definitions = DefinitionsRead::Absent;
                    std::string_view definitions_json;
                    std::optional<std::string> ame;
                    std::optional<int> times_to_spell;
                    std::optional<std::string> spelling;
                    for (auto entry_field : word.value().get_object()) {
                        const std::string_view entry_key = entry_field.unescaped_key();
                        simdjson::ondemand::value value = entry_field.value();
                        if (entry_key == "definitions") {
                            if (value.is_null()) {
                                definitions = DefinitionsRead::Null;
                            } else {
                                simdjson::ondemand::object mapping = value.get_object();
                                definitions = DefinitionsRead::Mapping;
                                definitions_json = mapping.raw_json();
                            }
                        } else if (entry_key == "AmE") {
                            ame = std::string(std::string_view(value.get_string()));
                        } else if (entry_key == "times_to_spell") {
                            times_to_spell
                                = static_cast<int>(whole_number(value, 1, "times_to_spell"));
                        } else if (entry_key == "spelling") {
                            spelling = std::string(std::string_view(value.get_string()));
                        }
                    }
                    builder->add(name, definitions, definitions_json, ame, times_to_spell,
                                 spelling);
                }
            }
        }
        if (!version || !builder)
            throw std::invalid_argument(R"(it needs both "version" and "data")");
        return builder->finish(*version);
    } catch (const simdjson::simdjson_error& error) {
        throw std::invalid_argument(error.what());
    }
}

const WordEntry& SharedWordList::entry(std::size_t position) const
{
    std::unique_ptr<const WordEntry>& made = entries[position];
    if (!made) {
        const Place& place = places[position];
        auto entry = std::make_unique<WordEntry>();
        if (place.definitions == DefinitionsRead::Null)
            entry->set_null_definitions();
        else if (place.definitions == DefinitionsRead::Mapping)
            entry->set_definitions(
                std::make_shared<const SharedDefinitions>(storage, text(place.definitions_json)));
        if (place.has_ame)
            entry->set_ame(std::string(text(place.ame)));
        if (place.times_to_spell != 0)
            entry->set_times_to_spell(place.times_to_spell);
        if (place.has_spelling)
            entry->set_spelling(std::string(text(place.spelling)));
        made = std::move(entry);
    }
    return *made;
}

std::optional<std::size_t> SharedWordList::position_of(std::string_view wanted) const
{
    const auto found = std::lower_bound(
        by_word.begin(), by_word.end(), wanted,
        [&](std::uint32_t position, std::string_view sought) { return word(position) < sought; });
    if (found == by_word.end() || word(*found) != wanted)
        return std::nullopt;
    return *found;
}
