#pragma once

#include <QLineEdit>

// The single-line entry of the kit, `width` pixels wide. It shows its placeholder while empty and
// takes the keyboard focus when built only when it has none. With validate on, an edit that would
// make the content longer than max_chars characters (code points, so an emoji counts one) is
// refused whole and the content stays as it was, however the text arrives: typed, pasted,
// dropped, from an input method or through the accessibility interface. Deleting is always
// allowed, and the content always counts as acceptable, so Enter (returnPressed) always answers.
class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    EntryField(QWidget* parent, const QString& text = {}, const QString& placeholder_text = {},
               int width = 250, bool validate = false, int max_chars = 20);

    const int max_chars;
};
