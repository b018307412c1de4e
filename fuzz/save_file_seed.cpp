// Writes the save-file target's seed: a real save file of two learners who have practised, with
// a strict-spelling mark, a word added by hand and a learned word, over the test word lists.
// Usage: save_file_seed WORD_LISTS_FOLDER OUTPUT_FILE
#include "core/load_save.h"
#include "core/save_file.h"
#include "core/session.h"
#include "core/spell_checker.h"
#include "core/user.h"
#include "platform/locations.h"
#include "scratch_folder.h"

#include <cstdio>
#include <filesystem>
#include <spdlog/spdlog.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: save_file_seed WORD_LISTS_FOLDER OUTPUT_FILE\n", stderr);
        return 2;
    }
    const ScratchFolder home;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    locations::set_resource_base(argv[1]);
    spdlog::set_level(spdlog::level::off);

    Session session;
    const auto save_file = std::make_shared<SaveFile>(get_savefile_path());
    SpellChecker ann(std::make_shared<User>(save_file, "Ann", true, "fox.png"));
    WordRecord colour = ann.user->dictionaries->high_priority_words.data.record("Colour");
    colour.entry->set_spelling("AmE");
    ann.spell_check(colour, "color", session);
    ann.spell_check(ann.user->dictionaries->high_priority_words.data.record("Apple"), "apple",
                    session);
    ann.user->dictionaries->add_word_to_vocab_manually("Quokka", "Quokka");
    ann.user->save_progress();

    SpellChecker bob(std::make_shared<User>(save_file, "Bob", false, "owl.png"));
    const WordRecord zebra = bob.user->dictionaries->high_priority_words.data.record("Zebra");
    bob.spell_check(zebra, "zebra", session);
    for (int times = 0; times < 3; ++times)
        bob.spell_check(zebra, "Zebra", session);
    bob.spell_check(bob.user->dictionaries->low_priority_words.data.record("Kettle"), "ketle",
                    session);
    save_file->close();

    std::filesystem::copy_file(get_savefile_path(), argv[2],
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
