/*
 * Keeps the Vocabulary menu in step with the page on top and runs its two actions. Each change of
 * the top page leads to `update_state()`, which enables the menu when `learner_on_top()` finds a
 * learner. Import opens a dialog that stays open while the program goes on and reports the stored
 * words to `after_import()`; export runs from the empty check through the file choice to the write
 * in one call. Both actions look up the learner again when they start.
 */
#include "gui/vocabulary_menu.h"

#include "core/session.h"
#include "core/user.h"
#include "core/vocabulary_file_error.h"
#include "core/word_list_file.h"
#include "gui/blocks/vocabulary/import_dialog.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/views/learner_pages.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString EXPORT_TITLE = "Export my vocabulary";

// Gives the count with its noun: 1 becomes "1 word", while 0 becomes "0 words" and 12 "12 words".
QString words_text(std::size_t count)
{
    return QString("%1 word%2").arg(count).arg(count == 1 ? "" : "s");
}

} // namespace

VocabularyMenu::VocabularyMenu(QWidget& window, PageServices& services, QMenuBar& bar)
    : QObject(&window)
    , window(window)
    , services(services)
    , pages(services.pages())
{
    menu = new QMenu("&Vocabulary", &bar);
    menu->setObjectName("vocabulary_menu");
    menu->setTearOffEnabled(false);
    // `value(0)` gives null when the bar has no menus yet, and `insertMenu()` then appends instead
    // of inserting.
    bar.insertMenu(bar.actions().value(0), menu);
    import_action
        = menu->addAction("&Import a word list…", this, guarded([this] { import_word_list(); }));
    import_action->setObjectName("import_word_list");
    import_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    export_action
        = menu->addAction("&Export my vocabulary…", this, guarded([this] { export_vocabulary(); }));
    export_action->setObjectName("export_vocabulary");
    export_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // Queued: a page comes to the top while its constructor runs, before it is a page of a
    // learner.
    connect(&pages, &PageStack::top_changed, this, guarded([this] { update_state(); }),
            Qt::QueuedConnection);
    // Sets the state for the page already on top, for which no signal will come.
    update_state();
}

void VocabularyMenu::update_state()
{
    const bool learner = learner_on_top(pages, services.learner_state()) != nullptr;
    menu->setEnabled(learner);
    import_action->setEnabled(learner);
    export_action->setEnabled(learner);
}

void VocabularyMenu::import_word_list()
{
    const std::shared_ptr<User> learner = learner_on_top(pages, services.learner_state());
    // Checked although the action is disabled without a learner: `update_state()` runs queued, so
    // the action can lag behind the top page, and this method is public.
    if (!learner)
        return;
    // One dialog at a time: a second request brings the open one forward. The QPointer turns null
    // once the dialog is destroyed, and the next request builds a new one.
    if (dialog) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    // The callback holds its own `shared_ptr`, so the learner the dialog was opened for stays
    // alive as long as the callback does, even after a change of learner.
    dialog = new ImportDialog(
        &window, services, learner,
        [this, learner](const std::vector<std::string>& words) { after_import(learner, words); });
    dialog->show();
}

void VocabularyMenu::after_import(const std::shared_ptr<User>& learner,
                                  const std::vector<std::string>& words)
{
    LearnerState& learners = services.learner_state();
    // The dialog stays open across a change of learner; the words went to the one it was for.
    if (learner != learners.user())
        return;
    // Every word stored counts as a new word of the run, as a word added by hand does.
    learners.session()->new_words += static_cast<int>(words.size());
    learners.stores_changed(true, true);
    const QString added = words_text(words.size()) + " added to your vocabulary.";
    // With practice already limited to the vocabulary there is nothing to ask, so the learner is
    // just told the count.
    if (learner->only_from_vocabulary) {
        services.dialogs().inform("Import a word list", added);
        return;
    }
    if (services.dialogs().ask_yes_no("Import a word list",
                                      added + "\n\nPractise only these words now?"))
        learners.set_only_from_vocabulary(true);
}

void VocabularyMenu::export_vocabulary()
{
    const std::shared_ptr<User> learner = learner_on_top(pages, services.learner_state());
    if (!learner)
        return;
    // A reference into the learner's data; `learner` is held to the end of the method, so the
    // `User` outlives the dialogs shown below.
    const WordStore& vocabulary = learner->dictionaries->vocabulary;
    if (vocabulary.empty()) {
        services.dialogs().inform(EXPORT_TITLE,
                                  "Your vocabulary is empty: there is nothing to "
                                  "export yet.");
        return;
    }
    const std::optional<QString> chosen = services.dialogs().choose_file_to_save(
        EXPORT_TITLE, QDir::home().filePath("My vocabulary.txt"), "Text files (*.txt)");
    // No file was chosen, so the export ends without a message.
    if (!chosen)
        return;
    // The message of success stands after the handler, which returns, so it appears only when the
    // write did not throw.
    try {
        word_list_file::write(
            chosen->toStdString(),
            word_list_file::vocabulary_text(vocabulary, table_order_on_top(pages)));
    } catch (const VocabularyFileError& error) {
        services.dialogs().show_error("Your vocabulary could not be exported.\n\n"
                                      + QString::fromStdString(error.what()));
        return;
    }
    services.dialogs().inform(EXPORT_TITLE,
                              words_text(vocabulary.size()) + " written to " + *chosen + ".");
}
