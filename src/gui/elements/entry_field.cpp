#include "gui/elements/entry_field.h"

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
// longer (set by the program) may still shrink.
class LengthLimit : public QValidator
{
public:
    LengthLimit(QLineEdit& field, int limit)
        : QValidator(&field)
        , limit(limit)
        , accepted(code_points(field.text()))
    {
        connect(&field, &QLineEdit::textChanged, this,
                guarded([this](const QString& text) { accepted = code_points(text); }));
    }

    State validate(QString& input, int&) const override
    {
        const qsizetype length = code_points(input);
        return length <= limit || length < accepted ? Acceptable : Invalid;
    }

private:
    int limit;
    // The length of the content as it stands, before the edit being judged.
    qsizetype accepted;
};

} // namespace

EntryField::EntryField(QWidget* parent, const QString& text, const QString& placeholder_text,
                       int width, bool validate, int max_chars)
    : QLineEdit(parent)
    , max_chars(max_chars)
{
    setFont(default_font());
    setFixedWidth(width);
    setStyleSheet(
        "QLineEdit { background-color: #343638; color: #dce4ee; border: 2px solid #565b5e;"
        " border-radius: 6px; padding: 2px 6px; }"
        "QLineEdit:focus { border-color: #9ecbf0; }");
    if (!text.isEmpty())
        setText(text);
    setPlaceholderText(placeholder_text);
    if (validate)
        setValidator(new LengthLimit(*this, max_chars));
    if (placeholder_text.isEmpty())
        setFocus(Qt::OtherFocusReason);
}
