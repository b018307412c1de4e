/*
 * Locates the update-check library, loads it and calls the one function it exports. That function
 * is looked up by its name as text, while its type comes from the declaration in
 * update_check_entry.h, so a rename or a new parameter has to reach both sides together.
 */
#include "gui/update_check_module.h"

#include "gui/dialogs.h"
#include "gui/update_check_entry.h"
#include "platform/platform.h"

#include <QLibrary>
#include <spdlog/spdlog.h>

namespace fs = std::filesystem;

namespace update_check_module {

namespace {

const QString MISSING_PART
    = "Quillby cannot check for updates because a part of it is missing or damaged. Installing "
      "Quillby again should mend this.";

} // namespace

fs::path file(const fs::path& executable_folder)
{
    const fs::path beside = executable_folder / QUILLBY_UPDATE_CHECK_MODULE;
    if (fs::exists(beside))
        return beside;
    // Not tested for existence: a missing file shows up when start_check() tries to load it. From
    // /opt/app/bin the ".." folds away as text, giving a path under /opt/app.
    return (executable_folder / ".." / QUILLBY_MODULE_DIR / QUILLBY_UPDATE_CHECK_MODULE)
        .lexically_normal();
}

fs::path file()
{
    return file(platform::executable_folder());
}

void start_check(Dialogs& dialogs, QObject* owner, const QUrl& page, const fs::path& module)
{
    // Qt keeps a library loaded once by any QLibrary until the program ends, so the checks that
    // are still running keep their code.
    QLibrary library(QString::fromStdString(platform::path_to_utf8(module)));
    if (!library.load()) {
        spdlog::error("Update check failed: cannot load {}: {}", platform::path_to_utf8(module),
                      library.errorString().toStdString());
        dialogs.show_error(MISSING_PART);
        return;
    }
    // The lookup by plain name works because the function is declared extern "C", which keeps its
    // exported name unmangled.
    const auto start = reinterpret_cast<decltype(&quillby_start_update_check)>(
        library.resolve("quillby_start_update_check"));
    if (!start) {
        spdlog::error("Update check failed: {} has no entry: {}", platform::path_to_utf8(module),
                      library.errorString().toStdString());
        dialogs.show_error(MISSING_PART);
        return;
    }
    start(dialogs, owner, page);
}

} // namespace update_check_module
