/*
 * Turns pasted, typed or loaded text into a reviewed list of words and adds the accepted ones to
 * the learner. An edit leads to review_text, which builds a fresh ImportReview, fills the table
 * from it and asks the suggester about the unknown words; the answers come back through
 * take_suggestion on the dialog's own thread. The review holds the state, and the table, summary,
 * choice box and Add button are redrawn from it, with table row n standing for review row n. The
 * counter `generation` ties each answer to the review that asked for it, so it has to rise
 * whenever pending answers stop being wanted.
 */
#include "gui/blocks/vocabulary/import_dialog.h"

#include "core/check_spelling.h"
#include "core/spelling_dictionary_error.h"
#include "core/spelling_suggester.h"
#include "core/user.h"
#include "core/visible_text.h"
#include "core/vocabulary_file_error.h"
#include "core/word_list_file.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "platform/locations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextDocument>
#include <chrono>

namespace {

using Choice = ImportReview::Choice;
using State = ImportReview::State;

// How much of a refused line the table shows: the rest is cut, control characters written out.
constexpr std::size_t SHOWN_LENGTH = 60;

QString text_of(const std::string& text)
{
    return QString::fromStdString(text);
}

// Plain text keeps Qt from reading the shown text as rich text, so a "<" in it appears as typed.
QLabel* plain_label(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The states other than NotInDictionary have one fixed wording each; that one leaves the switch,
// because its text also depends on how far the search for a suggestion has come.
QString state_text(const ImportReview::Row& row)
{
    switch (row.state) {
    case State::Ready:
        return "Ready";
    case State::InVocabulary:
        return "Already in your vocabulary";
    case State::Repeated:
        return "Twice in this list";
    case State::Refused:
        return "Refused: " + text_of(row.listed.refusal);
    case State::NotInDictionary:
        break;
    }
    // Tested before the suggestion: a row still waiting has none yet and would otherwise read "no
    // suggestion" too early.
    if (row.awaiting_suggestion)
        return "Not in the dictionary; looking for a suggestion…";
    if (row.suggestion)
        return "Not in the dictionary; suggestion: " + text_of(*row.suggestion);
    return "Not in the dictionary; no suggestion";
}

// Mirrors the row's state and choice in the "Added as" column. A ready word shows its stored form,
// an unknown word follows the learner's choice, and the remaining states are not added whatever
// their choice says.
QString added_as_text(const ImportReview::Row& row)
{
    if (row.state == State::Ready)
        return text_of(row.stored_form());
    if (row.state != State::NotInDictionary || row.choice == Choice::LeaveOut)
        return "Not added";
    // Reads the suggestion without a test, so TakeSuggestion must not be set on a row that has
    // none; ImportDialog::choose turns such a choice down.
    if (row.choice == Choice::TakeSuggestion)
        return text_of(*row.suggestion) + " (suggestion)";
    return text_of(row.stored_form()) + " (as typed)";
}

} // namespace

ImportDialog::ImportDialog(QWidget* owner, PageServices& controller, std::shared_ptr<User> learner,
                           Added added)
    : QDialog(owner, Qt::Dialog)
    , controller(controller)
    , learner(std::move(learner))
    , added(std::move(added))
    , suggester(std::make_unique<SpellingSuggester>())
{
    setObjectName("import_dialog");
    setWindowTitle("Import a word list");
    // The dialog deletes itself once closed, so whoever opens it must not keep a plain pointer to
    // it past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(640, 560);
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif
    // The first review should not wait for the dictionaries to load.
    preload_spelling_dictionaries();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    auto* hint = plain_label(
        this,
        "Paste your words here, or open a text file: one word a line, or words separated "
        "by commas, semicolons or tabs. Write \"colour / color\" for a word with its "
        "American spelling.");
    grid->addWidget(hint, 0, 0, 1, 3);

    text_area = new QPlainTextEdit(this);
    text_area->setObjectName("import_text");
    text_area->setAccessibleName("Words to import");
    text_area->setPlaceholderText("apple\nreceive\ncolour / color");
    // Tab moves to the next control instead of typing a tab, which keeps the dialog usable from
    // the keyboard. Tabs that separate words can still come in with a paste or a file.
    text_area->setTabChangesFocus(true);
    text_area->setFixedHeight(110);
    hint->setBuddy(text_area);
    // The document reports contentsChange before the editor emits textChanged, so on_text_edited
    // already finds the size of the current change here. A typed letter gives 1 and waits; a
    // pasted "apple" gives 5 and is reviewed at once.
    connect(text_area->document(), &QTextDocument::contentsChange, this,
            [this](int, int, int added) { last_insert = added; });
    connect(text_area, &QPlainTextEdit::textChanged, this, guarded([this] { on_text_edited(); }));
    grid->addWidget(text_area, 1, 0, 1, 3);

    open_file_btn = new Button(
        this, "&Open file…", [this] { open_file(); }, {}, 120, 30);
    open_file_btn->setObjectName("import_open_file");
    open_file_btn->setAccessibleName("Open file");
    summary = plain_label(this, "No words yet.");
    summary->setObjectName("import_summary");
    grid->addWidget(open_file_btn, 2, 0, Qt::AlignLeft);
    grid->addWidget(summary, 2, 1, 1, 2);

    // Three columns, in the order of the Column enum; the header labels and the texts built in
    // show_row follow the same order.
    table = new QTableWidget(0, 3, this);
    table->setObjectName("import_table");
    table->setAccessibleName("Words reviewed");
    table->setHorizontalHeaderLabels({"Word", "State", "Added as"});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Tab leave the table rather than step from cell to cell; the arrow keys still move
    // between rows.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(WordColumn, QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(StateColumn, QHeaderView::Stretch);
    table->setColumnWidth(WordColumn, 150);
    table->setColumnWidth(AddedAsColumn, 150);
    // Comes for the keyboard as well as the mouse, so the choice box follows the current row
    // however it was reached.
    connect(table, &QTableWidget::currentCellChanged, this,
            guarded([this] { update_choice_box(); }));
    grid->addWidget(table, 3, 0, 1, 3);
    grid->setRowStretch(3, 1);

    choice_caption = plain_label(this, "&Choice for the selected word:");
    choice_caption->setObjectName("import_choice_caption");
    choice_caption->setWordWrap(false);
    choice = new QComboBox(this);
    choice->setObjectName("import_choice");
    choice->setAccessibleName("Choice for the selected word");
    // The position of an item is cast to Choice and back, here and in update_choice_box, so these
    // texts must stay in the order of that enum's values.
    choice->addItems({"Keep as typed", "Take the suggestion", "Leave out"});
    // Wide enough for "Take the suggestion" and most suggested words.
    choice->setMinimumWidth(300);
    // A buddy makes the "&C" of the caption a shortcut to the box; Qt offers this for plain-text
    // labels, which plain_label provides.
    choice_caption->setBuddy(choice);
    // `activated` comes from the user's own pick and not from setCurrentIndex, so
    // update_choice_box can set the box without calling choose again.
    connect(choice, &QComboBox::activated, this,
            guarded([this](int index) { choose(static_cast<Choice>(index)); }));
    grid->addWidget(choice_caption, 4, 0);
    grid->addWidget(choice, 4, 1, Qt::AlignLeft);

    progress = new QProgressBar(this);
    progress->setObjectName("import_progress");
    progress->setAccessibleName("Looking for suggestions");
    progress->setFormat("Suggestions: %v of %m");
    stop_btn = new Button(
        this, "&Stop", [this] { stop_suggestions(); }, {}, 80, 30);
    stop_btn->setObjectName("import_stop");
    stop_btn->setAccessibleName("Stop looking for suggestions");
    auto* progress_row = new QHBoxLayout;
    progress_row->addWidget(progress, 1);
    progress_row->addWidget(stop_btn);
    grid->addLayout(progress_row, 5, 0, 1, 3);

    cancel_btn = new Button(
        this, "Cancel", [this] { reject(); }, {}, 100, 35);
    cancel_btn->setObjectName("import_cancel");
    add_btn = new CTAButton(
        this, "&Add 0 words", 160, 35, [this] { add_words(); }, CTAButton::State::Disabled);
    add_btn->setObjectName("import_add");
    add_btn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(add_btn);
    grid->addLayout(buttons, 6, 0, 1, 3);

    // Run once without a review to reach the empty state: no rows, no progress bar, choice box and
    // Add disabled.
    show_rows();
    text_area->setFocus(Qt::OtherFocusReason);
}

ImportDialog::~ImportDialog()
{
    // Workers still running answer into queued calls that go with this object.
    suggester.reset();
}

// Each edit takes a number, and the delayed review carries the number it was scheduled for. With
// keys struck as edits 7 and 8, the call for 7 finds `edits` at 8 and does nothing, while the call
// for 8 does the review, so a burst of typing costs one review.
void ImportDialog::on_text_edited()
{
    const unsigned edit = ++edits;
    // A paste is reviewed at once; typing waits for a pause.
    if (last_insert > 1) {
        review_text();
        return;
    }
    controller.scheduler().after(std::chrono::milliseconds(REVIEW_DELAY_MS), this, [this, edit] {
        // The second test covers an edit that open_file has already reviewed directly while this
        // call was still waiting.
        if (edit == edits && reviewed_edits != edits)
            review_text();
    });
}

// Replaces the whole review; choices made in the earlier one are not carried over. A list that
// cannot be reviewed ends in refuse, and the same two calls at the end then show an empty table
// and ask for nothing.
void ImportDialog::review_text()
{
    reviewed_edits = edits;
    // Raised as well as cancelling, because an answer may already sit in the event queue, where
    // cancel does not reach it; take_suggestion drops it by its old number.
    ++generation;
    suggester->cancel();
    const std::string text = text_area->toPlainText().toStdString();
    try {
        review.emplace(text, learner->dictionaries->vocabulary, is_known_spelling);
        // A list that passes ends the silence about the last refusal, so the same mistake made
        // again later is told again.
        told_refusal.clear();
    } catch (const VocabularyFileError& error) {
        refuse(text_of(error.what()));
    } catch (const SpellingDictionaryError& error) {
        refuse("The words could not be checked for spelling.\n\n" + text_of(error.what()));
    }
    show_rows();
    look_for_suggestions();
}

// Drops the review, so nothing of a refused list can be added, then tells the reason unless it is
// the one told last. Typing on in a list that stays refused for the same reason therefore opens no
// further boxes.
void ImportDialog::refuse(const QString& reason)
{
    review.reset();
    if (reason == told_refusal)
        return;
    told_refusal = reason;
    controller.dialogs().show_error("This word list cannot be imported; nothing was added.\n\n"
                                    + reason);
}

// Reads the file completely before touching the text area, so a failed read returns with text and
// review unchanged. Cancelling the file choice returns just as quietly.
void ImportDialog::open_file()
{
    const std::optional<QString> chosen = controller.dialogs().choose_file_to_open(
        "Import a word list", "Text files (*.txt);;All files (*)");
    if (!chosen)
        return;
    std::string text;
    try {
        text = word_list_file::read(chosen->toStdString());
    } catch (const VocabularyFileError& error) {
        controller.dialogs().show_error("This word list cannot be imported; nothing was added.\n\n"
                                        + text_of(error.what()));
        return;
    }
    // A list refused before is told again: it comes from a file this time.
    told_refusal.clear();
    // Setting the text runs on_text_edited before this call returns, and with more than one
    // character that already reviews the list. The test below catches what is left waiting, such
    // as a file of a single character.
    text_area->setPlainText(text_of(text));
    // An empty file is no paste: its review would wait.
    if (reviewed_edits != edits)
        review_text();
    // With the review done, the arrow keys can step through its rows at once.
    table->setFocus(Qt::OtherFocusReason);
}

// Brings the table in line with the review. Rows that remain keep their items, which show_row
// relabels; without a review the row count is 0.
void ImportDialog::show_rows()
{
    table->setRowCount(review ? static_cast<int>(review->rows().size()) : 0);
    for (int row = 0; row < table->rowCount(); ++row)
        show_row(row);
    // A first row is made current only when there is none, so refreshing after Stop does not move
    // the learner's selection.
    if (table->rowCount() > 0 && table->currentRow() < 0)
        table->setCurrentCell(0, WordColumn);
    update_summary();
    update_choice_box();
}

// Needs a review and an index within its rows, since neither is checked here. Refused lines show
// their typed text, shortened by visible_text; the others show the form that would be stored.
void ImportDialog::show_row(int index)
{
    const ImportReview::Row& row = review->rows()[static_cast<std::size_t>(index)];
    const QString word = row.state == State::Refused
        ? text_of(visible_text(row.listed.typed, SHOWN_LENGTH))
        : text_of(row.stored_form());
    const QString texts[] = {word, state_text(row), added_as_text(row)};
    for (int column = WordColumn; column <= AddedAsColumn; ++column) {
        // Items are created on first use and then reused; setItem hands their ownership to the
        // table.
        QTableWidgetItem* item = table->item(index, column);
        if (!item) {
            item = new QTableWidgetItem;
            table->setItem(index, column, item);
        }
        item->setText(texts[column]);
    }
}

// Redraws what depends on the review as a whole: progress, the Add button and the summary line. It
// has to run after anything that changes a row's state, choice or suggestion, or the number on the
// button goes stale.
void ImportDialog::update_summary()
{
    const int waiting = suggestions_waiting();
    progress->setVisible(waiting > 0);
    stop_btn->setVisible(waiting > 0);
    // The maximum was set to the number of rows first waiting, so the difference is the number
    // answered: with 12 asked and 5 waiting the bar stands at 7 and reads "Suggestions: 7 of 12".
    if (waiting > 0)
        progress->setValue(progress->maximum() - waiting);

    // Counts what additions returns, not table rows, and add_words makes the same call before
    // storing, so the button is enabled for the same condition that lets the import go ahead.
    const std::size_t adding
        = review ? review->additions(learner->dictionaries->vocabulary).size() : 0;
    add_btn->setText(QString("&Add %1 word%2").arg(adding).arg(adding == 1 ? "" : "s"));
    // The accessible name leaves out the "&", which only marks the shortcut.
    add_btn->setAccessibleName(QString("Add %1 word%2").arg(adding).arg(adding == 1 ? "" : "s"));
    add_btn->set_state(adding > 0 ? CTAButton::State::Normal : CTAButton::State::Disabled);

    if (!review || review->rows().empty()) {
        summary->setText("No words yet.");
        return;
    }
    // Indexed by the value of State, as is `names` below: both need one slot per enumerator, in
    // the enum's order. Three ready rows and one refused give "4 words: 3 ready, 1 refused."
    int counts[5] = {};
    for (const ImportReview::Row& row : review->rows())
        ++counts[static_cast<int>(row.state)];
    const char* names[] = {"ready", "already in your vocabulary", "twice in this list",
                           "not in the dictionary", "refused"};
    QStringList parts;
    for (int state = 0; state < 5; ++state) {
        if (counts[state] > 0)
            parts << QString("%1 %2").arg(counts[state]).arg(names[state]);
    }
    const std::size_t total = review->rows().size();
    summary->setText(
        QString("%1 word%2: %3.").arg(total).arg(total == 1 ? "" : "s").arg(parts.join(", ")));
}

// Loads the current row's choice into the box. The box is enabled only for a word the dictionaries
// do not know; for other rows, or with none selected, it is greyed and keeps its last text.
void ImportDialog::update_choice_box()
{
    const int row = table->currentRow();
    // Null without a review or a current row. The table's row number indexes the review directly,
    // so the table must not be left with more rows than the review has.
    const ImportReview::Row* selected
        = review && row >= 0 ? &review->rows()[static_cast<std::size_t>(row)] : nullptr;
    const bool has_choice = selected && selected->state == State::NotInDictionary;
    choice->setEnabled(has_choice);
    choice_caption->setEnabled(has_choice);
    if (!has_choice)
        return;
    choice->setCurrentIndex(static_cast<int>(selected->choice));
    // Only a suggestion found can be taken.
    if (auto* items = qobject_cast<QStandardItemModel*>(choice->model()))
        items->item(static_cast<int>(Choice::TakeSuggestion))
            ->setEnabled(selected->suggestion.has_value());
    choice->setItemText(static_cast<int>(Choice::TakeSuggestion),
                        selected->suggestion
                            ? "Take the suggestion " + text_of(*selected->suggestion)
                            : "Take the suggestion (none)");
}

// Stores the pick in the review, then redraws the row and the totals, because leaving a word out
// or keeping it can change how many are added.
void ImportDialog::choose(Choice chosen)
{
    const int row = table->currentRow();
    if (!review || row < 0)
        return;
    const ImportReview::Row& selected = review->rows()[static_cast<std::size_t>(row)];
    // A pick the row cannot have is undone by loading the stored choice into the box again.
    if (selected.state != State::NotInDictionary
        || (chosen == Choice::TakeSuggestion && !selected.suggestion)) {
        update_choice_box();
        return;
    }
    review->choose(static_cast<std::size_t>(row), chosen);
    show_row(row);
    update_summary();
}

int ImportDialog::suggestions_waiting() const
{
    return review ? static_cast<int>(review->awaiting_suggestion().size()) : 0;
}

// Asks for every waiting row at once and returns without waiting. The bar is set to the full count
// before the first request, since update_summary works out progress from that maximum.
void ImportDialog::look_for_suggestions()
{
    if (!review)
        return;
    const std::vector<std::size_t> waiting = review->awaiting_suggestion();
    progress->setRange(0, static_cast<int>(waiting.size()));
    progress->setValue(0);
    update_summary();
    for (const std::size_t row : waiting) {
        // `asked` keeps the generation of this moment; comparing it later shows whether `row`
        // still means the same word.
        suggester->suggest(review->rows()[row].listed.word,
                           [this, row, asked = generation](std::optional<std::string> suggestion) {
                               // The callback may run on a worker thread, where widgets and the
                               // review must not be touched. The queued call moves the answer to
                               // the dialog's thread.
                               QMetaObject::invokeMethod(
                                   this,
                                   guarded([this, row, asked, suggestion = std::move(suggestion)] {
                                       take_suggestion(asked, row, suggestion);
                                   }),
                                   Qt::QueuedConnection);
                           });
    }
}

void ImportDialog::take_suggestion(unsigned asked, std::size_t row,
                                   const std::optional<std::string>& suggestion)
{
    // The order of the tests matters: `row` is a valid index only for the review that asked, so
    // the generation is compared before the rows are read. A row that no longer waits ignores its
    // answer.
    if (asked != generation || !review || !review->rows()[row].awaiting_suggestion)
        return;
    review->set_suggestion(row, suggestion);
    show_row(static_cast<int>(row));
    update_summary();
    // The choice box names the suggestion and enables taking it, so it needs a refresh when the
    // answer is for the row it shows.
    if (static_cast<int>(row) == table->currentRow())
        update_choice_box();
}

// Serves the Stop button and add_words. Raising the generation discards answers already queued,
// and stop_waiting then settles the rows still open, so the bar disappears with the refresh.
void ImportDialog::stop_suggestions()
{
    suggester->cancel();
    ++generation;
    if (review)
        review->stop_waiting();
    show_rows();
}

// Settles the review, stores its words and closes the dialog, in that order. With nothing to add
// it returns and leaves the dialog open.
void ImportDialog::add_words()
{
    if (!review)
        return;
    // Done before the additions are read, so that no late suggestion can change a row between the
    // check and the storing.
    stop_suggestions();
    if (review->additions(learner->dictionaries->vocabulary).empty())
        return;
    // A failed save is told by the window's reporter; the words stay in memory and the next save
    // that succeeds writes them all.
    const std::vector<std::string> words = review->add_to(*learner);
    // The dialog goes with accept; what follows runs over the window.
    const Added after = added;
    accept();
    after(words);
}
