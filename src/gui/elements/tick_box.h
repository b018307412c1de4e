#pragma once

#include <QCheckBox>

class CustomToolTip;
class Scheduler;

// A tick box of the kit: an 18 x 18 box with a 1-pixel border, a check mark when ticked, and its
// text to the right. The text is plain (an "&" is shown, never taken as a shortcut) and ends in
// "…" where it does not fit; given a scheduler, the whole text then shows as its tooltip. Its
// accessible name is always the whole text.
class TickBox : public QCheckBox
{
    Q_OBJECT

public:
    TickBox(QWidget* parent, const QString& text, const QFont& font, Scheduler* tooltips = nullptr);

    void set_text(const QString& text);
    // The whole text, shown or cut.
    const QString& label() const { return whole_text; }
    bool is_elided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    int text_width() const;
    QString shown_text() const;
    void update_tooltip();

    QString whole_text;
    CustomToolTip* tooltip = nullptr;
};
