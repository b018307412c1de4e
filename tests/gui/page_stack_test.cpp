/*
 * Checks how a PageStack hands focus, input and visibility from one page to another. A test page
 * joins the window's stack in its constructor, so the page built last is on top; the tests then
 * raise or delete pages and read what the stack and its widgets report. settle() comes between
 * such a change and a check of focus or visibility.
 */
#include "gui/elements/cta_button.h"
#include "gui/elements/entry_field.h"
#include "gui/page_stack.h"
#include "gui/views/base_view.h"
#include "gui_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <set>

namespace {

// A page with a field, a button and a button its owner disabled.
struct TestPage : BaseView
{
    TestPage(QuillbyApp& window, const QString& name)
        : BaseView(window.pages(), window)
        , field(new EntryField(this, {}, "type here"))
        , button(new CTAButton(this, "Go"))
        , disabled_button(new CTAButton(this, "Later", 160, 35, {}, CTAButton::State::Disabled))
    {
        setObjectName(name);
        auto* column = new QVBoxLayout(this);
        column->addWidget(field);
        column->addWidget(button);
        column->addWidget(disabled_button);
    }

    EntryField* field;
    CTAButton* button;
    CTAButton* disabled_button;
};

class PageStackTest : public GuiFixture
{
protected:
    // The widgets that hold the focus during `presses` presses of Tab.
    std::set<QWidget*> focus_under_tab(int presses)
    {
        std::set<QWidget*> visited;
        for (int press = 0; press < presses; ++press) {
            // The key goes to whichever widget has the focus at that moment, so a press carries on
            // from where the one before it ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.insert(QApplication::focusWidget());
        }
        return visited;
    }
};

} // namespace

TEST_F(PageStackTest, OnlyTheTopPageTakesFocusClicksAndKeys)
{
    PageStack& stack = window->pages();
    auto* below = new TestPage(*window, "below");
    auto* above = new TestPage(*window, "above");
    settle();

    EXPECT_EQ(stack.top(), above);
    EXPECT_TRUE(above->isEnabled());
    EXPECT_FALSE(below->isEnabled());
    EXPECT_FALSE(below->isVisible()) << "a screen reader does not present a covered page";
    EXPECT_TRUE(above->isVisible());
    EXPECT_TRUE(above->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == above);

    // Eight presses are more than the two enabled controls of the top page, so Tab has the chance
    // to run on into the covered page.
    const std::set<QWidget*> visited = focus_under_tab(8);
    EXPECT_TRUE(visited.contains(above->field));
    EXPECT_TRUE(visited.contains(above->button));
    for (QWidget* widget : visited)
        EXPECT_FALSE(below->isAncestorOf(widget)) << widget->objectName().toStdString();

    // These events are sent straight to the covered page's widgets, past the focus, so the zero
    // counts show that the disabled page itself refuses them.
    QSignalSpy clicks(below->button, &QPushButton::clicked);
    QSignalSpy entered(below->field, &QLineEdit::returnPressed);
    QTest::mouseClick(below->button, Qt::LeftButton);
    QTest::keyClicks(below->field, "abc");
    QTest::keyClick(below->field, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(entered.count(), 0);
    EXPECT_TRUE(below->field->text().isEmpty());
}

TEST_F(PageStackTest, RaisingBringsAPageBackWithItsFocusAndItsOwnDisabledWidgets)
{
    PageStack& stack = window->pages();
    QSignalSpy top_changes(&stack, &PageStack::top_changed);
    auto* first = new TestPage(*window, "first");
    settle();
    first->field->setFocus();
    first->disabled_button->hide();
    auto* second = new TestPage(*window, "second");
    settle();
    // The button and not the field, so the last check of this test cannot pass merely because a
    // page focuses its first control.
    second->button->setFocus();
    ASSERT_EQ(top_changes.count(), 2);

    stack.raise(first);
    settle();
    EXPECT_EQ(stack.top(), first);
    EXPECT_EQ(top_changes.count(), 3);
    EXPECT_EQ(top_changes.last().at(0).value<QWidget*>(), first);
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), first->field) << "the focus is back where it was";
    EXPECT_TRUE(first->button->isEnabled());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // Qt enables the children along with their page, except those that were disabled on their own;
    // that difference is what this check relies on.
    EXPECT_FALSE(first->disabled_button->isEnabled()) << "its owner's state survives";
    EXPECT_TRUE(first->disabled_button->isHidden()) << "and what its owner hid stays hidden";

    stack.raise(first);
    EXPECT_EQ(top_changes.count(), 3) << "raising the top page changes nothing";

    stack.raise(second);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), second->button);
}

TEST_F(PageStackTest, DestroyingTheTopPageUncoversThePageBelow)
{
    PageStack& stack = window->pages();
    auto* below = new TestPage(*window, "below");
    auto* above = new TestPage(*window, "above");
    settle();
    // The spy starts once both pages exist, so the changes made by building them are not counted
    // and the delete gives exactly one.
    QSignalSpy top_changes(&stack, &PageStack::top_changed);

    delete above;
    EXPECT_EQ(stack.top(), below);
    EXPECT_TRUE(below->isEnabled());
    ASSERT_EQ(top_changes.count(), 1);
    EXPECT_EQ(top_changes.last().at(0).value<QWidget*>(), below);

    auto* middle = new TestPage(*window, "middle");
    auto* top = new TestPage(*window, "top");
    delete middle;
    EXPECT_EQ(stack.top(), top) << "a covered page going away changes nothing above it";
    EXPECT_FALSE(below->isEnabled());
}
