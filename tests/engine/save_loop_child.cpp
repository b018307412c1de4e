// Saves one learner over and over until it is killed, telling its parent on standard output
// which save has completed. Each save adds a vocabulary word and rewrites the counters of the
// latest ones, so a save that landed halfway would show in the file.
#include "core/user.h"
#include "util/load_save.h"
#include "util/locations.h"

#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>

namespace {
void tell(const std::string& line)
{
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0)
        _exit(2);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // Standard output carries the save numbers only.
    spdlog::set_level(spdlog::level::off);
    locations::set_resource_base(argv[1]);
    std::optional<SaveData> data = load_save();
    std::shared_ptr<User> user = data ? data->find_user("Crash") : nullptr;
    if (!user)
        user = std::make_shared<User>("Crash", false, "fox.png");
    tell("ready");
    for (;;) {
        const int save = user->attempts_correct + 1;
        Dictionaries& stores = *user->dictionaries;
        stores.add_word_to_vocab_manually("Word" + std::to_string(save), {});
        for (int back = 0; back < 50 && save - back >= 1; ++back)
            stores.vocabulary.find("Word" + std::to_string(save - back))->set_times_to_spell(save);
        user->increment_attempts_correct();
        tell(std::to_string(save));
    }
}
