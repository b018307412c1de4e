#pragma once

#include "gui/views/base_view.h"

#include <QList>
#include <QPointer>

class Button;
class CTAButton;
class PracticePage;

// Who is practising and how it goes: the learner's block, the overall and the session figures as
// they were when the page was built, and the ways to the vocabulary, the main page and back to
// practice. Each profile page belongs to one practice page, its previous page.
class ProfilePage : public BaseView
{
    Q_OBJECT

public:
    ProfilePage(PageStack& parent, PageServices& controller, QPointer<BaseView> main_page,
                QPointer<PracticePage> previous_page);

private:
    // "Back to learning": the practice page's trainer block serves the learner afresh, with no
    // current word, and the practice page comes to the top.
    void update_previous_and_raise();
    // Raises `page`, then deletes this page and the pages opened from it: nothing leads back to
    // them, and every Finish builds a new profile page.
    void leave_for(QWidget* page);
    // Built from here, to be deleted with it.
    QWidget* opened(QWidget* page);

    QPointer<BaseView> main_page;
    QPointer<PracticePage> previous_page;
    QList<QPointer<QWidget>> opened_pages;

    CTAButton* show_vocab_btn;
    Button* back_to_main_btn;
    CTAButton* back_to_learning;
};
