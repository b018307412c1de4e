/*
 * Makes room for a picture inside a QLabel by widening its left margin, then paints the picture
 * into that room. Each change of picture or padding goes through update_margins, so the margins,
 * least height and layout hints stay in step. The size methods take over from QLabel only when a
 * wrap length is set.
 */
#include "gui/elements/picture_label.h"

#include <QPainter>
#include <algorithm>

namespace {
// Between the picture and the text.
constexpr int PICTURE_GAP = 4;
} // namespace

PictureLabel::PictureLabel(QWidget* parent, const QString& text, int padding)
    : QLabel(parent)
    , padding(padding)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    update_margins();
}

void PictureLabel::set_picture(const QPixmap& picture)
{
    shown_picture = picture;
    update_margins();
}

void PictureLabel::clear_all()
{
    // clear() empties only QLabel's own content; the picture is held here, and dropping it also
    // gives its margin back.
    clear();
    set_picture({});
}

void PictureLabel::set_padding(int pixels)
{
    padding = pixels;
    update_margins();
}

void PictureLabel::set_wrap_length(int pixels)
{
    wrap_length = pixels;
    setWordWrap(pixels > 0);
    updateGeometry();
}

void PictureLabel::set_colours(const QColor& text, const QColor& background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        colours.setColor(QPalette::Window, background);
        setAutoFillBackground(true);
    }
    setPalette(colours);
}

void PictureLabel::update_margins()
{
    // Layout units, not pixels: a 10 x 20 pixmap at ratio 2 takes 5 x 10.
    const QSize size = shown_picture.deviceIndependentSize().toSize();
    const int picture_width = shown_picture.isNull() ? 0 : size.width() + PICTURE_GAP;
    setContentsMargins(padding + picture_width, 0, padding, 0);
    // QLabel measures only the text, so a picture taller than it needs this least height, which
    // sizeHint and heightForWidth read back.
    setMinimumHeight(shown_picture.isNull() ? 0 : size.height());
    updateGeometry();
    update();
}

int PictureLabel::wrapped_width() const
{
    const QMargins margins = contentsMargins();
    const int natural = fontMetrics().horizontalAdvance(text());
    // A text 350 wide, wrapped at 200 with margins 15 and 6, gives 200 + 15 + 6 + 1 = 222. The
    // extra pixel keeps a text that just fits from wrapping.
    return std::min(natural, wrap_length) + margins.left() + margins.right() + 1;
}

QSize PictureLabel::sizeHint() const
{
    if (wrap_length <= 0)
        return QLabel::sizeHint();
    const int width = wrapped_width();
    return {width, std::max(QLabel::heightForWidth(width), minimumHeight())};
}

QSize PictureLabel::minimumSizeHint() const
{
    return wrap_length > 0 ? sizeHint() : QLabel::minimumSizeHint();
}

bool PictureLabel::hasHeightForWidth() const
{
    return wrap_length > 0 || QLabel::hasHeightForWidth();
}

int PictureLabel::heightForWidth(int width) const
{
    if (wrap_length <= 0)
        return QLabel::heightForWidth(width);
    // A label aligned in its cell is only as wide as its hint, however wide the cell.
    const int shown_width = std::min(width, wrapped_width());
    return std::max(QLabel::heightForWidth(shown_width), minimumHeight());
}

void PictureLabel::paintEvent(QPaintEvent* event)
{
    // QLabel paints first and stays inside its margins, so the picture never covers the text.
    QLabel::paintEvent(event);
    if (shown_picture.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = shown_picture.deviceIndependentSize();
    painter.drawPixmap(QPointF(padding, (height() - size.height()) / 2.0), shown_picture);
}
