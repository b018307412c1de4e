/*
 * Builds a small dialog with a message, a switch and an Ok button. Turning the switch reports its
 * new value through the switched callback at once and does not itself close the dialog; Ok only
 * closes it. The dialog deletes itself on closing, so it must be created with new, and a plain
 * pointer kept to it is stale after that.
 */
#include "gui/blocks/practice/empty_vocabulary_dialog.h"

#include "core/config.h"
#include "core/strings.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/fonts.h"
#include "gui/elements/switch.h"
#include "gui/guarded.h"
#include "gui/palette.h"
#include "gui/qt_text.h"
#include "platform/locations.h"

#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Texts this dialog alone shows.
constexpr const char* TITLE = "Vocabulary Empty";
constexpr const char* HEADER = "Your vocabulary is empty!";
constexpr const char* MESSAGE
    = "To continue practicing add more words to your vocabulary or switch off \"Vocabulary only\" "
      "to practice spelling random words";
constexpr const char* OK = "Ok";
} // namespace

EmptyVocabularyDialog::EmptyVocabularyDialog(QWidget* parent, bool only_from_vocabulary,
                                             std::function<void(bool)> switched)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , only_vocab_switch(new Switch(this, qt_text(strings::ONLY_VOCAB_SWITCH),
                                   arial_font(DEFAULT_FONT_PIXELS, {.underline = true})))
    , ok_button(new CTAButton(this, OK, 60, 30))
{
    setObjectName("empty_vocabulary_dialog");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(TITLE);
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif
    setFixedSize(270, 200);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::BLOCK_BACKGROUND);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* header = new QLabel(HEADER, this);
    header->setFont(arial_font(config::HEADER_FONT_SIZE, {.bold = true}));
    auto* message = new QLabel(MESSAGE, this);
    message->setFont(default_font());
    message->setWordWrap(true);
    message->setFixedWidth(220);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    only_vocab_switch->setObjectName("only_vocab_switch");
    // Set before the connection is made, so that the starting value is not reported as a turn of
    // the switch.
    only_vocab_switch->setChecked(only_from_vocabulary);
    connect(only_vocab_switch, &QCheckBox::toggled, this,
            guarded([switched = std::move(switched)](bool on) { switched(on); }));
    ok_button->setObjectName("ok_button");
    // close() also disposes of the dialog through WA_DeleteOnClose; Qt defers the deletion to the
    // event loop, so the click finishes first.
    connect(ok_button, &QPushButton::clicked, this, guarded([this] { close(); }));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(header, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(only_vocab_switch, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(ok_button, 0, Qt::AlignHCenter);
    // Takes the height left over, so the spacings of 10 above do not grow.
    column->addStretch();
    // With the focus here, Space closes the dialog instead of turning the switch.
    ok_button->setFocus();
}
