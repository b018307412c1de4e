// Saves one learner over and over until it is killed, telling its parent on standard output
// which save has completed. Each save adds a vocabulary word and rewrites the counters of the
// latest ones, so a save that landed halfway would show in the file.
//
// With "closing" as second argument it makes three large saves instead (each adds 1500 words,
// so the file grows), says "closing", closes the file, which writes the write-ahead log back into
// it, says "closed" and ends.
//
// With "opening" it only opens the file, which brings a file of an older schema up to date,
// reads every learner's stores, says "opened" and ends.
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/user.h"
#include "platform/locations.h"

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
    if (argc != 2 && argc != 3)
        return 2;
    const std::string mode = argc == 3 ? argv[2] : "";
    const bool closing = mode == "closing";
    // Standard output carries the save numbers only.
    spdlog::set_level(spdlog::level::off);
    locations::set_resource_base(argv[1]);
    const auto save_file = std::make_shared<SaveFile>(get_savefile_path());
    std::optional<SaveData> data = load_save(*save_file);
    if (mode == "opening") {
        for (const std::shared_ptr<User>& learner : data->users)
            *learner->dictionaries;
        tell("opened");
        return 0;
    }
    std::shared_ptr<User> user = data ? data->find_user("Crash") : nullptr;
    if (!user)
        user = std::make_shared<User>(save_file, "Crash", false, "fox.png");
    tell("ready");
    for (int round = 0; !closing || round < 3; ++round) {
        const int save = user->attempts_correct + 1;
        Dictionaries& stores = *user->dictionaries;
        const int words = closing ? 1500 : 1;
        const int first = static_cast<int>(stores.vocabulary.size()) + 1;
        for (int word = first; word < first + words; ++word)
            stores.add_word_to_vocab_manually("Word" + std::to_string(word), {});
        for (int back = 0; back < 50 && first - back >= 1; ++back)
            stores.vocabulary.find("Word" + std::to_string(first - back))->set_times_to_spell(save);
        user->increment_attempts_correct();
        tell(std::to_string(save));
    }
    tell("closing");
    save_file->close();
    tell("closed");
    return 0;
}
