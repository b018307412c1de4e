#pragma once

#include <QFrame>
#include <QString>
#include <functional>

class Button;
class CTAButton;
class GreyLine;
class QComboBox;
class QLabel;
class PageServices;

// The change-user page's block: the saved learners in a drop-down list (in file order, the last
// user chosen), "Continue Learning" with the one chosen, and "Create new". A borderless
// block, 420 x 350 at least.
class ContentBlock : public QFrame
{
    Q_OBJECT

public:
    ContentBlock(QWidget* parent, PageServices& controller, std::function<void()> continue_learning,
                 std::function<void()> create_new);

    // The learner chosen in the list, as listed.
    QString chosen_name() const;

private:
    static QPixmap button_image();
    QLabel* title_text;
    QComboBox* dropdown;
    GreyLine* horizontal_line;
    CTAButton* continue_learning_btn;
    Button* create_new_user_btn;
};
