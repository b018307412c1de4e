#pragma once

#include "core/word_entry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One version of a shipped word list, read once and shared, immutable, by every learner's list
// that starts from it, and kept once in the save file. A learner's WordStore holds only what
// differs from it.
//
// Its content is one compact record (words, and entries whose definitions stay JSON text), the
// same whether it was read from the word-list file or from a save file, and known by a digest of
// that record: the same list read twice in a process is one object. Entries are made from the
// record when first asked for, without a lock: like the learners that hold it, a list is used
// from one thread (only making and finding lists may happen on any).
class SharedWordList
{
public:
    // "definitions" of an entry as read: absent, null, or a JSON object of lists of texts.
    enum class DefinitionsRead : std::uint8_t { Absent, Null, Mapping };

    // Makes a list word by word, in order.
    class Builder
    {
    public:
        Builder() = default;
        // Room for the list of a word-list file of that many bytes: the record's parts are
        // smaller than the text they come from, so they are not moved as they grow.
        explicit Builder(std::size_t text_size);

        void add(std::string_view word, DefinitionsRead definitions,
                 std::string_view definitions_json, const std::optional<std::string>& ame,
                 std::optional<int> times_to_spell, const std::optional<std::string>& spelling);
        // The list of that version. Throws std::invalid_argument as from_content does.
        std::shared_ptr<const SharedWordList> finish(int version);

    private:
        std::string content;
        std::string definitions_area;
    };

    // The list a word-list file ({"version": n, "data": {word: entry, ...}}) holds; a text read
    // before is not parsed again. Throws std::invalid_argument for text that is no word list (a
    // word twice, a key of the wrong type, a version out of range, malformed JSON).
    static std::shared_ptr<const SharedWordList> from_text(std::string_view text);
    // The version such a text gives, without reading its words; nothing for text that has none
    // in range or is no JSON object.
    static std::optional<int> version_in_text(std::string_view text);
    // What a reader of a record may read past its end.
    static constexpr std::size_t PADDING = 64;

    // The bytes of a record, in memory of their own with PADDING bytes after them.
    class Record
    {
    public:
        Record() = default;
        explicit Record(std::string_view bytes);
        // Room for `size` bytes, to be written before the record is read: a record read from a
        // file goes there straight, and fresh memory is not filled twice.
        char* make_room(std::size_t size);
        std::string_view bytes() const { return {data.get(), size}; }

    private:
        // Gives back memory taken with the alignment it names.
        struct Release
        {
            std::size_t alignment;
            void operator()(char* memory) const;
        };
        std::unique_ptr<char[], Release> data;
        std::size_t size = 0;
    };

    // The list of a record as content() gives it, shared with every other holder of the same
    // record while one lives. Throws std::invalid_argument for a record cut short, a value out
    // of range, a word twice, or definitions out of place. Whether a definition is a mapping of
    // texts is checked when it is first parsed (a word-list file's are all checked at once).
    static std::shared_ptr<const SharedWordList> from_content(int version, Record content);

    int version() const { return list_version; }
    // A stable digest of the version and the record, the same on every system.
    const std::string& digest() const { return content_digest; }
    // The record, as a save file keeps it.
    std::string_view content() const { return storage->bytes(); }

    std::size_t size() const { return places.size(); }
    // Each word's ordinal is its position plus one.
    std::string_view word(std::size_t position) const;
    const WordEntry& entry(std::size_t position) const;
    // The position of `word`; nothing when the list lacks it.
    std::optional<std::size_t> position_of(std::string_view word) const;

private:
    // Where an entry lies in the record, kept small: a list has many. Its parts are read again
    // from there when asked for; they were checked when the record was read.
    struct Place
    {
        // Where its word's length is, which the rest of the entry follows.
        std::uint32_t entry = 0;
        // Where its definitions' JSON is in the definitions' area, if it has any.
        std::uint32_t definitions = 0;
    };

    SharedWordList() = default;
    static std::shared_ptr<const SharedWordList> parse(std::string_view text);
    void read_places();
    void check_definition_texts() const;

    int list_version = 0;
    std::string content_digest;
    // The record, which the entries' definitions point into and so keep alive.
    std::shared_ptr<const Record> storage;
    std::vector<Place> places;
    // Positions in word order, for lookups.
    std::vector<std::uint32_t> by_word;
    mutable std::vector<std::unique_ptr<const WordEntry>> entries;
};
