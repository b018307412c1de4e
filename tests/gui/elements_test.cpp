/*
 * Checks the small widgets that the pages are built from, each placed on a bare page of the main
 * window. Input is delivered as Qt events, through the accessibility interface or from the
 * clipboard, and results are read from the widgets' own state or from pixels of a grabbed picture.
 * Delays run on the fixture's clock, so a tooltip's rest time is stepped through exactly, without
 * waiting. The last tests leave the widgets themselves: they follow the bug-report link, end the
 * event loop and change the avatar folder on disk.
 */
#include "core/user.h"
#include "gui/elements/elements.h"
#include "gui/page_stack.h"
#include "gui/palette.h"
#include "gui/views/base_view.h"
#include "gui_fixture.h"
#include "platform/locations.h"
#include "url_catcher.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <fstream>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Gives every test an empty page to serve as the parent of its widgets. The widgets are made with
// new and not deleted by the tests, since a Qt parent deletes its children.
class ElementsTest : public GuiFixture
{
protected:
    ElementsTest()
        : page(new BaseView(window->pages(), *window))
    {
        // Pending events are handled first, so the page is in place before a test adds widgets and
        // looks at focus or pixels.
        settle();
    }

    // The widget as the pointer enters it, at its centre.
    static void enter(QWidget& widget)
    {
        const QPointF centre = QRectF(widget.rect()).center();
        // The event carries the same point three times: within the widget, within its window and
        // on the screen. It is sent straight to the widget, so the real pointer need not move.
        QEnterEvent event(centre, widget.mapTo(widget.window(), centre),
                          widget.mapToGlobal(centre));
        QApplication::sendEvent(&widget, &event);
    }

    // The counterpart of enter(); it ends the hover without moving a real pointer.
    static void leave(QWidget& widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }

    // QPixmap has no comparison of its own, so the pixels are compared as images.
    static bool same_picture(const QPixmap& left, const QPixmap& right)
    {
        return left.toImage() == right.toImage();
    }

    BaseView* page;
};

// QString::size() counts UTF-16 units, of which an emoji such as 😀 takes two; converted to UCS-4
// it counts as one character.
qsizetype code_points_of(const QString& text)
{
    return text.toUcs4().size();
}

} // namespace

TEST_F(ElementsTest, AnEntryFieldRefusesWholeEveryEditPastItsLimitAndAlwaysAllowsDeleting)
{
    // The last argument turns the limit of 20 characters on; the field made without it at the end
    // of this test takes 30.
    auto* field = new EntryField(page, {}, "placeholder", 250, true);
    field->show();
    field->setFocus();
    QTest::keyClicks(field, "abcdefghijklmnopqrst");
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrst") << "20 characters fit";
    QTest::keyClicks(field, "u");
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrst") << "the 21st is refused";

    // Two deletions leave 18 characters. Pasting "xyz" would make 21 and is refused whole, not cut
    // to fit, while "xy" makes exactly 20 and goes in.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "abcdefghijklmnopqr");
    QApplication::clipboard()->setText("xyz");
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "abcdefghijklmnopqr")
        << "a paste that would pass the limit, refused whole";
    QApplication::clipboard()->setText("xy");
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrxy");

    field->clear();
    // These are 40 UTF-16 units but 20 code points, so a limit counted in units would refuse them.
    const QString twenty_emoji = QString::fromUtf8("😀").repeated(20);
    field->insert(twenty_emoji);
    EXPECT_EQ(field->text(), twenty_emoji) << "characters are code points";
    field->insert("a");
    EXPECT_EQ(field->text(), twenty_emoji);

    auto* unlimited = new EntryField(page, {}, "placeholder");
    unlimited->insert(QString(30, 'a'));
    EXPECT_EQ(unlimited->text().size(), 30) << "the limit holds only with validate on";
}

// Typing is not the only way in: text also comes from assistive tools, drops and input methods.
// Each way is tried with text that is too long and with text that just fits.
TEST_F(ElementsTest, AnEntryFieldsLimitHoldsForEveryWayTextArrivesAndEnterAlwaysAnswers)
{
    auto* field = new EntryField(page, {}, "placeholder", 250, true);
    field->show();
    field->setFocus();
    // QLineEdit emits returnPressed only while its input is acceptable, so this also shows that a
    // refused edit does not leave the field in a state where Enter is dead.
    QSignalSpy enter(field, &QLineEdit::returnPressed);
    const QString start = "abcdefghijklmnopqr";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const QString long_text(10240, 'x');

    // From the 18 characters of `start`, each way ends at 21 with "xyz" and at 20 with "xy". The
    // replace swaps one character for "#" plus the text, and the value way sends `start` again in
    // front of the text.
    const struct
    {
        const char* way;
        std::function<void(const QString&)> arrive;
    } ways[] = {
        {"accessible insert", [&](const QString& text) { editable->insertText(2, text); }},
        {"accessible replace",
         [&](const QString& text) { editable->replaceText(0, 1, "#" + text); }},
        {"accessible value",
         [&](const QString& text) { accessible->setText(QAccessible::Value, start + text); }},
        {"drop",
         [&](const QString& text) {
             // The data belongs to this function and has to outlive both events, which only point
             // to it.
             QMimeData data;
             data.setText(text);
             // The drop reaches only the widget that accepted the drag's entry.
             QDragEnterEvent entry(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(field, &entry);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &drop);
         }},
        {"input method",
         [&](const QString& text) {
             // Only a commit string is set, as when an input method hands over finished text.
             QInputMethodEvent composed;
             composed.setCommitString(text);
             QApplication::sendEvent(field, &composed);
         }},
    };
    for (const auto& way : ways) {
        // Every way starts from the same text, with the cursor inside it and not at its end.
        field->setText(start);
        field->setCursorPosition(4);
        for (const QString& refused : {long_text, QString("xyz")}) {
            way.arrive(refused);
            // Compared with EXPECT_TRUE so that a failure prints the length and not a text of
            // 10240 characters.
            EXPECT_TRUE(field->text() == start)
                << way.way << ": refused whole, not " << field->text().size() << " characters";
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Enter was pressed once after each of the two refusals.
        EXPECT_EQ(enter.size(), 2) << way.way << ": Enter answers whatever was refused";
        enter.clear();
        way.arrive("xy");
        // The ways put the text in different places, so the count and the presence of "xy" are
        // checked, not the whole result.
        EXPECT_EQ(code_points_of(field->text()), 20) << way.way << ": up to the limit it goes in";
        EXPECT_TRUE(field->text().contains("xy")) << way.way;
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(enter.size(), 1) << way.way;
        enter.clear();
    }

    field->setText(start);
    editable->deleteText(0, 3);
    EXPECT_EQ(field->text(), "defghijklmnopqr") << "deleting always goes";
    // This "s" is the last accepted edit. The refused paste must not become an undo step or clear
    // the history, so Undo takes away the "s" and leaves the 15 letters from before it.
    QTest::keyClicks(field, "s");
    QApplication::clipboard()->setText(long_text);
    QTest::keySequence(field, QKeySequence::Paste);
    QTest::keySequence(field, QKeySequence::Undo);
    EXPECT_EQ(field->text(), "defghijklmnopqr") << "a refused paste keeps the undo history";
}

// A field with a placeholder must leave the focus alone, since taking it would be a side effect of
// merely building the page.
TEST_F(ElementsTest, AnEntryFieldTakesTheFocusOnlyWithoutAPlaceholder)
{
    auto* with_placeholder = new EntryField(page, {}, "Enter the word");
    EXPECT_NE(QApplication::focusWidget(), with_placeholder);
    auto* with_text = new EntryField(page, "Ann");
    with_placeholder->show();
    with_text->show();
    // The focus is settled only after both fields are shown and the pending events have run.
    settle();
    EXPECT_EQ(with_text->text(), "Ann");
    EXPECT_EQ(QApplication::focusWidget(), with_text);
    EXPECT_TRUE(with_placeholder->text().isEmpty());
}

TEST_F(ElementsTest, ACtaButtonBuiltDisabledIgnoresClicksUntilItsOwnerEnablesIt)
{
    int runs = 0;
    auto* button = new CTAButton(
        page, "Check", 125, 35, [&] { ++runs; }, CTAButton::State::Disabled);
    button->show();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->fill(), palette::STEEL_GREY);
    // A disabled button must swallow the click, so the counter stays at 0.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 0);

    button->set_state(CTAButton::State::Normal);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->fill(), palette::ACCENT);
    QTest::mouseClick(button, Qt::LeftButton);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    // One click and one press of Return after enabling; the earlier click is not made up for.
    EXPECT_EQ(runs, 2);
    // The width passed in is a minimum, while the height is kept exactly.
    EXPECT_GE(button->sizeHint().width(), 125);
    EXPECT_EQ(button->sizeHint().height(), 35);

    button->set_state(CTAButton::State::Disabled);
    EXPECT_EQ(button->fill(), palette::STEEL_GREY);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(ElementsTest, OutlinedButtonsShowThePageThroughTheirClearFill)
{
    // A fill the style sheet cannot read would be drawn black, or in the style's own colour.
    QPushButton* buttons[] = {new Button(page, {}, {}, {}, 120, 35), page->report_bug_btn()};
    for (QPushButton* button : buttons) {
        // Both buttons are put in the same place, one after the other; hiding each at the end
        // keeps it out of the next one's picture.
        button->move(20, 20);
        button->show();
        settle();
        // Right of the text, inside the border.
        const QImage picture = page->grab(button->geometry()).toImage();
        EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() / 2),
                  palette::PAGE_BACKGROUND)
            << button->objectName().toStdString();
        button->hide();
    }
}

TEST_F(ElementsTest, APlayButtonSwapsItsPictureUnderThePointerAndPlaysByKeyboard)
{
    auto* play = new PlayButton(page);
    play->show();
    // The expected pictures are loaded at 40 by 40, the size compared with the button's, because a
    // different scale would give different pixels.
    const QPixmap normal = load_picture("assets/play.png", QSize(40, 40));
    const QPixmap hover = load_picture("assets/play-dark.png", QSize(40, 40));
    EXPECT_TRUE(same_picture(play->picture(), normal));
    // Two rounds show that leaving really restores the first picture and that a second hover works
    // like the first.
    for (int round = 0; round < 2; ++round) {
        enter(*play);
        EXPECT_TRUE(same_picture(play->picture(), hover));
        leave(*play);
        EXPECT_TRUE(same_picture(play->picture(), normal)) << "play.png again after leaving";
    }

    QSignalSpy clicks(play, &PlayButton::clicked);
    play->setFocus();
    QTest::keyClick(play, Qt::Key_Space);
    QTest::keyClick(play, Qt::Key_Return);
    QTest::mouseClick(play, Qt::LeftButton);
    // Space, Return and the mouse each count once.
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ElementsTest, AShippedPictureIsReadOncePerSizeAndAMissingOneStillFails)
{
    // A pixmap's cache key stays the same across copies and differs for one decoded separately, so
    // equal keys show that the second load reused the first. The requested size is part of what is
    // remembered: 30 by 30 gives another picture.
    const QPixmap first = load_picture("assets/correct.png", QSize(15, 15));
    EXPECT_EQ(load_picture("assets/correct.png", QSize(15, 15)).cacheKey(), first.cacheKey())
        << "the same decoded picture, not a second read";
    const QPixmap larger = load_picture("assets/correct.png", QSize(30, 30));
    EXPECT_NE(larger.cacheKey(), first.cacheKey());
    EXPECT_EQ(larger.size(), QSize(30, 30));
    // A picture that cannot be found throws and does not come back as an empty pixmap.
    EXPECT_THROW(load_picture("assets/missing.png", QSize(15, 15)), PictureError);
}

TEST_F(ElementsTest, AHintLabelWithItsIconHasPadding6AndWithoutItKeepsTheCallersPadding)
{
    // Both labels ask for a padding of 20. With the icon that is overridden by 6, so the left
    // margin becomes 15 to make room for the icon and the gap; without the icon the 20 holds on
    // both sides.
    auto* with_icon = new HintLabel(page, "A hint", 200, true, 20);
    auto* without_icon = new HintLabel(page, "A hint", 200, false, 20);
    EXPECT_EQ(with_icon->picture().size(), QSize(5, 10));
    EXPECT_EQ(with_icon->contentsMargins().right(), 6);
    EXPECT_EQ(with_icon->contentsMargins().left(), 6 + 5 + 4) << "padding, icon, gap";
    EXPECT_TRUE(without_icon->picture().isNull());
    EXPECT_EQ(without_icon->contentsMargins(), QMargins(20, 0, 20, 0));
    EXPECT_EQ(with_icon->textFormat(), Qt::PlainText);

    auto* long_hint = new HintLabel(page, QString("word ").repeated(40), 200);
    // The limit is the 200 of text plus 15 on the left and 6 on the right, with one pixel of
    // slack: 222. The height then shows that the 40 words really ran over more than two lines.
    EXPECT_LE(long_hint->sizeHint().width(), 200 + 6 + 5 + 4 + 6 + 1) << "wrapped at 200 pixels";
    EXPECT_GT(long_hint->sizeHint().height(), 2 * long_hint->fontMetrics().height());
}

// A layout may give the label less width than it asks for, and the height must then be worked out
// from the width it gets, or the last line would be cut off.
TEST_F(ElementsTest, AWrappedHintSqueezedByItsCellTakesTheHeightOfTheLinesItThenNeeds)
{
    auto* hint = new HintLabel(page, "Click the button to see the word's definition", 220);
    const QSize hint_size = hint->sizeHint();
    ASSERT_EQ(hint_size.height(), hint->heightForWidth(hint_size.width())) << "one line at ease";
    // Two pixels less than the label asks for is already too narrow for its single line.
    const int squeezed = hint_size.width() - 2;
    EXPECT_GE(hint->heightForWidth(squeezed), 2 * hint->fontMetrics().lineSpacing())
        << "two lines when its cell is narrower than it asks";
    EXPECT_EQ(hint->heightForWidth(3 * hint_size.width()), hint_size.height())
        << "a wider cell does not make its lines longer than its wrap length";
}

// The emoji variation selector, U+FE0F, after a character asks for its coloured form. The last two
// rows differ only in that selector and give different results, and their <b> and & must appear as
// typed in either text format.
TEST_F(ElementsTest, CharactersAskedForInEmojiPresentationAreDrawnInColourAndTheRestStaysText)
{
    const struct
    {
        QString text;
        bool drawn_in_colour;
        Qt::TextFormat format;
    } table[] = {
        // Liberation Sans has plain ☺ and ♥, which Qt prefers to the emoji font's.
        {QString::fromUtf8("Welcome back! ☺️"), true, Qt::RichText},
        {QString::fromUtf8("Donate ♥️"), true, Qt::RichText},
        // An emoji that the text fonts lack comes from the emoji font anyway.
        {QString::fromUtf8("Welcome back! 😎"), true, Qt::PlainText},
        {QString::fromUtf8("<b>Ann</b> & ☺"), false, Qt::PlainText},
        {QString::fromUtf8("<b>Ann</b> & ☺️"), true, Qt::RichText},
    };
    for (const auto& row : table) {
        QLabel label;
        label.setFont(arial_font(30, {.bold = true}));
        show_with_colour_emoji(label, row.text);
        // The text is white and the background comes from the palette, so strongly coloured pixels
        // can be put down to the emoji.
        label.setStyleSheet(QString("color: %1; background: %2")
                                .arg(palette::WHITE.name(), palette::BLOCK_BACKGROUND.name()));
        EXPECT_EQ(label.textFormat(), row.format) << row.text.toStdString();
        // A rich-text label holds markup, so it is turned back into plain text before it is
        // compared with what was asked for.
        const QString shown = label.textFormat() == Qt::RichText
            ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
            : label.text();
        EXPECT_EQ(shown, row.text) << "shown as the text it is";
        const QImage picture = label.grab().toImage();
        bool in_colour = false;
        // Stops at the first strongly coloured pixel. White or grey text, smoothed edges included,
        // has a low saturation and stays below the bar of 100.
        for (int y = 0; y < picture.height() && !in_colour; ++y)
            for (int x = 0; x < picture.width() && !in_colour; ++x)
                in_colour = picture.pixelColor(x, y).hsvSaturation() > 100;
        EXPECT_EQ(in_colour, row.drawn_in_colour) << row.text.toStdString();
    }
}

TEST_F(ElementsTest, LinesAlwaysShowFull)
{
    const struct
    {
        SolidBar* bar;
        QSize size;
        QColor colour;
    } table[] = {
        {new GreyLine(page, 750), {750, 2}, palette::SEPARATOR},
        {new ThickLine(page, palette::GREEN), {80, 7}, palette::GREEN},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.bar->size(), row.size);
        const QImage picture = row.bar->grab().toImage();
        // One pixel in the middle and one 4 pixels from the right end are read, so a bar filled
        // only halfway would fail.
        EXPECT_EQ(picture.pixelColor(row.size.width() / 2, row.size.height() / 2), row.colour);
        EXPECT_EQ(picture.pixelColor(row.size.width() - 4, row.size.height() / 2), row.colour);
    }
}

TEST_F(ElementsTest, ATooltipShowsAfterSevenTenthsOfASecondAtRest)
{
    auto* header = new QLabel("Times to spell", page);
    header->show();
    // The tip runs on the window's scheduler, which the fixture's clock drives; 699 ms is still
    // too early and one more millisecond shows it.
    CustomToolTip tip(header, "first line\n<b>second</b> line", window->scheduler());
    enter(*header);
    clock->advance(699ms);
    EXPECT_FALSE(tip.is_shown());
    clock->advance(1ms);
    ASSERT_TRUE(tip.is_shown());
    EXPECT_EQ(tip.tip()->text(), "first line\n<b>second</b> line");
    // The tip's text contains <b>, which has to appear as characters and not as bold type.
    EXPECT_EQ(tip.tip()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(tip.tip()->styleSheet().contains("border: 1px solid " + palette::TEXT.name()));
    // The same words are given to assistive tools, which do not depend on hovering.
    EXPECT_EQ(header->accessibleDescription(), "first line\n<b>second</b> line");

    leave(*header);
    EXPECT_FALSE(tip.is_shown());
    enter(*header);
    clock->advance(400ms);
    // No button is held: it is a plain movement, which starts the 700 ms again. At 800 ms after
    // entering, only 400 ms have passed since the move; 300 ms more complete the rest.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), header->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    clock->advance(400ms);
    EXPECT_FALSE(tip.is_shown()) << "a move starts the rest again";
    clock->advance(300ms);
    EXPECT_TRUE(tip.is_shown());
}

TEST_F(ElementsTest, ATooltipStaysWholeOnTheScreenNearItsEdges)
{
    auto* header = new QLabel("Times to spell", page);
    header->show();
    CustomToolTip tip(header, "a tip long enough to pass the edge of the screen\nin two lines",
                      window->scheduler());
    const QRect area = header->screen()->availableGeometry();
    // Two pixels inside three of the screen's corners there is no room for the tip in the usual
    // direction; the centre is the plain case for comparison.
    for (const QPoint pointer : {area.bottomRight() - QPoint(2, 2), area.topRight() + QPoint(-2, 2),
                                 area.bottomLeft() + QPoint(2, -2), area.center()}) {
        // Only the screen position changes from round to round; the position within the widget
        // stays at 3, 3. The header itself does not have to be moved to the edge.
        QEnterEvent entry(QPointF(3, 3), QPointF(3, 3), pointer);
        QApplication::sendEvent(header, &entry);
        clock->advance(700ms);
        ASSERT_TRUE(tip.is_shown());
        EXPECT_TRUE(area.contains(tip.tip()->frameGeometry()))
            << "at " << pointer.x() << "," << pointer.y();
        EXPECT_FALSE(tip.tip()->frameGeometry().contains(pointer)) << "never under the pointer";
        // Hides the tip, so that each position starts from a fresh entry.
        leave(*header);
    }
}

TEST_F(ElementsTest, EachReadOfTheReportButtonMakesANewButtonThatOpensTheBugReport)
{
    // Catches mailto links for the length of the test, so that the click is recorded here and no
    // mail program is started.
    UrlCatcher mail({"mailto"});
    QPushButton* first = page->report_bug_btn();
    QPushButton* second = page->report_bug_btn();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->text(), "Report a bug");
    EXPECT_EQ(first->sizeHint(), QSize(90, 20));
    first->click();
    ASSERT_EQ(mail.opened.size(), 1U);
    EXPECT_EQ(mail.opened[0].scheme(), "mailto");
}

TEST_F(ElementsTest, CloseAppEndsTheProgramFromAnyPage)
{
    // A second page is laid over the first and its button is the one used, so closing does not
    // depend on being the first page.
    auto* upper = new BaseView(window->pages(), *window);
    settle();
    EXPECT_EQ(page->close_button(), page->close_button()) << "one close button per page";
    // exec() blocks until the program ends, so the click has to be scheduled beforehand; it runs
    // as soon as the loop starts.
    QTimer::singleShot(0, upper->close_button(), &QPushButton::click);
    // A way out in case the button does not end the loop: after five seconds the exit code 2 fails
    // the check below, where the test would otherwise hang.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0) << "the event loop ends";
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ElementsTest, AvatarsResolveOnlyToListedPicturesThatLoad)
{
    // The file has a picture's name but not its content, so it appears in the listing and must
    // still be left out of the loadable avatars.
    std::ofstream(avatars_folder() / "broken.png") << "not a picture";
    const std::vector<std::string> loadable = loadable_avatars();
    EXPECT_EQ(std::count(loadable.begin(), loadable.end(), "broken.png"), 0);
    EXPECT_EQ(loadable.size(), 16U);
    std::vector<std::string> listed = get_avatars_list();
    // With the broken file taken out, the listing must equal the loadable avatars in content and
    // in order.
    std::erase(listed, "broken.png");
    EXPECT_EQ(loadable, listed) << "the listing order is kept";

    const std::shared_ptr<User> ann = make_learner();
    // A stored name is kept only when it is listed and loads. Names that climb out of the folder
    // or give a full path are replaced like missing ones, even if a file exists there.
    const struct
    {
        std::string stored;
        bool kept;
    } table[] = {
        {"bear.png", true},    {"missing.png", false}, {"broken.png", false},
        {"../bug.png", false}, {"/etc/passwd", false}, {"", false},
    };
    for (const auto& row : table) {
        ann->avatar = row.stored;
        // Besides returning a picture, this may write a newly chosen name into the learner, which
        // is why the name is checked after the call.
        const QPixmap picture = resolve_avatar(*ann, 60, random);
        EXPECT_EQ(picture.size(), QSize(60, 60)) << row.stored;
        if (row.kept) {
            EXPECT_EQ(ann->avatar, row.stored);
        } else {
            EXPECT_NE(std::find(loadable.begin(), loadable.end(), ann->avatar), loadable.end())
                << row.stored << " became " << ann->avatar;
        }
        // The picture must belong to the name the learner now has; otherwise the next load would
        // show a different one.
        EXPECT_EQ(picture.toImage(), load_avatar(ann->avatar, 60).toImage()) << row.stored;
    }

    // Loads the picture once while it is good, so that the check after the change shows that an
    // earlier result is not simply handed out again.
    ASSERT_FALSE(load_avatar("bear.png", 60).isNull());
    // The folder links the shipped pictures: the link goes, so that the shipped file stays.
    fs::remove(avatars_folder() / "bear.png");
    std::ofstream(avatars_folder() / "bear.png") << "not a picture any more";
    EXPECT_TRUE(load_avatar("bear.png", 60).isNull())
        << "a file changed since it was read is read again";

    // Leaves only the broken file, so there is nothing to choose as a replacement.
    for (const auto& entry : fs::directory_iterator(avatars_folder()))
        if (entry.path().filename() != "broken.png")
            fs::remove(entry.path());
    ann->avatar = "bear.png";
    const QPixmap placeholder = resolve_avatar(*ann, 60, random);
    EXPECT_EQ(placeholder.size(), QSize(60, 60));
    EXPECT_EQ(ann->avatar, "bear.png") << "with no avatar at all the learner is left as it was";
    EXPECT_TRUE(load_avatar("broken.png", 60).isNull());
}
