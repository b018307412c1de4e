#include "core/shared_word_list.h"

#include "core/constants.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <mutex>
#include <new>
#include <simdjson.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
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

// The place of the definitions of an entry that has none, while a record is read.
constexpr std::uint32_t NO_DEFINITIONS = std::numeric_limits<std::uint32_t>::max();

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

// Little-endian, whatever the machine: one load where the machine is.
std::uint32_t number_at(const char* bytes)
{
    std::uint32_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes, sizeof value);
    } else {
        for (int byte = 3; byte >= 0; --byte)
            value = value << 8 | static_cast<unsigned char>(bytes[byte]);
    }
    return value;
}

void put_number(char*& at, std::uint32_t number)
{
    for (int byte = 0; byte < 4; ++byte)
        *at++ = static_cast<char>((number >> (8 * byte)) & 0xff);
}

// Reads a record, checking every length against what is left.
class Reader
{
public:
    Reader(std::string_view content, std::size_t at)
        : content(content)
        , at(at)
    { }

    std::size_t position() const { return at; }

    std::uint32_t number() { return number_at(content.data() + take(4)); }
    std::uint8_t flags() { return static_cast<std::uint8_t>(content[take(1)]); }
    std::string_view text()
    {
        const std::uint32_t size = number();
        return {content.data() + take(size), size};
    }

private:
    std::size_t take(std::size_t count)
    {
        if (count > content.size() - at)
            throw std::invalid_argument("a word list cut short");
        const std::size_t start = at;
        at += count;
        return start;
    }

    std::string_view content;
    std::size_t at;
};

// One entry of a record, as its flags announce it.
struct EntryParts
{
    std::string_view word;
    std::uint8_t flags = 0;
    std::uint32_t definitions_size = 0;
    std::string_view ame;
    std::uint32_t times_to_spell = 0;
    std::string_view spelling;
};

// Inlined where it is called: of the instructions that read a record's 13,000 entries at start, a
// fifth went to the calls.
[[gnu::always_inline]] inline EntryParts entry_parts(Reader& reader)
{
    EntryParts parts;
    parts.word = reader.text();
    parts.flags = reader.flags();
    if (parts.flags & DEFINITIONS_MAPPING)
        parts.definitions_size = reader.number();
    if (parts.flags & HAS_AME)
        parts.ame = reader.text();
    if (parts.flags & HAS_TIMES_TO_SPELL)
        parts.times_to_spell = reader.number();
    if (parts.flags & HAS_SPELLING)
        parts.spelling = reader.text();
    return parts;
}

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

// A record about this big or bigger lies in pages this big, where the system has them: a page
// fault or a page made costs about the same whatever the page's size, and a record of a
// shipped list is megabytes.
constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;

// How many huge pages a record of `size` bytes is given: a last one only when it would be seven
// eighths full, so no more than an eighth of one is taken beyond the record.
std::size_t huge_pages_for(std::size_t size)
{
    return (size + HUGE_PAGE / 8) / HUGE_PAGE;
}

// Gives the memory of a record its pages in one call rather than a fault for each as the blob is
// copied in, and where it is big enough, pages of HUGE_PAGE. Memory the system will not treat so
// gets its pages as it is written.
void make_pages(char* memory, std::size_t size, std::size_t huge_pages)
{
#ifdef MADV_HUGEPAGE
    if (huge_pages > 0)
        madvise(memory, huge_pages * HUGE_PAGE, MADV_HUGEPAGE);
#else
    static_cast<void>(huge_pages);
#endif
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + size) / page * page;
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    static_cast<void>(memory);
    static_cast<void>(size);
#endif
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

SharedWordList::Builder::Builder(std::size_t text_size)
{
    content.reserve(text_size);
    definitions_area.reserve(text_size);
}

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
    Reader reader(content, 0);
    while (reader.position() < content.size())
        words.push_back(entry_parts(reader).word);
    std::vector<std::uint32_t> order(words.size());
    for (std::uint32_t position = 0; position < order.size(); ++position)
        order[position] = position;
    // A shipped file lists its words in order already.
    if (!std::is_sorted(words.begin(), words.end()))
        std::sort(order.begin(), order.end(), [&](std::uint32_t left, std::uint32_t right) {
            return words[left] < words[right];
        });
    Record record;
    char* at = record.make_room(4 + content.size() + 4 * order.size() + definitions_area.size());
    put_number(at, static_cast<std::uint32_t>(order.size()));
    at = std::copy(content.begin(), content.end(), at);
    for (const std::uint32_t position : order)
        put_number(at, position);
    std::copy(definitions_area.begin(), definitions_area.end(), at);
    std::shared_ptr<const SharedWordList> list = from_content(version, std::move(record));
    // A word-list file is read whole here anyway: its definitions are all checked now, so a bad
    // file is refused before any learner uses it.
    list->check_definition_texts();
    return list;
}

SharedWordList::Record::Record(std::string_view bytes)
{
    std::copy(bytes.begin(), bytes.end(), make_room(bytes.size()));
}

void SharedWordList::Record::Release::operator()(char* memory) const
{
    ::operator delete[](memory, std::align_val_t(alignment));
}

char* SharedWordList::Record::make_room(std::size_t bytes)
{
    // Room for the parser to read past the end; not part of the record.
    static_assert(PADDING >= simdjson::SIMDJSON_PADDING);
    const std::size_t wanted = bytes + PADDING;
    const std::size_t huge_pages = huge_pages_for(wanted);
    const std::size_t alignment = huge_pages > 0 ? HUGE_PAGE : alignof(std::max_align_t);
    data = std::unique_ptr<char[], Release>(
        static_cast<char*>(::operator new[](std::max(wanted, huge_pages * HUGE_PAGE),
                                            std::align_val_t(alignment))),
        Release {alignment});
    size = bytes;
    make_pages(data.get(), wanted, huge_pages);
    std::fill_n(data.get() + size, PADDING, ' ');
    return data.get();
}

std::shared_ptr<const SharedWordList> SharedWordList::from_content(int version, Record content)
{
    const std::string_view bytes = content.bytes();
    const std::string digest = fmt::format(
        "{:016x}-{}", hash_of(bytes, 0x51424C59ULL ^ std::uint64_t(version)), bytes.size());
    Known& lists = known();
    {
        const std::lock_guard lock(lists.guard);
        if (const auto found = lists.lists.find(digest); found != lists.lists.end()) {
            // The digest is no proof against a record made to match it: the bytes decide.
            if (auto alive = found->second.lock();
                alive && alive->version() == version && alive->content() == bytes)
                return alive;
        }
    }

    std::shared_ptr<SharedWordList> list(new SharedWordList);
    list->list_version = version;
    list->content_digest = digest;
    list->storage = std::make_shared<const Record>(std::move(content));
    list->read_places();

    const std::lock_guard lock(lists.guard);
    std::erase_if(lists.lists, [](const auto& known_list) { return known_list.second.expired(); });
    lists.lists[digest] = list;
    return list;
}

// Every entry's values in range, the words' order with each word after the one before it (so
// no word is listed twice), and a definitions' area that holds exactly the
// entries' definitions, one after the other, each ending in a line break. Whether each
// definition is a mapping of texts is checked when it is first parsed (SharedDefinitions::get),
// not here: a record read from a save file is what its digest names, and parsing every
// definition was most of the time of reading a learner at start.
void SharedWordList::read_places()
{
    const std::string_view content = storage->bytes();
    if (content.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("a word list too long");
    Reader reader(content, 0);
    const std::uint32_t count = reader.number();
    // Each entry takes at least five bytes and a place in the order, so a count beyond that is
    // a damaged record.
    if (count > content.size() / 9)
        throw std::invalid_argument("a word list cut short");
    places.resize(count);
    // Where in the definitions' area, as an offset from its start until that is known.
    std::size_t definitions_at = 0;
    for (Place& place : places) {
        place.entry = static_cast<std::uint32_t>(reader.position());
        const EntryParts parts = entry_parts(reader);
        if (parts.flags
                & ~(DEFINITIONS_NULL | DEFINITIONS_MAPPING | HAS_AME | HAS_TIMES_TO_SPELL
                    | HAS_SPELLING)
            || (parts.flags & DEFINITIONS_NULL && parts.flags & DEFINITIONS_MAPPING))
            throw std::invalid_argument("a word list's entry of unknown kind");
        if (parts.flags & HAS_TIMES_TO_SPELL
            && (parts.times_to_spell < 1
                || parts.times_to_spell > std::uint32_t(std::numeric_limits<int>::max())))
            throw std::invalid_argument("times_to_spell out of range");
        if (parts.flags & HAS_SPELLING && parts.spelling != constants::BrE
            && parts.spelling != constants::AmE)
            throw std::invalid_argument("a spelling mark that is neither BrE nor AmE");
        if (parts.flags & DEFINITIONS_MAPPING) {
            place.definitions = static_cast<std::uint32_t>(definitions_at);
            definitions_at += std::size_t(parts.definitions_size) + 1;
        } else {
            place.definitions = NO_DEFINITIONS;
        }
    }

    // Each word after the one before it: a position given twice would give its word twice, so
    // the positions are every entry's once.
    by_word.resize(count);
    std::string_view before;
    for (std::size_t in_order = 0; in_order < count; ++in_order) {
        const std::uint32_t position = reader.number();
        if (position >= count)
            throw std::invalid_argument("a word list's order of words is damaged");
        by_word[in_order] = position;
        const std::string_view word = this->word(position);
        if (in_order > 0 && before >= word)
            throw std::invalid_argument(
                before == word ? "the word " + std::string(word) + " is listed twice"
                               : std::string("a word list's order of words is damaged"));
        before = word;
    }

    const std::size_t area_start = reader.position();
    if (definitions_at != content.size() - area_start)
        throw std::invalid_argument(definitions_at > content.size() - area_start
                                        ? "a word list's definitions are cut short"
                                        : "a word list's definitions hold more than its entries");
    // The definitions lie one after the other: each but the last ends where the next starts.
    for (Place& place : places) {
        if (place.definitions == NO_DEFINITIONS)
            continue;
        place.definitions += static_cast<std::uint32_t>(area_start);
        if (place.definitions != area_start && content[place.definitions - 1] != '\n')
            throw std::invalid_argument("a word list's definitions are cut short");
    }
    if (definitions_at != 0 && content.back() != '\n')
        throw std::invalid_argument("a word list's definitions are cut short");
}

// Every definition a mapping of texts, in one pass, as a stream of JSON documents.
void SharedWordList::check_definition_texts() const
{
    const std::string_view content = storage->bytes();
    std::vector<std::size_t> starts;
    for (const Place& place : places) {
        Reader entry(content, place.entry);
        if (entry_parts(entry).flags & DEFINITIONS_MAPPING)
            starts.push_back(place.definitions);
    }
    if (starts.empty())
        return;
    const std::size_t area_start = starts.front();
    try {
        simdjson::dom::parser parser;
        parser.threaded = false;
        simdjson::dom::document_stream documents = parser.parse_many(
            content.data() + area_start, content.size() - area_start, DEFINITIONS_BATCH);
        std::size_t next = 0;
        for (auto document = documents.begin(); document != documents.end(); ++document) {
            if (next == starts.size() || area_start + document.current_index() != starts[next])
                throw std::invalid_argument("a word list's definitions are out of place");
            for (const auto [part_of_speech, texts] : (*document).get_object()) {
                for (const auto text : texts.get_array())
                    static_cast<void>(text.get_string().value());
            }
            ++next;
        }
        if (next != starts.size())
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
                builder.emplace(text.size());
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

std::string_view SharedWordList::word(std::size_t position) const
{
    const std::uint32_t at = places[position].entry;
    const char* bytes = storage->bytes().data();
    return {bytes + at + 4, number_at(bytes + at)};
}

const WordEntry& SharedWordList::entry(std::size_t position) const
{
    // Room for the entries is made when the first is asked for: reading a learner at start
    // asks for none.
    if (entries.empty())
        entries.resize(places.size());
    std::unique_ptr<const WordEntry>& made = entries[position];
    if (!made) {
        const Place& place = places[position];
        Reader reader(storage->bytes(), place.entry);
        const EntryParts parts = entry_parts(reader);
        auto entry = std::make_unique<WordEntry>();
        if (parts.flags & DEFINITIONS_NULL)
            entry->set_null_definitions();
        else if (parts.flags & DEFINITIONS_MAPPING)
            entry->set_definitions(std::make_shared<const SharedDefinitions>(
                storage, storage->bytes().substr(place.definitions, parts.definitions_size)));
        if (parts.flags & HAS_AME)
            entry->set_ame(std::string(parts.ame));
        if (parts.flags & HAS_TIMES_TO_SPELL)
            entry->set_times_to_spell(static_cast<int>(parts.times_to_spell));
        if (parts.flags & HAS_SPELLING)
            entry->set_spelling(std::string(parts.spelling));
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
