#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;
class Scheduler;

// A tip that shows once the pointer has rested on the widget for 0.7 s: plain text in TEXT on
// BLOCK_BACKGROUND inside a 1-pixel TEXT border, broken into lines at its own line breaks. It goes
// when the pointer leaves or presses. It stays whole on the screen: near an edge it shows on the
// pointer's other side. Assistive technology reads the text given at construction as the
// widget's description.
class CustomToolTip : public QObject
{
    Q_OBJECT

public:
    static constexpr int DELAY_MS = 700;

    CustomToolTip(QWidget* widget, const QString& text, Scheduler& scheduler);
    ~CustomToolTip() override;

    bool is_shown() const;
    QString text() const { return tip_text; }
    // From the next showing on; an empty text shows no tip.
    void set_text(const QString& text);
    // The window the tip shows in, once it has shown.
    QLabel* tip() const { return window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointer_moved(QPoint global_position);
    void show_if_rested(unsigned long long move);
    void hide_tip();

    QWidget* widget;
    QString tip_text;
    Scheduler& scheduler;
    // Counts pointer moves; a check finds the pointer rested when no move came after it.
    unsigned long long moves = 0;
    bool pointer_inside = false;
    QPoint pointer;
    QPointer<QLabel> window;
};
