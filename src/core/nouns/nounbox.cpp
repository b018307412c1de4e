/*
 * Draws random nouns from a JSON list that is parsed once and cached for the process. Constructing
 * a Nounbox takes a shared pointer to the cached list, after a stat of the file has shown whether
 * it must be parsed again. A draw checks its parameters, gathers pointers to the matching nouns,
 * then shuffles just as many places as it needs. The cache is guarded by a mutex; the random
 * engine is borrowed by pointer and must outlive the Nounbox.
 */
#include "core/nouns/nounbox.h"

#include "core/nouns/noun_list_error.h"
#include "platform/locations.h"

#include <fmt/format.h>
#include <mutex>
#include <optional>
#include <simdjson.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Characters, not bytes: a multi-byte UTF-8 letter counts once.
std::size_t character_count(std::string_view text)
{
    std::size_t count = 0;
    for (unsigned char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts lead bytes:
        // "café" is 5 bytes but 4 characters.
        if ((byte & 0xC0U) != 0x80U)
            ++count;
    }
    return count;
}

Nounbox::NounList read_noun_list(const std::string& path)
{
    Nounbox::NounList nouns;
    try {
        simdjson::dom::parser parser;
        const simdjson::dom::object letters = parser.load(path).get_object();
        for (const auto [letter, filed_nouns] : letters) {
            const simdjson::dom::array listed = filed_nouns.get_array();
            std::vector<std::string>& filed = nouns[std::string(letter)];
            filed.clear(); // a repeated letter replaces the earlier one, as a JSON reader does
            filed.reserve(listed.size());
            // The strings are copied out because the parsed elements point into the parser's
            // memory, which ends with this function.
            for (const simdjson::dom::element noun : listed)
                filed.emplace_back(noun.get_string().value());
        }
    } catch (const simdjson::simdjson_error& error) {
        // Covers an unreadable file, broken JSON and a value of the wrong type, since each
        // simdjson access above throws on failure.
        throw NounListError(path, error.what());
    }
    return nouns;
}

// Which file was read: a file written again at the same path is read again.
struct FileVersion
{
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t modified_ns;

    bool operator==(const FileVersion&) const = default;
};

std::optional<FileVersion> version_of(const std::string& path)
{
    // Empty when stat fails, which shared_noun_list treats as a reason to read the file and let
    // that read report the error.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Nanoseconds tell apart two writes within the same second, even when the size stays equal.
    return FileVersion {status.st_dev, status.st_ino, status.st_size,
                        std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000
                            + status.st_mtim.tv_nsec};
}

// Parsing the list costs far more than a draw, and a draw makes a Nounbox each time.
std::shared_ptr<const Nounbox::NounList> shared_noun_list(const std::string& path)
{
    struct Read
    {
        std::string path;
        std::optional<FileVersion> version;
        std::shared_ptr<const Nounbox::NounList> nouns;
    };
    static std::mutex guard;
    static Read last;
    // Held through the parse too, so threads that arrive together wait for one read instead of
    // each parsing the file.
    const std::lock_guard lock(guard);
    // Taken before the read: if the file changes in between, the stored version is the older one
    // and the next call reads again.
    const std::optional<FileVersion> version = version_of(path);
    // The new value is built in full before it is assigned, so a read that throws leaves the
    // earlier cache entry as it was. A Nounbox still holding the replaced list keeps it alive
    // through its own pointer.
    if (!last.nouns || last.path != path || !version || last.version != version)
        last = {path, version, std::make_shared<const Nounbox::NounList>(read_noun_list(path))};
    return last.nouns;
}

} // namespace

Nounbox::Nounbox(RandomEngine& random)
    : nouns(shared_noun_list(get_path("nouns", "nouns.dat")))
    , random(&random)
{ }

std::string Nounbox::random_word(const nlohmann::json& letter,
                                 const nlohmann::json& min_letter_count)
{
    // front() is valid because a draw of one from no candidates throws first.
    return random_words(letter, min_letter_count, 1).front();
}

std::vector<std::string> Nounbox::random_words(const nlohmann::json& letter,
                                               const nlohmann::json& min_letter_count,
                                               const nlohmann::json& count)
{
    // Must come before the conversion below, which would turn -1 into a huge unsigned number.
    check_int("count", count);
    const auto wanted = count.get<std::uint64_t>();
    std::vector<const std::string*> drawable = enough_candidates(letter, min_letter_count, wanted);
    std::vector<std::string> drawn;
    // The shortage check has already bounded wanted by the number of candidates, so a huge count
    // throws before this allocates.
    drawn.reserve(wanted);
    for (std::size_t place = 0; place < wanted; ++place)
        drawn.push_back(draw_next(drawable, place));
    return drawn;
}

std::optional<std::string>
Nounbox::random_word_where(const nlohmann::json& letter, const nlohmann::json& min_letter_count,
                           const std::function<bool(const std::string&)>& accept)
{
    // Asking for one means an empty candidate list throws, while candidates that are all refused
    // give an empty result.
    std::vector<const std::string*> drawable = enough_candidates(letter, min_letter_count, 1);
    for (std::size_t place = 0; place < drawable.size(); ++place) {
        const std::string& noun = draw_next(drawable, place);
        if (accept(noun))
            return noun;
    }
    return std::nullopt;
}

std::vector<const std::string*> Nounbox::enough_candidates(const nlohmann::json& letter,
                                                           const nlohmann::json& min_letter_count,
                                                           std::uint64_t wanted) const
{
    std::vector<const std::string*> drawable = candidates(letter, min_letter_count);
    if (drawable.size() < wanted) {
        // The string conversion cannot fail here: candidates has already rejected a letter that is
        // neither null nor a string.
        const std::string letter_note
            = letter.is_null() ? "" : fmt::format(R"( for letter "{}")", letter.get<std::string>());
        throw std::invalid_argument(
            fmt::format(R"(Param "count" must be less than {0}. (There are only {0} words{1}))",
                        drawable.size(), letter_note));
    }
    return drawable;
}

// One step of a Fisher-Yates shuffle: the places before `place` are drawn already, and every
// remaining candidate is equally likely to come next.
const std::string& Nounbox::draw_next(std::vector<const std::string*>& drawable, std::size_t place)
{
    // The upper bound is inclusive. With 5 candidates and place 2 it picks from 2 to 4, and the
    // swap moves the pick to place 2, out of reach of later steps. Needs place < drawable.size(),
    // or the subtraction and range break down.
    std::uniform_int_distribution<std::size_t> pick(place, drawable.size() - 1);
    std::swap(drawable[place], drawable[pick(*random)]);
    return *drawable[place];
}

std::vector<const std::string*> Nounbox::candidates(const nlohmann::json& letter,
                                                    const nlohmann::json& min_letter_count) const
{
    check_int("min_letter_count", min_letter_count);
    const auto min_length = min_letter_count.get<std::uint64_t>();

    // Pointers spare copying the strings; they stay valid while this Nounbox holds its list, which
    // is const.
    std::vector<const std::string*> found;
    const auto add_long_enough = [&](const std::vector<std::string>& filed) {
        for (const std::string& noun : filed) {
            if (character_count(noun) >= min_length)
                found.push_back(&noun);
        }
    };

    // Without a letter the nouns under every key count, including keys outside available_letters.
    if (letter.is_null()) {
        for (const auto& [key, filed] : *nouns)
            add_long_enough(filed);
        return found;
    }
    if (!letter.is_string())
        throw std::invalid_argument(R"(Param "letter" must be string.)");
    const auto& name = letter.get_ref<const std::string&>();
    // Exactly one accepted letter: a substring test would let "" or "qw" through.
    if (name.size() != 1 || available_letters.find(name) == std::string_view::npos)
        throw std::invalid_argument(
            fmt::format(R"(Param "letter" must be in {}.)", available_letters));
    // An accepted letter with no entry in the list gives no candidates rather than an error here.
    if (const auto filed = nouns->find(name); filed != nouns->end())
        add_long_enough(filed->second);
    return found;
}

void Nounbox::check_int(std::string_view name, const nlohmann::json& value)
{
    if (!value.is_number_integer())
        throw std::invalid_argument(fmt::format(R"(Param "{}" must be int.)", name));
    // JSON integers may be stored signed or unsigned. Each is read in its own type, since an
    // unsigned value above the int64 range could look negative if read as signed.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() < 1 : value.get<std::int64_t>() < 1)
        throw std::invalid_argument(fmt::format(R"(Param "{}" must be greater than 0.)", name));
}
