#pragma once

#include "core/word_record.h"
#include "gui/elements/base_frame.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTAButton;
class EntryField;
class PictureLabel;
class QComboBox;
class QGridLayout;
class QLabel;
class TickBox;
class WordStore;

// The learner's vocabulary as a table, fourteen rows to a page, each row a word with its
// "times to spell" counter. The table is searched as the learner types (each edit refreshes it
// 500 ms later), ordered four ways and paged; ticked rows are deleted after a confirmation, and
// a deleted word becomes a learned word. The block is 300 x 450 whatever it shows: a row without
// a word keeps its height, so the arrows and Delete never move.
class VocabularyBlock : public BaseFrame
{
    Q_OBJECT

public:
    static constexpr int page_size = 14;

    // Shows the vocabulary of the learner in use, and shows it again whenever it changes.
    VocabularyBlock(QWidget* parent, PageServices& controller);

    // The order chosen in the sort menu, as the menu names it.
    std::string chosen_order() const;

    // Counts pages and draws the current page of the shown list, ordered as chosen; with words,
    // they become the search subset. An empty vocabulary shows its message instead.
    void load_vocabulary(std::optional<std::vector<WordRecord>> matched_words = std::nullopt);
    // The refresh from the search field: the whole vocabulary for an empty field, else the words
    // that contain the field's text in any letter case, or the not-found message.
    void display_vocabulary_subset(bool reset_page = true);
    void go_to_previous_page();
    void go_to_next_page();
    void delete_words();
    // The words of the ticked rows, top to bottom.
    std::vector<std::string> ticked_words() const;
    // How many words the search subset holds; none without one.
    std::optional<std::size_t> search_matches() const;

private:
    // The vocabulary words whose lower-case form contains `search_text` (lower case), in
    // vocabulary order.
    std::vector<WordRecord> search_vocabulary(const QString& search_text) const;
    // The sort menu's handler: the rows take the new order in place, on the same page.
    void on_sorting_change();
    void sort_alphabetically(bool reverse = false);
    // Equal counters keep their vocabulary order in both directions.
    void sort_by_times_to_spell(bool reverse = false);
    void display_vocabulary();
    void update_prev_next_buttons();
    void update_delete_button_state();
    void update_select_all_checkbox();
    void display_master_checkbox();
    void toggle_select_all();
    // Rows, ticks and messages go; the controls around them stay.
    void clear_data_frame();
    // Every row without a word.
    void create_empty_rows();
    void show_empty_vocab_message();
    void show_word_not_found(const QString& search_text);
    // Clear follows the field; an empty field (trimmed) drops the search subset.
    void on_entry_change();
    void clear_search_field();
    // "Are you sure?"; true for Yes.
    bool show_delete_conformation(const std::vector<std::string>& words);

    // The words the last search that found any found, in vocabulary order; none without a
    // search.
    std::optional<std::vector<WordRecord>> matched_subset;
    // Counted from 1.
    int current_page = 1;
    // Pages of the shown list; 0 until the first load with words.
    int total_pages = 0;
    // Once an order is chosen: the search subset, or else the whole vocabulary, in that order.
    std::optional<std::vector<WordRecord>> user_vocabulary_copy;

    struct Row
    {
        TickBox* tick;
        QLabel* counter;
    };

    void build_layout();
    void make_rows();
    void on_search_edited();

    QComboBox* sorting;
    WordStore& vocabulary() const;
    std::size_t shown_size() const;
    WordRecord shown_word(std::size_t index) const;
    // A word of the chosen order's source, pointing into it.
    struct SortKey
    {
        std::uint64_t prefix;
        int times_to_spell;
        const std::string* word;
        const std::shared_ptr<WordEntry>* entry;
    };
    // The chosen order's source: the search subset, or else the whole vocabulary.
    std::vector<SortKey> order_source() const;
    void keep_order(const std::vector<SortKey>& keys);
    void apply_chosen_order();
    void show_message(const QString& header, const QFont& font, const QString& text);
    void forget_deleted(const std::vector<std::string>& words);

    QGridLayout* grid;
    std::array<Row, page_size> rows;
    std::vector<WordRecord> shown_rows;

    EntryField* search_field;
    TickBox* select_all;
    QLabel* page_label;
    // In place of the rows: the empty-vocabulary header or the not-found message, and the
    // empty-vocabulary text.
    PictureLabel* empty_msg;
    PictureLabel* empty_text;
    CTAButton* clear_btn;
    CTAButton* prev_btn;
    CTAButton* next_btn;
    CTAButton* delete_btn;
};
