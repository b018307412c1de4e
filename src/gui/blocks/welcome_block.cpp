/*
 * Builds a greeting block in one of two forms and moves on to another page when its button is
 * pressed. The constructor builds the widgets for the chosen form, and only the returning form
 * then listens to the learner state. A profile change redraws name and avatar at once, while a
 * change of learner may leave the avatar marked outdated until the show event loads it. The button
 * handler reads the next page at the moment of the press, so clearing that pointer is enough to
 * have a new page built.
 */
#include "gui/blocks/welcome_block.h"

#include "core/config.h"
#include "core/strings.h"
#include "core/user.h"
#include "gui/elements/avatars.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/picture_label.h"
#include "gui/elements/pictures.h"
#include "gui/guarded.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <random>

namespace {

// Draws one index uniformly and converts that text. Both bounds are inclusive, hence the minus
// one: three texts give 0, 1 or 2. The list must hold at least one text, since size() is unsigned
// and an empty list would wrap the upper bound round.
template<typename Texts>
QString random_text(const Texts& texts, RandomEngine& random)
{
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    return qt_text(texts[pick(random)]);
}

QString returning_title(RandomEngine& random)
{
    QString title = qt_text(strings::MAIN_PAGE_TITLE);
#if defined(_WIN32)
    // The window's font there has no colour emoji; the blank before the placeholder stays.
    (void)random;
    return title.replace("{}", "");
#else
    // Takes one draw from the shared engine, before the tip takes its own.
    return title.replace("{}", random_text(strings::GREETING_EMOJI, random));
#endif
}

// The outer columns stretch equally, so whatever stands in column 1 stays in the middle. Widgets
// that span all three columns are centred by their own alignment instead.
QGridLayout* centred_grid(QWidget* block)
{
    QGridLayout* grid = vertically_centred_grid(block);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

} // namespace

WelcomeBlock::WelcomeBlock(QWidget* parent, PageServices& controller, Form form,
                           QPointer<QWidget> next_page)
    : BaseFrame(parent, controller, config::WINDOW_WIDTH - 100, config::WINDOW_HEIGHT - 250)
    , next_page(std::move(next_page))
{
    setObjectName("welcome_block");
    // The first-run form returns before the connections are made: it has no avatar or name label,
    // and both handlers write to them.
    if (form == Form::FirstRun) {
        build_first_run_form();
        return;
    }
    build_returning_form();
    LearnerState& learners = controller.learner_state();
    // With this block as the context object, Qt drops the connection when the block is destroyed,
    // so the captured pointer is not used afterwards.
    connect(&learners, &LearnerState::learner_switched, this,
            guarded([this] { change_current_user(); }));
    connect(&learners, &LearnerState::profile_changed, this, guarded([this] { show_user(); }));
}

void WelcomeBlock::build_returning_form()
{
    title = new QLabel(this);
    title->setObjectName("title");
    title->setFont(controller.title_font());
    show_with_colour_emoji(*title, returning_title(controller.random()));
    cta_button = make_button(strings::CONTINUE_LEARNING);

    avatar_label = new QLabel(this);
    avatar_label->setObjectName("avatar_label");
    username = new QLabel(this);
    username->setObjectName("username");
    // A name is typed text, so characters such as < must appear as they are and not be read as
    // markup.
    username->setTextFormat(Qt::PlainText);
    username->setFont(arial_font(config::HEADER_FONT_SIZE, {.bold = true}));
    // Must come after both labels are created, because it fills them.
    show_user();

    auto* tip_box = new QFrame(this);
    tip_box->setObjectName("tip_box");
    // A plain child frame doesn't paint its Window colour by itself; without this the palette set
    // below would not show.
    tip_box->setAutoFillBackground(true);
    QPalette colours = tip_box->palette();
    colours.setColor(QPalette::Window, palette::PAGE_BACKGROUND);
    tip_box->setPalette(colours);
    tip = new PictureLabel(tip_box, tip_of_the_day(), 5);
    tip->setObjectName("tip");
    tip->set_picture(load_picture("assets/idea.png", QSize(20, 20)));
    tip->set_wrap_length(600);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* tip_layout = new QHBoxLayout(tip_box);
    tip_layout->setContentsMargins(5, 10, 5, 10);
    tip_layout->addWidget(tip);

    QGridLayout* grid = centred_grid(this);
    place(*grid, title, {0, 0, 1, 3}, Qt::AlignCenter, {15, 15, 15, 15});
    place(*grid, avatar_label, {1, 0, 1, 3}, Qt::AlignCenter);
    place(*grid, username, {2, 0, 1, 3}, Qt::AlignCenter);
    place(*grid, tip_box, {3, 0, 1, 3}, Qt::AlignCenter, {0, 20, 0, 0});
    place(*grid, cta_button, {4, 0, 1, 3}, Qt::AlignCenter, {0, 20, 0, 0});
}

void WelcomeBlock::build_first_run_form()
{
    title = new QLabel(qt_text(strings::WELCOME_PAGE_TITLE), this);
    title->setObjectName("title");
    title->setTextFormat(Qt::PlainText);
    title->setFont(controller.title_font());
    cta_button = make_button(strings::START_LEARNING);
    block_body = new PictureLabel(this, qt_text(strings::WELCOME_PAGE_TEXT));
    block_body->setObjectName("block_body");
    block_body->set_wrap_length(400);
    block_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Only the welcome page shows this form, at the block's own size.
    keep_size();
    QGridLayout* grid = centred_grid(this);
    place(*grid, title, {0, 0, 1, 3}, Qt::AlignCenter, {15, 15, 15, 15});
    place(*grid, block_body, {1, 0, 1, 3}, Qt::AlignCenter);
    // Column 1 alone, between the two stretching columns, unlike the widgets above that span the
    // row.
    place(*grid, cta_button, {2, 1}, Qt::AlignCenter, {0, 25, 0, 0});
}

// Shared by both forms. The button is a child of the block, so the pointer captured for the press
// stays valid as long as the button exists.
CTAButton* WelcomeBlock::make_button(std::string_view text)
{
    auto* button = new CTAButton(this, qt_text(text), 160, 35, [this] { open_next_page(); });
    button->setObjectName("cta_button");
    button->setFont(arial_font(config::FONT_SIZE));
    button->setIcon(QIcon(button_image()));
    button->setIconSize(QSize(20, 20));
    return button;
}

// Reloads name and avatar together and clears the outdated mark, so the next show event doesn't
// load the picture again. It needs a learner in use and the returning form's labels.
void WelcomeBlock::show_user()
{
    avatar_outdated = false;
    avatar = load_user_avatar();
    avatar_label->setPixmap(avatar);
    avatar_label->setAccessibleName("Avatar");
    username->setText(qt_text(controller.learner_state().user()->name));
}

void WelcomeBlock::change_current_user()
{
    // Every main page ever built follows the learner, so what costs is left until the page is
    // seen: the avatar when it is shown, the new next page at the next press.
    username->setText(qt_text(controller.learner_state().user()->name));
    avatar_outdated = true;
    if (isVisible())
        show_user();
    // Only the reference is dropped: a QPointer doesn't own its page, so the old page is not
    // deleted here.
    next_page = nullptr;
}

void WelcomeBlock::showEvent(QShowEvent* event)
{
    // Refreshes before the base class handles the event. Later shows skip the load until another
    // change of learner sets the mark.
    if (avatar_outdated)
        show_user();
    BaseFrame::showEvent(event);
}

void WelcomeBlock::open_next_page()
{
    // The QPointer also turns null when its page is destroyed elsewhere, so that case builds a new
    // page too. The result is kept, and further presses raise the same page.
    if (!next_page && build_next_page)
        next_page = build_next_page();
    controller.pages().raise(next_page);
}

QString WelcomeBlock::tip_of_the_day()
{
    return random_text(strings::SPELLING_TIPS, controller.random());
}

QPixmap WelcomeBlock::button_image()
{
    return load_picture("assets/learn.png", QSize(20, 20));
}

QPixmap WelcomeBlock::load_user_avatar()
{
    return resolve_avatar(*controller.learner_state().user(), 100, controller.random());
}
