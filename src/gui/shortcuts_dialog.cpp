/*
 * Shows the program's keyboard shortcuts as a read-only table in a modal dialog with a Close
 * button. The rows come from one fixed list, which shortcuts() hands out and the constructor
 * copies into table cells, turning the key names into the system's own style on the way. The
 * dialog's size is worked out last, from the filled table, so the font and the texts have to be in
 * place before the columns are measured.
 */
#include "gui/shortcuts_dialog.h"

#include "gui/elements/button.h"
#include "gui/elements/fonts.h"
#include "platform/locations.h"

#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Ctrl as the system writes it (Command on macOS).
QString native_keys(const char* keys)
{
    const QString written = QString::fromUtf8(keys);
    // Only a text that starts with "Ctrl+" is one plain key combination: "Ctrl+Shift+E" is
    // converted. Texts such as "Tab, Shift+Tab" or "Shift+Space, Shift+click" are lists or name a
    // mouse click, which QKeySequence would not read as meant, so they stay as written. A new row
    // that starts with "Ctrl+" must therefore hold a single combination.
    if (!written.startsWith("Ctrl+"))
        return written;
    return QKeySequence(written, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

} // namespace

const std::vector<ShortcutsDialog::Shortcut>& ShortcutsDialog::shortcuts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The table shows the rows in this order, which keeps those of one place together.
    static const std::vector<Shortcut> rows {
        {"Everywhere", "Tab, Shift+Tab", "Move to the next or the previous control"},
        {"Everywhere", "F10, Alt+V, Alt+H",
         "Open the menus (F10 the first); arrows move in them, Escape leaves them"},
        {"Everywhere", "Ctrl+I", "Import a word list (Vocabulary menu)"},
        {"Everywhere", "Ctrl+Shift+E", "Export my vocabulary (Vocabulary menu)"},
        {"Everywhere", "Enter", "Press the button that has the focus"},
        {"Everywhere", "Space",
         "Press the button, or turn the switch or tick box, that has the focus"},
        {"Practice page", "Enter", "Check the answer typed in the answer field"},
        {"Practice page", "Ctrl+R", "Play the word again (in the answer field)"},
        {"Practice page", "Ctrl+Shift+R", "Play the word again slowly (in the answer field)"},
        {"Practice page", "Shift+Space, Shift+click", "Play the word slowly (on the play button)"},
        {"Practice page", "Ctrl+E", "Say the word in a sentence (in the answer field)"},
        {"Practice page", "Left, Right, Page Up, Page Down", "Change the volume (on the slider)"},
        {"Vocabulary page", "Typing", "Search the vocabulary (in the search field)"},
        {"Vocabulary page", "Up, Down", "Choose how the table is sorted (in the sort list)"},
        {"Vocabulary page", "Space", "Select or deselect a word (on its tick box)"},
        {"Vocabulary page", "Enter", "Add the word typed in the add-word field"},
        {"Import a word list", "Alt+O, Alt+C, Alt+S, Alt+A",
         "Open a file, go to the choice for the selected word, stop looking for suggestions, "
         "add the words"},
        {"Dialogs", "Enter",
         "Press the highlighted button; in \"Add new word\", add both spellings"},
        {"Dialogs", "Escape", "Close the dialog; to a question, answer No or Cancel"},
    };
    return rows;
}

ShortcutsDialog::ShortcutsDialog(QWidget* owner)
    : QDialog(owner)
{
    setObjectName("shortcuts_dialog");
    setWindowTitle("Keyboard shortcuts");
    setAccessibleName("Keyboard shortcuts");
    // Closing deletes the dialog, so it must be created with new, and a plain pointer to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif

    const auto& rows = shortcuts();
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, this);
    table->setObjectName("shortcuts_table");
    table->setAccessibleName("Keyboard shortcuts");
    table->setHorizontalHeaderLabels({"Where", "Keys", "What they do"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With each text on one line, the height of row 0 can stand for every row in the size below.
    table->setWordWrap(false);
    table->setFont(default_font());
    for (int row = 0; row < table->rowCount(); ++row) {
        const Shortcut& shortcut = rows[static_cast<std::size_t>(row)];
        const QString cells[] = {QString::fromUtf8(shortcut.where), native_keys(shortcut.keys),
                                 QString::fromUtf8(shortcut.effect)};
        for (int column = 0; column < 3; ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            // Setting the flags replaces the default ones, which would include editing.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The table takes ownership of the cell.
            table->setItem(row, column, cell);
        }
    }
    // Measures the texts in the font set above, so it has to follow both the font and the filling.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setCurrentCell(0, 0);

    auto* close_btn = new Button(
        this, "Close", [this] { close(); }, {}, 80);
    close_btn->setObjectName("close_shortcuts_btn");
    close_btn->setAccessibleName("Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(close_btn, 0, Qt::AlignRight);
    int width = table->verticalHeader()->width() + 4;
    for (int column = 0; column < 3; ++column)
        width += table->columnWidth(column);
    // The height grows with the list: a header of 25 pixels and 19 rows of 30 give 25 + 570 + 90 =
    // 685.
    resize(width + 40,
           table->horizontalHeader()->height() + table->rowHeight(0) * table->rowCount() + 90);
    // The arrow keys then move through the rows at once, starting from the current cell set above.
    table->setFocus(Qt::OtherFocusReason);
}
