/*
 * Collects a British and an American spelling of one word and hands both to the `add` callback.
 * Each text change goes through on_entry_change, which sets the Add button's state; the button and
 * the Enter key both lead to add_both. add_both does not close the dialog: only Cancel here does
 * that, so closing after a successful add is up to the callback.
 */
#include "gui/blocks/vocabulary/double_spelling_dialog.h"

#include "core/strings.h"
#include "core/title_case.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/elements/grid_placement.h"
#include "gui/guarded.h"
#include "gui/qt_text.h"
#include "platform/locations.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace {

QString title_cased(const QString& text)
{
    // Trimmed first, so that blanks around the text never reach to_title_case.
    return QString::fromStdString(to_title_case(text.trimmed().toStdString()));
}

} // namespace

DoubleSpellingDialog::DoubleSpellingDialog(QWidget* owner, Add add)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , add(std::move(add))
{
    setObjectName("double_spelling_dialog");
    setWindowTitle("Add new word");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
#if defined(_WIN32)
    setWindowIcon(QIcon(QString::fromStdString(get_path("assets", "favicon.ico"))));
#endif

    auto* grid = tight_grid(this);
    // Each call fills two grid rows, the caption in `row` and the field below it. British takes
    // rows 0 and 1, American 3 and 4, which leaves row 2 as a gap and row 5 for the buttons.
    const auto labelled_entry
        = [this, grid](std::string_view label, int row, const char* name, QMargins padding) {
              auto* caption = new QLabel(qt_text(label), this);
              place(*grid, caption, {row, 0, 1, 2}, Qt::AlignLeft, {10, 10, 0, 0});
              auto* entry = new EntryField(this, {}, {}, 250, true, 45);
              entry->setObjectName(name);
              entry->setAccessibleName(qt_text(label));
              connect(entry, &QLineEdit::textChanged, this, guarded([this] { on_entry_change(); }));
              // Enter adds, as the Add button does, once both spellings are given.
              connect(entry, &QLineEdit::returnPressed, this, guarded([this] {
                          // The button's state is the one record of whether both fields are
                          // filled, so Enter cannot get past the check made in on_entry_change.
                          if (add_btn->isEnabled())
                              add_both();
                      }));
              place(*grid, entry, {row + 1, 0, 1, 2}, Qt::AlignLeft, padding);
              return entry;
          };
    british_entry = labelled_entry(strings::BRITISH_SPELLING, 0, "british_entry", {10, 0, 0, 0});
    grid->setRowMinimumHeight(2, 5);
    american_entry
        = labelled_entry(strings::AMERICAN_SPELLING, 3, "american_entry", {10, 0, 0, 10});
    cancel_btn = new Button(
        this, qt_text(strings::CANCEL), [this] { close(); }, {}, 60);
    cancel_btn->setObjectName("cancel_btn");
    // Starts disabled because both fields start empty and no text change has run on_entry_change
    // yet.
    add_btn = new CTAButton(
        this, qt_text(strings::ADD), 60, 35, [this] { add_both(); }, CTAButton::State::Disabled);
    add_btn->setObjectName("dialog_add_btn");
    grid->addWidget(cancel_btn, 5, 0, Qt::AlignCenter);
    grid->addWidget(add_btn, 5, 1, Qt::AlignCenter);
    british_entry->setFocus(Qt::OtherFocusReason);
}

void DoubleSpellingDialog::on_entry_change()
{
    // A field of blanks counts as empty: "  " beside "color" keeps Add disabled.
    const bool both
        = !british_entry->text().trimmed().isEmpty() && !american_entry->text().trimmed().isEmpty();
    add_btn->set_state(both ? CTAButton::State::Normal : CTAButton::State::Disabled);
}

void DoubleSpellingDialog::add_both()
{
    add(title_cased(british_entry->text()), title_cased(american_entry->text()));
}
