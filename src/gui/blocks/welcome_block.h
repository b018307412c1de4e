#pragma once

#include "gui/elements/base_frame.h"

#include <QPixmap>
#include <QPointer>
#include <functional>

class CTAButton;
class PictureLabel;
class QLabel;

// Greets the learner and leads on. The first-run form (no learner) explains the program and leads
// to registration with "Start Learning"; the returning form shows "Welcome back!" with an emoji,
// the learner's avatar and name and a tip of the day, and leads to practice with "Continue
// Learning"; it follows the learner in use. 700 x 350 at least.
class WelcomeBlock : public BaseFrame
{
    Q_OBJECT

public:
    enum class Form { FirstRun, Returning };

    WelcomeBlock(QWidget* parent, PageServices& controller, Form form = Form::FirstRun,
                 QPointer<QWidget> next_page = nullptr);

    // The page the button raises, read at the press.
    QPointer<QWidget> next_page;
    // Returning form: builds the next page at the first press and after a change of learner (the
    // main page's practice_page, for the main page's learner and session at that moment).
    std::function<QWidget*()> build_next_page;

    // Raises the next page, building it first when there is none yet and build_next_page can.
    void open_next_page();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // After a change of learner: shows the learner in use, and the next press of the button makes
    // a new next page; the title and the tip stay.
    void change_current_user();
    static QPixmap button_image();
    // One of the spelling tips, drawn at random.
    QString tip_of_the_day();
    // The learner's avatar at 100 x 100; an unusable one is replaced by a random avatar.
    QPixmap load_user_avatar();
    void build_returning_form();
    void build_first_run_form();
    CTAButton* make_button(std::string_view text);
    void show_user();

    QLabel* title;
    // Returning form only.
    QPixmap avatar;
    QLabel* avatar_label = nullptr;
    QLabel* username = nullptr;
    PictureLabel* tip = nullptr;
    // First-run form only.
    PictureLabel* block_body = nullptr;
    bool avatar_outdated = false;

    CTAButton* cta_button;
};
