#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

// A label with an optional picture left of its text and some inner horizontal padding. Its text
// is always plain text. With a wrap length its lines break at word boundaries once they would
// pass that many pixels.
class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PictureLabel(QWidget* parent, const QString& text = {}, int padding = 0);

    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return shown_picture; }
    // No text and no picture.
    void clear_all();
    void set_padding(int padding);
    void set_wrap_length(int pixels);
    // No background (an invalid colour) leaves the label unfilled.
    void set_colours(const QColor& text, const QColor& background);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A wrapped label asks for the lines it takes at the width it is given, which is its hint's
    // width or less when its cell is narrower; a squeezed label wraps once more instead of
    // cutting its text off.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void update_margins();
    // The width a wrapped label asks for: its text up to the wrap length, and the margins.
    int wrapped_width() const;

    QPixmap shown_picture;
    int padding;
    int wrap_length = 0;
};
