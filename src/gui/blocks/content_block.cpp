/*
 * Builds the block once in its constructor: a title, the list of learners, and two buttons that
 * run the callbacks it is given. Neither callback receives a name, so the owner asks chosen_name()
 * which learner is selected. The saved data is read only during construction, and nothing in this
 * class refills the list later.
 */
#include "gui/blocks/content_block.h"

#include "core/config.h"
#include "core/save_data.h"
#include "core/strings.h"
#include "gui/elements/button.h"
#include "gui/elements/cta_button.h"
#include "gui/elements/fonts.h"
#include "gui/elements/grey_line.h"
#include "gui/elements/grid_placement.h"
#include "gui/elements/pictures.h"
#include "gui/page_services.h"
#include "gui/palette.h"
#include "gui/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

ContentBlock::ContentBlock(QWidget* parent, PageServices& controller,
                           std::function<void()> continue_learning,
                           std::function<void()> create_new)
    : QFrame(parent)
{
    setObjectName("content_block");
    setMinimumSize(config::WINDOW_WIDTH - 380, config::WINDOW_HEIGHT - 250);
    // Without this the Window colour set below would not be painted, as a child widget does not
    // fill its background by default.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::BLOCK_BACKGROUND);
    setPalette(colours);

    title_text = new QLabel(qt_text(strings::CHANGE_USER_TITLE), this);
    title_text->setObjectName("title_text");
    title_text->setFont(controller.title_font());
    QPalette title_colours = title_text->palette();
    title_colours.setColor(QPalette::WindowText, palette::WHITE);
    title_text->setPalette(title_colours);

    dropdown = new QComboBox(this);
    dropdown->setObjectName("dropdown");
    dropdown->setAccessibleName("User");
    dropdown->setEditable(false);
    dropdown->setFixedWidth(175);
    dropdown->setFont(default_font());
    const SaveData& saved = controller.learner_state().saved();
    for (const std::string& name : saved.user_names())
        dropdown->addItem(qt_text(name));
    // Comes after the items are added: a list that is not editable can only select an existing
    // entry, and a name without a match leaves the first one chosen.
    dropdown->setCurrentText(qt_text(saved.last_user));
    // Focus given to the block goes to the list.
    setFocusProxy(dropdown);

    continue_learning_btn = new CTAButton(this, qt_text(strings::CONTINUE_LEARNING), 160, 35,
                                          std::move(continue_learning));
    continue_learning_btn->setObjectName("continue_learning_btn");
    continue_learning_btn->setFont(arial_font(config::FONT_SIZE));
    continue_learning_btn->setIcon(QIcon(button_image()));
    continue_learning_btn->setIconSize(QSize(20, 20));
    horizontal_line = new GreyLine(this, config::WINDOW_WIDTH - 450, 3);
    create_new_user_btn = new Button(this, qt_text(strings::CREATE_NEW), std::move(create_new));
    create_new_user_btn->setObjectName("create_new_user_btn");

    QGridLayout* grid = vertically_centred_grid(this);
    // The empty columns 0 and 2 share the spare width equally, which keeps column 1 in the middle.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    place(*grid, title_text, {0, 1}, Qt::AlignCenter);
    place(*grid, dropdown, {1, 1}, Qt::AlignCenter, {0, 25, 0, 15});
    place(*grid, continue_learning_btn, {2, 1}, Qt::AlignCenter);
    place(*grid, horizontal_line, {3, 1}, Qt::AlignCenter, {0, 120, 0, 15});
    place(*grid, create_new_user_btn, {4, 1}, Qt::AlignCenter);
}

QString ContentBlock::chosen_name() const
{
    // Empty when the list has no entries.
    return dropdown->currentText();
}

QPixmap ContentBlock::button_image()
{
    return load_picture("assets/learn.png", QSize(20, 20));
}
