/*
 * Shows a tip for one widget by filtering its events. A pointer move while no tip shows raises a
 * counter and schedules a check that carries the new value; show_if_rested acts only if that value
 * is still current, so outdated checks lapse without being cancelled. Leaving, hiding and pressing
 * all end in hide_tip. The label is built at the first showing and then reused.
 */
#include "gui/elements/custom_tool_tip.h"

#include "gui/dark_theme.h"
#include "gui/elements/fonts.h"
#include "gui/scheduler.h"

#include <QEnterEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <chrono>

namespace {

// Below and right of the pointer, as tips go; flipped to its other side where that would pass
// the screen's edge, and never off the screen.
QPoint tip_place(QPoint pointer, QSize size, const QScreen* screen)
{
    const QPoint below_right = pointer + QPoint(12, 16);
    if (!screen)
        return below_right;
    // QRect::right() is the last pixel inside, hence the + 1 below. On an area 1920 wide starting
    // at 0, with the pointer at x 1900 and a tip 100 wide, 1912 + 100 passes 1920, so the tip
    // moves to 1900 - 4 - 100 = 1796.
    const QRect area = screen->availableGeometry();
    QPoint place = below_right;
    if (place.x() + size.width() > area.right() + 1)
        place.setX(pointer.x() - 4 - size.width());
    if (place.y() + size.height() > area.bottom() + 1)
        place.setY(pointer.y() - 4 - size.height());
    // std::clamp needs its upper bound no lower than its lower one. The max ensures that for a tip
    // wider than the screen, which then starts at the left edge.
    place.setX(
        std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    place.setY(
        std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    return place;
}

} // namespace

CustomToolTip::CustomToolTip(QWidget* widget, const QString& text, Scheduler& scheduler)
    : QObject(widget)
    , widget(widget)
    , tip_text(text)
    , scheduler(scheduler)
{
    widget->setAttribute(Qt::WA_Hover);
    // Without tracking, moves arrive only while a button is held.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // A description the widget already has is kept.
    if (widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(text);
}

CustomToolTip::~CustomToolTip()
{
    // The label has no parent to delete it.
    delete window;
}

bool CustomToolTip::is_shown() const
{
    return window && window->isVisible();
}

void CustomToolTip::set_text(const QString& text)
{
    tip_text = text;
    if (window)
        window->setText(text);
    if (text.isEmpty())
        hide_tip();
}

bool CustomToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        pointer_inside = true;
        pointer_moved(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseMove:
        // Once the tip is up, further moves neither shift it nor restart the wait.
        if (pointer_inside && !is_shown())
            pointer_moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        pointer_inside = false;
        hide_tip();
        break;
    case QEvent::MouseButtonPress:
        hide_tip();
        break;
    default:
        break;
    }
    // The event is only observed; the widget still receives it.
    return false;
}

void CustomToolTip::pointer_moved(QPoint global_position)
{
    pointer = global_position;
    const unsigned long long move = ++moves;
    scheduler.after(std::chrono::milliseconds(DELAY_MS), this,
                    [this, move] { show_if_rested(move); });
}

void CustomToolTip::show_if_rested(unsigned long long move)
{
    if (move != moves || !pointer_inside || !widget->isVisible() || tip_text.isEmpty())
        return;
    if (!window) {
        window = new QLabel(nullptr, Qt::ToolTip);
        window->setTextFormat(Qt::PlainText);
        window->setText(tip_text);
        window->setStyleSheet(theme::tool_tip_sheet());
        window->setFont(default_font());
    }
    // Sized before placing, because tip_place needs the final size.
    window->adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    window->move(tip_place(pointer, window->size(), screen ? screen : widget->screen()));
    window->show();
}

void CustomToolTip::hide_tip()
{
    // Also voids a pending check: after a press 300 ms into the wait, the tip would otherwise
    // still appear 400 ms later.
    ++moves;
    if (window)
        window->hide();
}
