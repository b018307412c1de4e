/*
 * Turns the contents of the registration form into a new learner. `create_user()` first checks the
 * name against the saved learners, then constructs the `User`, adds it to the learner state and
 * only then has `main_page()` build the main page, which it sends on to practice. When the name is
 * taken or the construction fails, a dialog tells why and the method returns early, so this page
 * stays with its form and the learner state gains nobody.
 */
#include "gui/views/user_registration_view.h"

#include "core/save_data.h"
#include "core/save_file_error.h"
#include "core/strings.h"
#include "core/user.h"
#include "core/word_list_error.h"
#include "gui/blocks/registration_edit_block.h"
#include "gui/elements/avatars.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/pictures.h"
#include "gui/page_services.h"
#include "gui/page_stack.h"
#include "gui/qt_text.h"
#include "gui/views/main_view.h"
#include "gui/views/page_builder.h"

#include <QGridLayout>
#include <fmt/format.h>
#include <random>
#include <spdlog/spdlog.h>

UserRegistrationPage::UserRegistrationPage(PageStack& parent, PageServices& controller,
                                           QPointer<BaseView> previous_page)
    : BaseView(parent, controller)
    , previous_page(std::move(previous_page))
{
    setObjectName("user_registration_page");
    setAccessibleName("Registration page");
    save_btn = new CTAButton(
        this, qt_text(strings::CREATE_USER), 160, 35, [this] { create_user(); },
        CTAButton::State::Disabled);
    save_btn->setObjectName("save_btn");
    save_btn->setIcon(QIcon(load_picture("assets/new_user.png", QSize(20, 20))));
    save_btn->setIconSize(QSize(20, 20));
    registration_block = new RegistrationEditBlock(this, controller, *save_btn);
    back_btn = new Button(this, qt_text(strings::BACK_BUTTON_TEXT),
                          [this] { this->controller.pages().raise(this->previous_page); });
    back_btn->setObjectName("back_btn");

    auto* grid = tight_grid(this, {.rows = {1, 4}, .columns = {0, 2}});
    place(*grid, registration_block, {0, 0, 1, 3}, Qt::AlignHCenter | Qt::AlignTop, {0, 15, 0, 0});
    place(*grid, back_btn, {2, 0}, Qt::AlignCenter, {0, 20, 0, 0});
    place(*grid, save_btn, {2, 2}, Qt::AlignCenter, {0, 20, 0, 0});
    place(*grid, report_bug_btn(), {5, 0, 1, 3}, Qt::AlignCenter, {0, 0, 0, 5});
    // Made first for the block to follow, the button comes last when tabbing.
    setTabOrder(back_btn, save_btn);
}

void UserRegistrationPage::create_user()
{
    LearnerState& learners = controller.learner_state();
    // Copied once, so the name that is checked is the same one the learner is created with.
    const std::string name = registration_block->get_username();
    if (learners.saved().find_user(name)) {
        controller.dialogs().show_error(qt_text(fmt::format("User {} already exists", name)));
        return;
    }
    std::shared_ptr<User> learner;
    // Constructing the `User` either yields a complete learner or throws, so both handlers can
    // return without anything to undo in the learner state. They differ in the advice they give: a
    // word list problem calls for a reinstall, a save file problem for disk space or moving the
    // file.
    try {
        learner = std::make_shared<User>(controller.learner_state().save_file(), name,
                                         registration_block->get_strict_spelling_value(),
                                         avatar_for_new_user());
    } catch (const WordListError& error) {
        refuse_learner(error.what(),
                       "Reinstall Quillby to bring the missing or damaged word list "
                       "back, then create the learner again.");
        return;
    } catch (const SaveFileError& error) {
        refuse_learner(error.what(),
                       "Make room on the disk or move the damaged save file out of "
                       "its folder, then create the learner again.");
        return;
    }
    // Logged before the move below, which leaves `learner` empty.
    spdlog::info("User {} has been created", learner->name);
    learners.add(std::move(learner));
    // Comes after `add()`, so the main page is built when the new learner is already in the
    // learner state.
    main_page()->continue_learning();
}

MainPage* UserRegistrationPage::main_page()
{
    MainPage* new_main_page = build_main_page(controller);
    // The page this one was opened from goes once the new main page stands; no page keeps it.
    if (previous_page) {
        // `deleteLater()` destroys the page only once control is back in the event loop, and until
        // then the QPointer would still point at it; clearing it by hand drops the link at once.
        previous_page->deleteLater();
        previous_page = nullptr;
    }
    return new_main_page;
}

void UserRegistrationPage::refuse_learner(const std::string& reason, const QString& what_to_do)
{
    const QString text = "The new learner could not be created.\n\n"
        + QString::fromStdString(reason) + "\n\nNothing was saved. " + what_to_do;
    // The dialog shows the text in paragraphs; `simplified()` turns each run of whitespace, line
    // breaks included, into one space, so the log entry stays on one line.
    spdlog::error("{}", text.simplified().toStdString());
    controller.dialogs().show_error(text);
}

// An avatar picked in the form wins; otherwise one of the loadable avatars is drawn at random,
// each equally likely.
std::string UserRegistrationPage::avatar_for_new_user() const
{
    if (registration_block->selected_avatar)
        return *registration_block->selected_avatar;
    const std::vector<std::string> avatars = loadable_avatars();
    // With no picture at all the learner has none until pictures are installed again.
    if (avatars.empty())
        return {};
    // Both bounds are inclusive, hence the minus one: with 3 avatars the draw gives 0, 1 or 2. The
    // empty check above has to come first, since 0 - 1 in `std::size_t` wraps round to a huge
    // index.
    std::uniform_int_distribution<std::size_t> pick(0, avatars.size() - 1);
    return avatars[pick(controller.random())];
}

BaseView* build_registration_page(PageServices& controller, BaseView* previous_page)
{
    return new UserRegistrationPage(controller.pages(), controller, previous_page);
}
