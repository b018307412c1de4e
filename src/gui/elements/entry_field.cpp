#include "gui/elements/entry_field.h"

#include "gui/dark_theme.h"
#include "gui/elements/fonts.h"
#include "gui/guarded.h"

#include <QValidator>

namespace {

qsizetype code_points(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!(text[index].isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

// Judges the whole content an edit would produce against the limit. Content that is already
// longer (set by the program) may stay or shrink. An edit typed, pasted, dropped or composed
// that is judged Invalid is undone by the field, with its undo history kept; but text set whole
// (the accessibility interface sets the field's text) would be kept although Invalid, so an edit
// of that kind is answered with the content as it stood instead.
class LengthLimit : public QValidator
{
public:
    LengthLimit(QLineEdit& field, int limit)
        : QValidator(&field)
        , field(field)
        , limit(limit)
        , accepted(field.text())
        , accepted_cursor(field.cursorPosition())
    {
        connect(&field, &QLineEdit::textChanged, this, guarded([this](const QString& text) {
            accepted = text;
            accepted_cursor = this->field.cursorPosition();
        }));
        connect(&field, &QLineEdit::cursorPositionChanged, this,
                guarded([this](int, int now) { accepted_cursor = now; }));
    }

    State validate(QString& input, int& position) const override
    {
        const qsizetype length = code_points(input);
        if (length <= limit || length <= code_points(accepted))
            return Acceptable;
        // Setting the text whole starts a new undo history; an edit in place has one.
        if (field.isUndoAvailable())
            return Invalid;
        input = accepted;
        position = accepted_cursor;
        return Acceptable;
    }

private:
    QLineEdit& field;
    int limit;
    // The content as it stands before the edit being judged, and the cursor in it.
    QString accepted;
    int accepted_cursor;
};

} // namespace

EntryField::EntryField(QWidget* parent, const QString& text, const QString& placeholder_text,
                       int width, bool validate, int max_chars)
    : QLineEdit(parent)
    , max_chars(max_chars)
{
    setFont(default_font());
    setFixedWidth(width);
    setStyleSheet(theme::entry_field_sheet());
    if (!text.isEmpty())
        setText(text);
    setPlaceholderText(placeholder_text);
    if (validate)
        setValidator(new LengthLimit(*this, max_chars));
    if (placeholder_text.isEmpty())
        setFocus(Qt::OtherFocusReason);
}
