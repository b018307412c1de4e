/*
 * Holds one word's definitions in a read-only field and switches between that text and a hint. The
 * state moves from Empty to Hidden when update_definition() loads a word, to Shown when the
 * learner presses the button, and back to Hidden through hide_definition(); clear_definition()
 * returns it to Empty from either. show_text() switches the hint, header and field, while the
 * button is enabled or disabled by the methods that change the state. The field's own scroll bar
 * stays out of sight, and a separate one linked to it is made when first needed.
 */
#include "gui/blocks/practice/definition_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/hint_label.h"
#include "gui/page_services.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "gui/scheduler.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

using namespace std::chrono_literals;

namespace {

QString no_definition_text()
{
    QString text = qt_text(strings::NO_DEFINITION_FOUND);
#if defined(_WIN32)
    // Only the emoji goes; the words of the shared text stay.
    text.remove(QString::fromUtf8("☹️"));
#endif
    return text;
}

} // namespace

DefinitionBlock::DefinitionBlock(QWidget* parent, PageServices& controller)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 430)
    , show_definition_btn(new CTAButton(
          this, qt_text(strings::SHOW_DEFINITION), 120, 35, [this] { show_definition(); },
          CTAButton::State::Disabled))
    , definition_hint(new HintLabel(this, qt_text(strings::DEFINITION_HINT), 220))
    , definition_header(new QLabel(qt_text(strings::DEFINITION_HEADER), this))
    , horizontal_line(new GreyLine(this, 345))
{
    setObjectName("definition_block");
    setAccessibleName("Definition");
    definition_field = create_definition_field();
    grid = tight_grid(this);
    keep_size();
    show_definition_btn->setObjectName("show_definition_btn");
    definition_hint->setObjectName("definition_hint");
    definition_header->setObjectName("definition_header");
    definition_header->setFont(default_font(DEFAULT_FONT_PIXELS, {.bold = true}));

    grid->setColumnMinimumWidth(0, 92);
    grid->setColumnMinimumWidth(1, 92);
    grid->setColumnMinimumWidth(2, 30);
    grid->setRowMinimumHeight(1, 30);
    // Row 5 is empty and takes the spare height, so the rows above keep together at the top.
    grid->setRowStretch(5, 1);
    place(*grid, show_definition_btn, {0, 0}, Qt::AlignLeft, {10, 10, 0, 0});
    place(*grid, definition_hint, {0, 1}, Qt::AlignLeft | Qt::AlignVCenter, {0, 10, 0, 0});
    place(*grid, definition_header, {1, 0}, Qt::AlignLeft | Qt::AlignTop, {10, 0, 0, 0});
    place(*grid, horizontal_line, {2, 0, 1, 3}, Qt::AlignLeft | Qt::AlignTop, {10, 0, 0, 10});
    place(*grid, definition_field, {3, 0, 2, 3}, {}, {10, 0, 0, 0});
    show_text(false);
}

QTextEdit* DefinitionBlock::create_definition_field()
{
    auto* field = new QTextEdit(this);
    field->setObjectName("definition_field");
    field->setAccessibleName("Word's definition");
    field->setReadOnly(true);
    // Nothing to place a cursor in or to select: the text is only to be read (and scrolled).
    field->setTextInteractionFlags(Qt::NoTextInteraction);
    field->setAcceptRichText(false);
    field->setFrameShape(QFrame::NoFrame);
    field->setLineWrapMode(QTextEdit::WidgetWidth);
    field->setWordWrapMode(QTextOption::WordWrap);
    // The built-in bar is hidden but still tracks range and position, which make_scroll() passes
    // on to the visible bar.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->viewport()->setCursor(Qt::ArrowCursor);
    field->document()->setDocumentMargin(2);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, palette::PAGE_BACKGROUND);
    colours.setColor(QPalette::Text, palette::WHITE);
    field->setPalette(colours);

    normal_style.setFont(arial_font(14));
    normal_style.setForeground(palette::WHITE);
    bold_style.setFont(arial_font(16, {.bold = true}));
    bold_style.setForeground(palette::WHITE);
    field->setFont(arial_font(14));
    const QFontMetrics metrics(arial_font(14));
    // The margin of 2 counts on both sides, so 4 pixels are added to the 42 digit widths and to
    // the 6 lines.
    const int frame = 2 * static_cast<int>(field->document()->documentMargin());
    field->setFixedSize(42 * metrics.horizontalAdvance('0') + frame,
                        6 * metrics.lineSpacing() + frame);
    return field;
}

void DefinitionBlock::make_scroll()
{
    scroll = new QScrollBar(Qt::Vertical, this);
    scroll->setObjectName("definition_scroll");
    scroll->setAccessibleName("Scroll the definition");
    scroll->setFixedHeight(105);
    QScrollBar* view = definition_field->verticalScrollBar();
    // rangeChanged reports later changes only, so the present range is copied first.
    scroll->setRange(view->minimum(), view->maximum());
    scroll->setPageStep(view->pageStep());
    scroll->setSingleStep(view->singleStep());
    connect(view, &QScrollBar::rangeChanged, scroll, &QScrollBar::setRange);
    connect(view, &QScrollBar::valueChanged, scroll, &QScrollBar::setValue);
    // Linking both ways does not loop, because setValue() emits valueChanged only when the value
    // differs.
    connect(scroll, &QScrollBar::valueChanged, view, &QScrollBar::setValue);
    place(*grid, scroll, {3, 3, 1, 2}, Qt::AlignCenter);
    scroll->setVisible(current == State::Shown);
}

void DefinitionBlock::update_definition(const WordRecord& word_dict)
{
    definition_field->clear();
    show_definition_btn->set_state(CTAButton::State::Normal);
    // Shown is kept, so text loaded while the field is visible stays visible until
    // hide_definition().
    if (current == State::Empty)
        current = State::Hidden;
    QTextCursor cursor(definition_field->document());
    // word_dict.entry must point to an entry; definitions() may be null, which gives the fallback
    // text.
    const WordEntry::Definitions* definitions = word_dict.entry->definitions();
    if (!definitions) {
        cursor.insertText(no_definition_text(), normal_style);
    } else {
        for (const auto& [part_of_speech, texts] : *definitions) {
            cursor.insertText(QString::fromStdString(part_of_speech) + ":\n", bold_style);
            // Numbering restarts for each part of speech: a noun with two texts gives "noun:", "1.
            // ...", "2. ..." and a blank line.
            int number = 0;
            for (const std::string& text : texts)
                cursor.insertText(QString::number(++number) + ". " + QString::fromStdString(text)
                                      + "\n",
                                  normal_style);
            cursor.insertText("\n", normal_style);
        }
        if (!scroll)
            make_scroll();
    }
    // The text was put in at the field's own cursor, which moved along to its end.
    definition_field->moveCursor(QTextCursor::Start);
    definition_field->verticalScrollBar()->setValue(0);
}

void DefinitionBlock::show_definition()
{
    current = State::Shown;
    show_text(true);
    show_definition_btn->set_state(CTAButton::State::Disabled);
}

void DefinitionBlock::hide_definition()
{
    // Empty stays Empty here, so the delayed step below cannot enable the button when there is no
    // word.
    if (current == State::Shown)
        current = State::Hidden;
    show_text(false);
    // Only a definition still hidden behind its button gets the button back.
    controller.scheduler().after(500ms, this, [this] {
        // The state is read when the delay ends: if the learner has opened the text or the word
        // was dropped within those 500 ms, this step leaves the button alone.
        if (current == State::Hidden)
            show_definition_btn->set_state(CTAButton::State::Normal);
    });
}

void DefinitionBlock::clear_definition()
{
    // Set to Empty also so that a delayed step still pending from hide_definition() does not
    // enable the button.
    current = State::Empty;
    definition_field->clear();
    show_text(false);
    show_definition_btn->set_state(CTAButton::State::Disabled);
}

void DefinitionBlock::show_text(bool shown)
{
    definition_hint->setVisible(!shown);
    definition_header->setVisible(shown);
    definition_field->setVisible(shown);
    if (scroll)
        scroll->setVisible(shown);
}
