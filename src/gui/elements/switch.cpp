/*
 * Replaces QCheckBox's look with a painted track, knob and text, while the base keeps the checked
 * state and handles input. sizeHint and paintEvent share the same constants, so a change to one
 * layout must be made in both.
 */
#include "gui/elements/switch.h"

#include "gui/palette.h"

#include <QPainter>

namespace {
constexpr int TRACK_WIDTH = 36;
constexpr int TRACK_HEIGHT = 18;
constexpr int GAP = 8;
} // namespace

Switch::Switch(QWidget* parent, const QString& text, const QFont& font)
    : QCheckBox(text, parent)
{
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Switch::sizeHint() const
{
    // The 4 spare pixels cover the track's 2-pixel inset and a little room after the text, and
    // above and below the track for the focus ring.
    const QFontMetrics metrics(font());
    return {TRACK_WIDTH + GAP + metrics.horizontalAdvance(text()) + 4,
            std::max(TRACK_HEIGHT, metrics.height()) + 4};
}

QSize Switch::minimumSizeHint() const
{
    return sizeHint();
}

bool Switch::hitButton(const QPoint& position) const
{
    // Makes the whole widget clickable; QCheckBox would test against the style's own indicator and
    // text, which are not what is painted here.
    return rect().contains(position);
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, (height() - TRACK_HEIGHT) / 2.0, TRACK_WIDTH, TRACK_HEIGHT);
    painter.setPen(hasFocus() ? QPen(palette::FOCUS_RING, 2) : Qt::NoPen);
    painter.setBrush(isChecked() ? palette::ACCENT : palette::SWITCH_TRACK_OFF);
    painter.drawRoundedRect(track, TRACK_HEIGHT / 2.0, TRACK_HEIGHT / 2.0);

    const qreal knob = TRACK_HEIGHT - 6;
    // The track runs from 2 to 38 and the knob is 12 wide, so its left edge is at 5 when off and
    // at 38 - 3 - 12 = 23 when on.
    const qreal knob_x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? palette::TEXT : palette::DISABLED);
    painter.drawEllipse(QRectF(knob_x, track.top() + 3, knob, knob));

    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRectF(track.right() + GAP, 0, width() - track.right() - GAP, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
