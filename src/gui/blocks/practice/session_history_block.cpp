/*
 * Shows the latest answers, newest at the top, each with its status, the right spelling beside
 * what was typed, and the count still to go. update_user_input adds one entry to each of five
 * parallel queues, drops the oldest beyond ROWS and calls redraw, which fills the rows from the
 * queues. The same index means the same answer in all five, so they must be pushed to and trimmed
 * together. Spelling changes are counted in code points of the trimmed answer, while marks are
 * placed in UTF-16 units of the displayed line; redraw and marks_on_line convert between the two.
 */
#include "gui/blocks/practice/session_history_block.h"

#include "core/config.h"
#include "core/constants.h"
#include "core/strings.h"
#include "core/title_case.h"
#include "core/user.h"
#include "gui/elements/custom_tool_tip.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/marked_label.h"
#include "gui/elements/pictures.h"
#include "gui/page_services.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

namespace {

// A text's first `length` characters (code points).
QString cut(const QString& text, int length)
{
    // Counting in UTF-32 keeps a surrogate pair whole. An "a", an emoji and a "b" cut to 2 leave
    // the "a" and the emoji, which is 3 units of QString, so the result can be longer than
    // `length` when measured by size().
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= length)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), length);
}

// QLabel otherwise guesses whether a text is rich text; the fixed format shows any markup
// characters as they stand.
QLabel* plain_label(QWidget* parent, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(default_font());
    return label;
}

// Where each code point of the text starts, in UTF-16 units, and its end last.
std::vector<int> code_point_starts(const QString& text)
{
    std::vector<int> starts;
    for (int index = 0; index < text.size(); ++index) {
        // Skips the second half of a surrogate pair, so an "a", an emoji and a "b" give 0, 1, 3
        // and the end 4. A surrogate without its partner counts as a character of its own.
        if (!(text[index].isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate()))
            starts.push_back(index);
    }
    starts.push_back(static_cast<int>(text.size()));
    return starts;
}

// The changes as marks on a line whose typed text starts at `typed_start`, within the first
// `length` units of the line (its cut).
std::vector<MarkedLabel::Mark> marks_on_line(const std::vector<SpellingChange>& changes,
                                             const QString& typed, int typed_start, int length,
                                             bool line_cut)
{
    const std::vector<int> starts = code_point_starts(typed);
    std::vector<MarkedLabel::Mark> marks;
    for (const SpellingChange& change : changes) {
        // The changes count code points and the line counts UTF-16 units, so positions go through
        // `starts`. Its extra last entry lets a change reach the end of the text. With plain
        // letters and a typed_start of 10, a change at 2 of length 1 becomes the mark at 12 of
        // length 1.
        const int start = typed_start + starts[change.typed_start];
        const int end = typed_start + starts[change.typed_start + change.typed_length];
        const MarkedLabel::Mark mark {start, end - start};
        // An empty mark, from a change that covers no typed letter, may stand right after the last
        // character, but not on a cut line, where that place is just the edge of the cut.
        const bool shown
            = mark.length > 0 ? start < length : start < length || (start == length && !line_cut);
        // Two empty marks in a row at the same place are kept once. A mark that crosses the cut is
        // shortened: with a length of 40, one at 38 of length 5 keeps 2.
        if (shown && (marks.empty() || marks.back() != mark))
            marks.push_back({mark.start, std::min(mark.length, length - start)});
    }
    return marks;
}

// Changes one role on a copy of the label's own palette, so its other colours stay as they were.
void colour(QLabel& label, const QColor& colour)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, colour);
    label.setPalette(colours);
}

} // namespace

// The tooltip is built on times_to_spell_text, and members are initialised in the order of their
// declaration, so the label must be declared before the tooltip.
SessionHistoryBlock::SessionHistoryBlock(QWidget* parent, PageServices& controller)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 50)
    , status_header(plain_label(this, qt_text(strings::STATUS_HEADER)))
    , header_text(plain_label(this, qt_text(strings::HISTORY_HEADER)))
    , times_to_spell_text(plain_label(this, qt_text(strings::TIMES_TO_SPELL_HEADER)))
    , times_to_spell_tooltip(new CustomToolTip(
          times_to_spell_text, qt_text(strings::TIMES_TO_SPELL_TOOLTIP), controller.scheduler()))
    , filler_image(new QLabel(this))
{
    setObjectName("session_history_block");
    setAccessibleName(qt_text(strings::HISTORY_HEADER));
    keep_size();
    header_text->setFont(arial_font(config::HEADER_FONT_SIZE, {.bold = true}));
    times_to_spell_text->setObjectName("times_to_spell_text");
    filler_image->setPixmap(cat_image());
    filler_image->setAccessibleName("A cat");

    auto* grid = tight_grid(this);
    grid->setColumnMinimumWidth(0, 100);
    grid->setColumnMinimumWidth(1, 300);
    grid->setColumnMinimumWidth(2, 100);
    grid->setColumnStretch(3, 1);
    place(*grid, status_header, {0, 0}, Qt::AlignCenter);
    place(*grid, header_text, {0, 0, 1, 3}, Qt::AlignCenter);
    place(*grid, times_to_spell_text, {0, 1, 1, 2}, Qt::AlignRight | Qt::AlignVCenter,
          {0, 0, 15, 0});
    // Spans the header row as well as the answer rows, hence one more than ROWS.
    place(*grid, filler_image, {0, 3, static_cast<int>(ROWS) + 1, 1}, Qt::AlignCenter);
    for (std::size_t index = 0; index < ROWS; ++index) {
        // Grid row 0 holds the headers, so the label at index 0 goes into row 1, and the object
        // names count from 1 too.
        const int row = static_cast<int>(index) + 1;
        const QString number = QString::number(row);
        status_labels[index] = plain_label(this);
        status_labels[index]->setObjectName("status_label_" + number);
        correction_labels[index] = new MarkedLabel(this);
        correction_labels[index]->setFont(default_font());
        correction_labels[index]->setObjectName("correction_label_" + number);
        times_to_spell_labels[index] = plain_label(this);
        times_to_spell_labels[index]->setObjectName("times_to_spell_label_" + number);
        place(*grid, status_labels[index], {row, 0}, Qt::AlignLeft | Qt::AlignVCenter,
              {20, 0, 20, 0});
        place(*grid, correction_labels[index], {row, 1}, Qt::AlignVCenter);
        place(*grid, times_to_spell_labels[index], {row, 1, 1, 2},
              Qt::AlignRight | Qt::AlignVCenter, {0, 0, 15, 0});
    }
}

QPixmap SessionHistoryBlock::cat_image() const
{
    return load_picture("assets/cat.png", QSize(200, 200));
}

// Gives one or two spellings. For "colour" with the American "color", strict spelling leaves just
// the asked variant: "color" for AmE, "colour" for BrE. Without strict spelling, or when the entry
// names no variant, both are returned with the word itself first.
std::vector<std::string> SessionHistoryBlock::right_spellings(const WordRecord& word_dict) const
{
    const WordEntry& entry = *word_dict.entry;
    const bool strict = current_user().strict_spelling;
    if (entry.ame() && !entry.ame()->empty()) {
        const std::optional<std::string>& variant = entry.spelling();
        if (strict && variant == constants::AmE)
            return {*entry.ame()};
        if (!(strict && variant == constants::BrE))
            return {word_dict.word, *entry.ame()};
    }
    return {word_dict.word};
}

void SessionHistoryBlock::compose_correction(const WordRecord& word_dict)
{
    const std::vector<std::string> spellings = right_spellings(word_dict);
    // Relies on right_spellings returning no more than two entries, which gives a text such as
    // "colour/color".
    corrections.push_back(spellings.size() == 1 ? spellings[0] : spellings[0] + "/" + spellings[1]);
}

void SessionHistoryBlock::update_user_input(const WordRecord& word_dict, const QString& typed,
                                            std::string_view status)
{
    statuses.emplace_back(status);
    compose_correction(word_dict);
    // Keeps the blanks around the answer, unlike the judged text below, so redraw has to allow for
    // leading blanks when it places the marks.
    user_input.push_back(to_title_case(typed.toStdString()));
    // Measured against the spelling it comes closest to, as judged: without the blanks around.
    std::vector<SpellingChange> closest;
    if (status != constants::CORRECT) {
        const std::string judged = to_title_case(typed.trimmed().toStdString());
        for (const std::string& spelling : right_spellings(word_dict)) {
            std::vector<SpellingChange> changes = spelling_changes(spelling, judged);
            // The spelling with fewer changes wins, and a tie keeps the earlier one: counts of 2
            // and 1 choose the second, 1 and 1 the first.
            if (closest.empty() || changes.size() < closest.size())
                closest = std::move(changes);
        }
    }
    // A correct answer adds an empty list, so that this queue stays in step with the others.
    differences.push_back(std::move(closest));
    const std::shared_ptr<WordEntry> in_vocabulary
        = current_user().dictionaries->vocabulary.find(word_dict.word);
    // A word that is not in the vocabulary and one that is there without a count both read
    // "Learned".
    times_to_spell.push_back(in_vocabulary && in_vocabulary->times_to_spell()
                                 ? std::to_string(*in_vocabulary->times_to_spell())
                                 : "Learned");
    // These four hold strings and can share a loop; differences has another element type and is
    // trimmed to the same size just after.
    for (auto* kept : {&statuses, &corrections, &user_input, &times_to_spell}) {
        while (kept->size() > ROWS)
            kept->pop_front();
    }
    while (differences.size() > ROWS)
        differences.pop_front();
    redraw();
}

void SessionHistoryBlock::redraw()
{
    for (std::size_t position = 0; position < ROWS; ++position) {
        QLabel& status = *status_labels[position];
        MarkedLabel& correction = *correction_labels[position];
        QLabel& count = *times_to_spell_labels[position];
        if (position >= statuses.size()) {
            status.clear();
            correction.set_marks({}, {});
            correction.setAccessibleDescription({});
            continue;
        }
        // Turns a row into a queue index from the newest end: with 3 answers, row 0 shows index 2
        // and row 2 shows index 0.
        const std::size_t answer = statuses.size() - 1 - position;
        const bool correct = statuses[answer] == constants::CORRECT;
        status.setText(QString::fromStdString(statuses[answer]));
        colour(status, correct ? palette::GREEN : palette::RED);
        const QString typed = QString::fromStdString(user_input[answer]);
        const QString before_typed = QString::fromStdString(corrections[answer] + ". You wrote ");
        const QString line
            = correct ? QString::fromStdString(corrections[answer]) : before_typed + typed;
        const QString shown = cut(line, CORRECTION_LENGTH);
        correction.setText(shown);
        // The marks count from the first letter, but the line shows the answer with its leading
        // blanks. For "Dog. You wrote " (15 units) and an answer with 2 blanks in front, the
        // judged text starts at 15 + 2 = 17.
        const qsizetype blanks
            = std::find_if(typed.begin(), typed.end(), [](QChar c) { return !c.isSpace(); })
            - typed.begin();
        const QString judged = typed.trimmed();
        // A correct answer has no changes, so the offset past "You wrote" has no effect on its
        // shorter line. The comparison of `shown` with `line` tells whether the cut removed
        // anything.
        correction.set_marks(marks_on_line(differences[answer], judged,
                                           static_cast<int>(before_typed.size() + blanks),
                                           static_cast<int>(shown.size()), shown != line),
                             palette::RED);
        // Puts into words what the marks show by colour alone. The empty string for an answer
        // without changes also removes the description an earlier answer left in this row.
        correction.setAccessibleDescription(differences[answer].empty()
                                                ? QString()
                                                : QString::fromStdString(describe_spelling_changes(
                                                    judged.toStdString(), differences[answer])));
        count.setText(QString::fromStdString(times_to_spell[answer]));
    }
}

User& SessionHistoryBlock::current_user() const
{
    return *controller.learner_state().user();
}
