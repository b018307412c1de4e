/*
 * Shows the learner's vocabulary page by page, with search, ordering, ticking and deletion. A
 * reload runs from display_vocabulary_subset, which searches, through load_vocabulary, which
 * orders the words and counts pages, to display_vocabulary, which fills a fixed set of row
 * widgets. A page is read from the first of three sources that is there: the ordered list, the
 * search matches, the store itself. The two lists are snapshots, so after a change in the store
 * they need a reload or forget_deleted. Row boxes and the select-all box drive each other through
 * signals, which are blocked where one must not answer the other.
 */
#include "gui/blocks/vocabulary/vocabulary_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/dark_theme.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/pictures.h"
#include "gui/elements/tick_box.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace {

// Grid rows 0 to 3 hold the search, the line, the sorting with select-all, and the counter header.
// Words start at 4, and the navigation and Delete rows follow from page_size, so a row added above
// has to move this number.
constexpr int FIRST_ROW = 4;
// A row: the 18-pixel box with 1 pixel above and below.
constexpr int ROW_HEIGHT = 20;
constexpr int NAVIGATION_ROW = FIRST_ROW + VocabularyBlock::page_size;
// Arrows and Delete: the height that lets the table fit the block.
constexpr int BUTTON_HEIGHT = 28;

// Rounds up: a full page of words gives 1, one word more gives 2, and no words give 0, which
// display_vocabulary allows for when it clamps the page.
int pages_for(std::size_t words)
{
    return static_cast<int>((words + VocabularyBlock::page_size - 1) / VocabularyBlock::page_size);
}

// In UTF-8 every byte of a character beyond ASCII is 0x80 or above. The cast is needed because
// plain char may be signed, and such bytes would then be negative and pass the test.
bool is_ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The word in lower case as QString::toLower makes it, into `out`; ASCII words (nearly all)
// without a detour through UTF-16.
void lower_case(const std::string& word, std::string& out)
{
    if (is_ascii(word)) {
        // transform writes into existing characters, so `out` must have its length first. Callers
        // pass the same string again and again, which reuses its storage.
        out.resize(word.size());
        std::transform(word.begin(), word.end(), out.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        return;
    }
    const QByteArray lowered = QString::fromStdString(word).toLower().toUtf8();
    out.assign(lowered.constData(), static_cast<std::size_t>(lowered.size()));
}

// Empty for a word without a counter, which thus looks different from a counter of 0, though
// sorting treats the two alike.
QString counter_text(const WordRecord& record)
{
    const std::optional<int> times = record.entry->times_to_spell();
    return times ? QString::number(*times) : QString();
}

} // namespace

// The layout has to exist before load_vocabulary, which writes into its widgets, and the first
// load comes before the connection, so a change in the vocabulary always finds a filled block.
VocabularyBlock::VocabularyBlock(QWidget* parent, PageServices& controller)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 500, config::WINDOW_HEIGHT - 150)
{
    setObjectName("vocabulary_block");
    keep_size();
    build_layout();
    sorting->setFocus(Qt::OtherFocusReason);
    load_vocabulary();
    // Under its search and order, on the same page as far as it still reaches.
    connect(&controller.learner_state(), &LearnerState::vocabulary_changed, this,
            guarded([this] { display_vocabulary_subset(false); }));
}

// Builds the widgets once; later changes only relabel, show or hide them. Connections are made
// here too, so the handlers count on the other widgets being there by the time a user can act.
void VocabularyBlock::build_layout()
{
    grid = tight_grid(this, {.columns = {0, 2}});

    // Created in the order Tab visits them.
    search_field = new EntryField(this, {}, qt_text(strings::SEARCH_PLACEHOLDER), 170, true, 50);
    search_field->setObjectName("search_field");
    search_field->setAccessibleName(qt_text(strings::SEARCH_PLACEHOLDER));
    // textEdited comes only from the user's typing, not from clear(), which is why
    // clear_search_field reloads the list and updates the button itself.
    connect(search_field, &QLineEdit::textEdited, this, guarded([this] { on_search_edited(); }));
    clear_btn = new CTAButton(
        this, qt_text(strings::CLEAR_BTN), 50, BUTTON_HEIGHT, [this] { clear_search_field(); },
        CTAButton::State::Disabled);
    clear_btn->setObjectName("clear_btn");
    auto* search_row = new QHBoxLayout;
    search_row->setContentsMargins(10, 10, 0, 10);
    search_row->addWidget(search_field);
    search_row->addStretch();
    search_row->addWidget(clear_btn);
    grid->addLayout(search_row, 0, 0, 1, 1);

    place(*grid, new GreyLine(this, 270), {1, 0, 1, 2}, Qt::AlignCenter, {0, 0, 0, 10});

    auto* sort_hint = new QLabel(qt_text(strings::SORT_BY), this);
    sort_hint->setFont(arial_font(10));
    sort_hint->setFixedHeight(15);
    sorting = new QComboBox(this);
    sorting->setObjectName("sorting");
    sorting->setAccessibleName(qt_text(strings::SORT_BY));
    sorting->setFont(arial_font(10));
    sorting->setFixedSize(110, 20);
    sorting->setCursor(Qt::ArrowCursor);
    sorting->setStyleSheet(theme::sorting_sheet());
    for (const std::string_view option : strings::SORTING_OPTIONS)
        sorting->addItem(qt_text(option));
    // A combo box selects its first item when it is filled. Index -1 takes that back: the chosen
    // text is empty, apply_chosen_order matches nothing, and words appear in the store's own order
    // until the learner picks one.
    sorting->setCurrentIndex(-1);
    connect(sorting, &QComboBox::activated, this, guarded([this] { on_sorting_change(); }));
    auto* sort_row = new QHBoxLayout;
    sort_row->setContentsMargins(0, 0, 0, 5);
    sort_row->setSpacing(5);
    sort_row->addStretch();
    sort_row->addWidget(sort_hint);
    sort_row->addWidget(sorting);
    grid->addLayout(sort_row, 2, 0, 1, 2);

    select_all = new TickBox(this, qt_text(strings::SELECT_ALL), arial_font(13, {.bold = true}));
    select_all->setObjectName("select_all");
    // Toggled, not clicked: a screen reader's toggle action changes the box without a click.
    // The table's own changes of the box are made quiet.
    connect(select_all, &QCheckBox::toggled, this, guarded([this] {
                toggle_select_all();
                update_delete_button_state();
            }));
    // Spans rows 2 and 3, beside the sorting box and the counter header, both of which are aligned
    // to the right.
    place(*grid, select_all, {2, 0, 2, 1}, Qt::AlignLeft | Qt::AlignVCenter, {10, 0, 0, 0});

    auto* counter_header = new QLabel(qt_text(strings::TIMES_TO_SPELL), this);
    counter_header->setFont(arial_font(11, {.bold = true}));
    counter_header->setFixedHeight(15);
    place(*grid, counter_header, {3, 0, 1, 2}, Qt::AlignRight | Qt::AlignVCenter);

    make_rows();

    empty_msg = new PictureLabel(this);
    empty_msg->setObjectName("empty_msg");
    empty_msg->set_wrap_length(250);
    empty_msg->setAlignment(Qt::AlignCenter);
    // The message lies over the cells of the word rows, so those must be hidden while it shows;
    // show_message does both.
    place(*grid, empty_msg, {FIRST_ROW, 0, 7, 2}, Qt::AlignCenter);
    empty_text = new PictureLabel(this, qt_text(strings::EMPTY_VOCAB_TEXT));
    empty_text->setObjectName("empty_text");
    empty_text->set_wrap_length(250);
    empty_text->setAlignment(Qt::AlignCenter);
    place(*grid, empty_text, {FIRST_ROW + 4, 0, 7, 2}, Qt::AlignCenter);
    empty_msg->hide();
    empty_text->hide();

    const auto arrow = [this](const char* picture, const char* name, const QString& accessible,
                              std::function<void()> command) {
        auto* button = new CTAButton(this, {}, 40, BUTTON_HEIGHT, std::move(command),
                                     CTAButton::State::Disabled);
        button->setObjectName(name);
        button->setAccessibleName(accessible);
        button->setIcon(QIcon(load_picture(picture, QSize(15, 15))));
        button->setIconSize(QSize(15, 15));
        return button;
    };
    prev_btn
        = arrow("assets/prev.png", "prev_btn", "Previous page", [this] { go_to_previous_page(); });
    page_label = new QLabel(this);
    page_label->setObjectName("page_label");
    next_btn = arrow("assets/next.png", "next_btn", "Next page", [this] { go_to_next_page(); });
    place(*grid, prev_btn, {NAVIGATION_ROW, 0}, Qt::AlignLeft, {10, 10, 0, 0});
    place(*grid, page_label, {NAVIGATION_ROW, 0, 1, 2}, Qt::AlignCenter, {0, 10, 0, 0});
    place(*grid, next_btn, {NAVIGATION_ROW, 1}, Qt::AlignRight, {0, 10, 0, 0});

    delete_btn = new CTAButton(
        this, qt_text(strings::DELETE), 160, BUTTON_HEIGHT, [this] { delete_words(); },
        CTAButton::State::Disabled);
    delete_btn->setObjectName("delete_btn");
    place(*grid, delete_btn, {NAVIGATION_ROW + 1, 0, 1, 2}, Qt::AlignCenter);
}

// Makes one tick box and one counter for each place on a page, hidden until display_vocabulary
// gives them a word. Turning pages changes the words in these widgets, so a box stands for a word
// only through shown_rows at the same index.
void VocabularyBlock::make_rows()
{
    for (int index = 0; index < page_size; ++index) {
        const int grid_row = FIRST_ROW + index;
        grid->setRowMinimumHeight(grid_row, ROW_HEIGHT);
        Row& row = rows[static_cast<std::size_t>(index)];
        row.tick = new TickBox(this, {}, default_font(), &controller.scheduler());
        row.tick->setObjectName(QString("row_tick_%1").arg(index));
        row.tick->setFixedHeight(18);
        // A tick can change both whether all rows are ticked and how many words Delete would take,
        // so both are worked out afresh each time.
        connect(row.tick, &QCheckBox::toggled, this, guarded([this] {
                    update_select_all_checkbox();
                    update_delete_button_state();
                }));
        place(*grid, row.tick, {grid_row, 0}, Qt::AlignLeft | Qt::AlignVCenter, {10, 1, 0, 1});
        row.counter = new QLabel(this);
        row.counter->setObjectName(QString("row_counter_%1").arg(index));
        row.counter->setTextFormat(Qt::PlainText);
        row.counter->setFixedHeight(15);
        place(*grid, row.counter, {grid_row, 1}, Qt::AlignCenter, {10, 0, 0, 0});
        row.tick->hide();
        row.counter->hide();
    }
}

// Fetched from the learner state at each call rather than kept, so the block follows whichever
// user is current. There must be a user: the pointer is not tested.
WordStore& VocabularyBlock::vocabulary() const
{
    return controller.learner_state().user()->dictionaries->vocabulary;
}

// Checks the sources in the same order as shown_word; the two must agree, or a page would run past
// the end of the list it reads.
std::size_t VocabularyBlock::shown_size() const
{
    if (user_vocabulary_copy)
        return user_vocabulary_copy->size();
    if (matched_subset)
        return matched_subset->size();
    return vocabulary().size();
}

// `index` counts over the whole list, not the page, and must be below shown_size.
WordRecord VocabularyBlock::shown_word(std::size_t index) const
{
    if (user_vocabulary_copy)
        return (*user_vocabulary_copy)[index];
    if (matched_subset)
        return (*matched_subset)[index];
    const WordStore::Item& item = vocabulary().at(index);
    return {item.word, item.entry};
}

// Orders the words, counts the pages and shows the current one. Given matches replace
// matched_subset; without any, the earlier matches stay in force, so a caller that wants the whole
// vocabulary back has to reset them first.
void VocabularyBlock::load_vocabulary(std::optional<std::vector<WordRecord>> matched_words)
{
    if (vocabulary().empty()) {
        show_empty_vocab_message();
        return;
    }
    if (matched_words && !matched_words->empty())
        matched_subset = std::move(matched_words);
    // Must come before the count and the display, since both read the ordered list when there is
    // one; an order left from before would otherwise hide the new matches.
    apply_chosen_order();
    // Pages are counted from the list that is paged, so a search pages its own matches.
    total_pages = pages_for(shown_size());
    display_vocabulary();
}

// Applies the text now in the search field. `reset_page` is true after typing, since new matches
// start at page 1, and false after sorting or a change in the vocabulary, where the page is kept
// and display_vocabulary clamps it if the list has become shorter.
void VocabularyBlock::display_vocabulary_subset(bool reset_page)
{
    // Neither trimmed nor anything else: a blank finds the words that hold one.
    const QString search_text = search_field->text().toLower();
    if (search_text.isEmpty()) {
        load_vocabulary();
        return;
    }
    std::vector<WordRecord> found = search_vocabulary(search_text);
    if (found.empty()) {
        show_word_not_found(search_text);
        return;
    }
    if (reset_page)
        current_page = 1;
    load_vocabulary(std::move(found));
}

// Finds the words that contain the text anywhere, in the store's order: "ell" finds "Spelling".
// `search_text` must already be in lower case, as only the words are lowered here.
std::vector<WordRecord> VocabularyBlock::search_vocabulary(const QString& search_text) const
{
    const std::string needle = search_text.toStdString();
    std::vector<WordRecord> found;
    std::string lowered;
    for (const WordStore::Item& item : vocabulary()) {
        lower_case(item.word, lowered);
        // Comparing bytes is enough: in UTF-8 a whole character never matches from the middle of
        // another.
        if (lowered.find(needle) != std::string::npos)
            found.push_back({item.word, item.entry});
    }
    return found;
}

std::string VocabularyBlock::chosen_order() const
{
    return sorting->currentText().toStdString();
}

// Goes through the search again rather than sorting the shown page, so an order chosen during a
// search covers all of its matches.
void VocabularyBlock::on_sorting_change()
{
    display_vocabulary_subset(false);
}

// Gives one light key per word, so sorting moves pointers and numbers instead of strings. The keys
// point into matched_subset or the store, neither of which may change until keep_order has copied
// the result. The earlier ordered list is never the source, so one sorting does not depend on the
// one before.
std::vector<VocabularyBlock::SortKey> VocabularyBlock::order_source() const
{
    std::vector<SortKey> keys;
    const auto add = [&keys](const std::string& word, const std::shared_ptr<WordEntry>& entry) {
        // The first eight bytes, big-endian, so that most comparisons are one of integers.
        std::uint64_t prefix = 0;
        for (std::size_t index = 0; index < 8; ++index) {
            // Short words are filled up with zeros: "cat" becomes 0x6361740000000000 and sorts
            // after "car", 0x6361720000000000. Bytes are taken as unsigned, as std::string
            // compares them, so the prefix and the full comparison agree.
            const auto byte = index < word.size() ? static_cast<unsigned char>(word[index]) : 0;
            prefix = prefix << 8 | byte;
        }
        // A word without a counter sorts as 0.
        keys.push_back({prefix, entry->times_to_spell().value_or(0), &word, &entry});
    };
    if (matched_subset) {
        keys.reserve(matched_subset->size());
        for (const WordRecord& record : *matched_subset)
            add(record.word, record.entry);
    } else {
        keys.reserve(vocabulary().size());
        for (const WordStore::Item& item : vocabulary())
            add(item.word, item.entry);
    }
    return keys;
}

// Copies the records in key order into a new list and only then replaces the old one. From here on
// shown_size and shown_word read this list.
void VocabularyBlock::keep_order(const std::vector<SortKey>& keys)
{
    std::vector<WordRecord> ordered;
    ordered.reserve(keys.size());
    for (const SortKey& key : keys)
        ordered.push_back({*key.word, *key.entry});
    user_vocabulary_copy = std::move(ordered);
}

void VocabularyBlock::sort_alphabetically(bool reverse)
{
    std::vector<SortKey> keys = order_source();
    // Byte order of UTF-8 is code point order; words are unique, so there are no ties.
    const auto before = [](const SortKey& a, const SortKey& b) {
        // Equal prefixes need the whole words: "spelling" and "spellings" share their first eight
        // bytes, and the full comparison puts the shorter first.
        return a.prefix != b.prefix ? a.prefix < b.prefix : *a.word < *b.word;
    };
    std::sort(keys.begin(), keys.end(), [reverse, &before](const SortKey& a, const SortKey& b) {
        return reverse ? before(b, a) : before(a, b);
    });
    keep_order(keys);
}

void VocabularyBlock::sort_by_times_to_spell(bool reverse)
{
    std::vector<SortKey> keys = order_source();
    // Stable, so words with the same counter keep the order of their source. For the descending
    // order the comparison is turned round rather than the result, which keeps such words in
    // source order there too.
    std::stable_sort(keys.begin(), keys.end(), [reverse](const SortKey& a, const SortKey& b) {
        return reverse ? b.times_to_spell < a.times_to_spell : a.times_to_spell < b.times_to_spell;
    });
    keep_order(keys);
}

// Compares the chosen text with the option labels, so these have to be the same strings the box
// was filled with. With no order chosen nothing is sorted and no ordered list is made.
void VocabularyBlock::apply_chosen_order()
{
    const QString chosen = sorting->currentText();
    if (chosen == qt_text(strings::AZ))
        sort_alphabetically();
    else if (chosen == qt_text(strings::ZA))
        sort_alphabetically(true);
    else if (chosen == qt_text(strings::TIMES_TO_SPELL_DESC))
        sort_by_times_to_spell(true);
    else if (chosen == qt_text(strings::TIMES_TO_SPELL_ASC))
        sort_by_times_to_spell();
}

// Fills the row widgets with the current page. Ticks are cleared first, so they do not survive a
// page turn or a reload, and Delete acts only on words in view.
void VocabularyBlock::display_vocabulary()
{
    clear_data_frame();
    // The list may have shrunk since the page was chosen, by a deletion for instance: page 4 of a
    // list that now has 3 becomes page 3. The lower bound of 1 also holds when there are no pages.
    current_page = std::clamp(current_page, 1, std::max(total_pages, 1));
    // On page 3 the first index is twice page_size; the end is cut to the list, so the last page
    // may be short.
    const std::size_t first = static_cast<std::size_t>(current_page - 1) * page_size;
    const std::size_t end = std::min(first + page_size, shown_size());
    for (std::size_t index = first; index < end; ++index)
        shown_rows.push_back(shown_word(index));
    update_prev_next_buttons();
    // Rows that keep a word are only relabelled, so a row that has the focus keeps it.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        if (index < shown_rows.size()) {
            const WordRecord& record = shown_rows[index];
            const QString counter = counter_text(record);
            row.tick->set_text(QString::fromStdString(record.word));
            row.tick->setAccessibleDescription(qt_text(strings::TIMES_TO_SPELL) + ": " + counter);
            row.counter->setText(counter);
            row.tick->show();
            row.counter->show();
        } else {
            row.tick->hide();
            row.counter->hide();
        }
    }
    display_master_checkbox();
    page_label->setText(QString("Page: %1/%2").arg(current_page).arg(total_pages));
}

void VocabularyBlock::update_prev_next_buttons()
{
    // On page 1 of 3 only Next is enabled, on page 2 both are, on page 3 only Previous; a single
    // page disables both.
    prev_btn->set_state(total_pages <= 1 || current_page == 1 ? CTAButton::State::Disabled
                                                              : CTAButton::State::Normal);
    next_btn->set_state(current_page < total_pages ? CTAButton::State::Normal
                                                   : CTAButton::State::Disabled);
}

void VocabularyBlock::go_to_previous_page()
{
    if (current_page <= 1)
        return;
    --current_page;
    display_vocabulary();
    update_delete_button_state();
}

void VocabularyBlock::go_to_next_page()
{
    if (current_page >= total_pages)
        return;
    ++current_page;
    display_vocabulary();
    update_delete_button_state();
}

// Pairs each tick box with the word at the same index in shown_rows, and stops there, so hidden
// boxes on a short page do not count.
std::vector<std::string> VocabularyBlock::ticked_words() const
{
    std::vector<std::string> words;
    for (std::size_t index = 0; index < shown_rows.size(); ++index) {
        if (rows[index].tick->isChecked())
            words.push_back(shown_rows[index].word);
    }
    return words;
}

// Puts the number of ticked words on the button, for example "3 word(s)" after the Delete text,
// and disables it when there are none.
void VocabularyBlock::update_delete_button_state()
{
    const std::size_t ticked = ticked_words().size();
    if (ticked > 0) {
        delete_btn->setText(QString("%1 %2 word(s)").arg(qt_text(strings::DELETE)).arg(ticked));
        delete_btn->set_state(CTAButton::State::Normal);
    } else {
        delete_btn->setText(qt_text(strings::DELETE));
        delete_btn->set_state(CTAButton::State::Disabled);
    }
}

// Keeps select-all ticked exactly while all shown rows are: with 3 rows, 2 ticks leave it clear
// and the third sets it. Without rows it returns early, since 0 ticks of 0 rows would count as
// all.
void VocabularyBlock::update_select_all_checkbox()
{
    if (empty_msg->isVisibleTo(this) || shown_rows.empty())
        return;
    // Unblocked, the change would run toggle_select_all: unticking one row would clear select-all
    // and with it all the other rows.
    const QSignalBlocker quiet(select_all);
    select_all->setChecked(ticked_words().size() == shown_rows.size());
}

void VocabularyBlock::display_master_checkbox()
{
    const QSignalBlocker quiet(select_all);
    select_all->setChecked(false);
    select_all->show();
}

void VocabularyBlock::toggle_select_all()
{
    // Read once before the loop, because each row that changes runs update_select_all_checkbox,
    // which clears this box while only some rows are ticked. Reading it again inside the loop
    // would stop the ticking after the first row.
    const bool ticked = select_all->isChecked();
    for (std::size_t index = 0; index < shown_rows.size(); ++index)
        rows[index].tick->setChecked(ticked);
}

// Returns the table to a state without words, ticks or messages. The word rows stay visible, for
// the caller to relabel or hide.
void VocabularyBlock::clear_data_frame()
{
    for (const Row& row : rows) {
        // Blocked so that unticking does not work out select-all and Delete once per row; Delete
        // is updated once, below, after shown_rows is empty.
        const QSignalBlocker quiet(row.tick);
        row.tick->setChecked(false);
    }
    shown_rows.clear();
    {
        const QSignalBlocker quiet(select_all);
        select_all->setChecked(false);
    }
    update_delete_button_state();
    empty_msg->hide();
    empty_text->hide();
    select_all->hide();
}

void VocabularyBlock::create_empty_rows()
{
    for (const Row& row : rows) {
        row.tick->hide();
        row.counter->hide();
    }
}

// Shows a message in place of the words. The second line has its own fixed text from build_layout:
// `text` only decides whether it appears, not what it says.
void VocabularyBlock::show_message(const QString& header, const QFont& font, const QString& text)
{
    clear_data_frame();
    create_empty_rows();
    empty_msg->setFont(font);
    empty_msg->setText(header);
    empty_msg->show();
    if (!text.isEmpty())
        empty_text->show();
    prev_btn->set_state(CTAButton::State::Disabled);
    next_btn->set_state(CTAButton::State::Disabled);
}

void VocabularyBlock::show_empty_vocab_message()
{
    show_message(qt_text(strings::EMPTY_VOCAB_HEADER), arial_font(config::HEADER_FONT_SIZE),
                 qt_text(strings::EMPTY_VOCAB_TEXT));
}

// Puts the searched text where the message has "{}", in lower case as display_vocabulary_subset
// passes it.
void VocabularyBlock::show_word_not_found(const QString& search_text)
{
    show_message(qt_text(strings::NOT_FOUND).replace("{}", search_text), default_font(), {});
}

// The Clear button follows the typing at once, while the search comes half a second later and
// reads the field at that time, so it uses the newest text and not the text of the edit that
// scheduled it.
void VocabularyBlock::on_search_edited()
{
    on_entry_change();
    controller.scheduler().after(std::chrono::milliseconds(500), this,
                                 [this] { display_vocabulary_subset(true); });
}

void VocabularyBlock::on_entry_change()
{
    if (!search_field->text().trimmed().isEmpty()) {
        clear_btn->set_state(CTAButton::State::Normal);
        return;
    }
    // Without this the old matches would still limit the list when load_vocabulary runs for the
    // emptied field.
    matched_subset.reset();
    clear_btn->set_state(CTAButton::State::Disabled);
}

// The matches are dropped before the reload, so that it pages the whole vocabulary. The chosen
// order stays.
void VocabularyBlock::clear_search_field()
{
    search_field->clear();
    matched_subset.reset();
    load_vocabulary();
    on_entry_change();
}

// Deletes the ticked words once the learner agrees. The store changes first, then the block's own
// lists, then the progress is saved, and only after that are others told, so whoever answers the
// notice finds store and lists in agreement.
void VocabularyBlock::delete_words()
{
    // The words the ticked rows show; a word that has left the vocabulary since is skipped.
    std::vector<std::string> words = ticked_words();
    std::erase_if(words, [this](const std::string& word) { return !vocabulary().contains(word); });
    // The question comes after the missing words are dropped, so the number it names is the number
    // deleted, and with none left it is not asked.
    if (words.empty() || !show_delete_conformation(words))
        return;
    User& learner = *controller.learner_state().user();
    learner.dictionaries->delete_words(words);
    forget_deleted(words);
    learner.save_progress();
    // Deleted words become learned words.
    controller.learner_state().stores_changed(true, true);
}

// Removes the deleted words from both snapshots, whichever of them exist. The set makes each
// lookup quick, so a long list is gone through once however many words were deleted.
void VocabularyBlock::forget_deleted(const std::vector<std::string>& words)
{
    const std::unordered_set<std::string> deleted(words.begin(), words.end());
    const auto gone
        = [&deleted](const WordRecord& record) { return deleted.contains(record.word); };
    for (auto* list : {&matched_subset, &user_vocabulary_copy}) {
        if (*list)
            std::erase_if(**list, gone);
    }
    // When a search has lost its last match it counts as no search, as an empty list would
    // otherwise still be taken as the source to page from.
    if (matched_subset && matched_subset->empty())
        matched_subset.reset();
}

// Nothing when no search limits the list, as distinct from a number of matches.
std::optional<std::size_t> VocabularyBlock::search_matches() const
{
    if (!matched_subset)
        return std::nullopt;
    return matched_subset->size();
}

bool VocabularyBlock::show_delete_conformation(const std::vector<std::string>& words)
{
    return controller.dialogs().ask_yes_no("Are you sure?",
                                           QString("Are you sure you want to delete %1 word(s)?\n"
                                                   "This action cannot be undone")
                                               .arg(words.size()));
}
