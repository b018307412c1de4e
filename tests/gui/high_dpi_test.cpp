#include "gui/elements/elements.h"
#include "gui/views/practice_view.h"
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>

namespace {

// This program runs as on a screen with twice as many pixels as layout units: the scale is set
// while static objects are made, before main builds the application.
const bool twice_the_pixels = qputenv("QT_SCALE_FACTOR", "2");

class HighDpiTest : public GuiFixture
{ };

} // namespace

TEST_F(HighDpiTest, PicturesAreMadeAtTheScreensPixelRatioAndDrawnPixelForPixel)
{
    ASSERT_TRUE(twice_the_pixels);
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    PracticePage* page = open_practice_page(make_learner());

    auto* title = find<PictureLabel>(*page, "title_text");
    const QPixmap& avatar = title->picture();
    EXPECT_EQ(avatar.devicePixelRatio(), 2.0);
    EXPECT_EQ(avatar.size(), QSize(120, 120));
    EXPECT_EQ(avatar.deviceIndependentSize(), QSizeF(60, 60)) << "the layout is unchanged";

    // Drawn on the label, every opaque pixel of the avatar lands unscaled on one screen pixel.
    const QImage shown = title->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.devicePixelRatio(), 2.0);
    const QImage source = avatar.toImage().convertToFormat(QImage::Format_ARGB32);
    const int left = 2 * 10; // the title's padding
    const int top = title->height() - 60; // centred: half the spare height, in pixels
    int opaque = 0;
    int differing = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(source.pixel(x, y)) != 255)
                continue;
            ++opaque;
            differing += shown.pixel(left + x, top + y) != source.pixel(x, y);
        }
    }
    EXPECT_GT(opaque, 120 * 120 / 3);
    EXPECT_EQ(differing, 0);

    QLabel* cat = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->accessibleName() == "A cat")
            cat = label;
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(cat->pixmap().size(), QSize(400, 400));

    const QIcon bug = find<QAbstractButton>(*page, "report_bug_btn")->icon();
    const QPixmap bug_at_two = bug.pixmap(QSize(13, 13), 2.0);
    EXPECT_EQ(bug_at_two.size(), QSize(26, 26)) << "the icon's own pixels, not stretched ones";
    EXPECT_EQ(bug_at_two.devicePixelRatio(), 2.0);
}
