#pragma once

#include <QDialog>
#include <functional>

class CTAButton;
class Button;
class EntryField;

// "Add new word": a British and an American spelling of one word, added together. Modal for
// the whole program while open, above other windows, of fixed size. Add is enabled while both
// fields hold more than blanks; it hands both texts, trimmed and in title case, to `add`.
class DoubleSpellingDialog : public QDialog
{
    Q_OBJECT

public:
    using Add = std::function<void(const QString& british, const QString& american)>;

    DoubleSpellingDialog(QWidget* owner, Add add);

private:
    void on_entry_change();
    void add_both();

    Add add;

    EntryField* british_entry;
    EntryField* american_entry;
    Button* cancel_btn;
    CTAButton* add_btn;
};
