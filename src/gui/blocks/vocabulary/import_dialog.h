#pragma once

#include "core/import_review.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Button;
class CTAButton;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;
class PageServices;
class SpellingSuggester;
class User;

// "Import a word list": the learner pastes words or opens a text file, reviews one row per word as
// it would be stored, with its state, chooses what becomes of each word the dictionaries do not
// know, and adds every ready and kept word in one save. Modal for the whole program, used from
// the keyboard alone. Suggestions for unknown words are looked for on worker threads and fill in
// as they come, under a progress bar with Stop; the dialog never waits for them.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    // After a typed edit of the text, the review waits this long for the next one; a paste is
    // reviewed at once.
    static constexpr int REVIEW_DELAY_MS = 150;
    enum Column { WordColumn, StateColumn, AddedAsColumn };

    // `added` runs with the words stored, after the save and before the dialog closes.
    using Added = std::function<void(const std::vector<std::string>& words)>;

    ImportDialog(QWidget* owner, PageServices& controller, std::shared_ptr<User> learner,
                 Added added);
    ~ImportDialog() override;

private:
    // Rows still waiting for a suggestion.
    int suggestions_waiting() const;
    // Reviews the text area's words now; a list over the limits is refused with one box.
    void review_text();
    // Asks for a file and puts its words in the text area; a file that cannot be read or is
    // refused is told in a box, and the text stays as it was.
    void open_file();
    // The choice for the selected row, as the choice box offers it.
    void choose(ImportReview::Choice chosen);
    // No more suggestions: the rows still waiting keep their words as typed.
    void stop_suggestions();
    void add_words();
    void on_text_edited();
    void show_rows();
    void show_row(int row);
    void update_summary();
    void update_choice_box();
    void look_for_suggestions();
    void take_suggestion(unsigned generation, std::size_t row,
                         const std::optional<std::string>& suggestion);
    void refuse(const QString& reason);

    PageServices& controller;
    std::shared_ptr<User> learner;

    QPlainTextEdit* text_area;
    QLabel* summary;
    QTableWidget* table;
    QLabel* choice_caption;
    QComboBox* choice;
    QProgressBar* progress;
    Button* open_file_btn;
    Button* stop_btn;
    Button* cancel_btn;
    CTAButton* add_btn;

    Added added;
    std::optional<ImportReview> review;
    // Every edit raises `edits`; a review remembers the edit it saw, so a delayed review of an
    // edit already reviewed does nothing.
    unsigned edits = 0;
    unsigned reviewed_edits = 0;
    // Characters the last change of the text put in.
    int last_insert = 0;
    // Raised by every review: suggestions for an earlier one are dropped.
    unsigned generation = 0;
    // The refusal last told, so a paste over the limits is told once, not at every key.
    QString told_refusal;
    // Last: destroyed first, so no worker answers a dialog that is going.
    std::unique_ptr<SpellingSuggester> suggester;
};
