#pragma once

#include <QUrl>
#include <filesystem>

class Dialogs;
class QObject;

// The update check lives in a module of its own with the network libraries it needs, loaded the
// first time the learner asks for a check, so a start of the program maps none of them.
namespace update_check_module {

// Beside the executable in a build tree, else in ../lib/quillby from the executable's folder (an
// installed tree).
std::filesystem::path file(const std::filesystem::path& executable_folder);
std::filesystem::path file();

// Loads the module (it stays loaded) and starts a check of `page` in it, owned by `owner`. When
// the module cannot be loaded the learner is told in one box, and the log names the file and
// the loader's reason.
void start_check(Dialogs& dialogs, QObject* owner, const QUrl& page,
                 const std::filesystem::path& module = file());

} // namespace update_check_module
