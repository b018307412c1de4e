#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class ImportDialog;
class PageStack;
class QAction;
class QMenu;
class QMenuBar;
class PageServices;
class QWidget;
class User;

// The window's "Vocabulary" menu: "Import a word list…" (Ctrl+I) opens the import dialog for the
// learner in use, "Export my vocabulary…" (Ctrl+Shift+E) writes that learner's vocabulary to a
// text file in the order the vocabulary table shows. Both are enabled while a page of a learner is
// on top, and disabled on the welcome and registration pages.
class VocabularyMenu : public QObject
{
    Q_OBJECT

public:
    // Placed in the bar before its first menu; the dialog opens over `window`.
    VocabularyMenu(QWidget& window, PageServices& services, QMenuBar& bar);

    void update_state();
    void import_word_list();
    void export_vocabulary();

private:
    // The pages show the words; one question offers to practise only the vocabulary.
    void after_import(const std::shared_ptr<User>& learner, const std::vector<std::string>& words);

    QWidget& window;
    PageServices& services;
    PageStack& pages;
    QMenu* menu;
    QAction* import_action;
    QAction* export_action;
    QPointer<ImportDialog> dialog;
};
