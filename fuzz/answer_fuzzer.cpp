// Any bytes as a typed answer and as the word it is judged against (a word added by hand is
// typed too), in each judging mode; the judged learner is saved as after every real answer.
#include "core/constants.h"
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/session.h"
#include "core/spell_checker.h"
#include "core/title_case.h"
#include "core/user.h"
#include "platform/locations.h"
#include "scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <spdlog/spdlog.h>

namespace {
const ScratchFolder home;
std::optional<SpellChecker> checker;
} // namespace

// One learner with empty word lists, saved in the scratch folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string_view empty_list = R"({"version": 1, "data": {}})";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(empty_list.data());
    home.write("assets/high_priority_words", bytes, empty_list.size());
    home.write("assets/low_priority_words", bytes, empty_list.size());
    locations::set_resource_base(home.path());
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    spdlog::set_level(spdlog::level::off);
    checker.emplace(std::make_shared<User>(std::make_shared<SaveFile>(get_savefile_path()),
                                           "Learner", false, "fox.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SpellChecker& judge = *checker;
    FuzzedDataProvider input(data, size);
    judge.user->strict_spelling = input.ConsumeBool();
    const int mark = input.ConsumeIntegralInRange(0, 2);
    const bool has_american = input.ConsumeBool();
    const std::string word = to_title_case(input.ConsumeRandomLengthString());
    const std::string american = to_title_case(input.ConsumeRandomLengthString());
    const std::string answer = input.ConsumeRemainingBytesAsString();

    // Stored words are in title case already; the same text typed again must stay the same.
    if (to_title_case(word) != word) {
        std::fprintf(stderr, "Title case is not stable for \"%s\"\n", word.c_str());
        std::abort();
    }

    auto entry = std::make_shared<WordEntry>();
    if (has_american)
        entry->set_ame(american);
    if (mark > 0)
        entry->set_spelling(std::string(mark == 1 ? constants::BrE : constants::AmE));
    Session session;
    judge.spell_check({word, entry}, answer, session);

    // Every input starts from a learner who has not practised.
    Dictionaries& stores = *judge.user->dictionaries;
    stores.vocabulary = WordStore();
    stores.learned_words = WordStore();
    return 0;
}
