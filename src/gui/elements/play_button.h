#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture used as a button, without text: "play.png" at 40 x 40, "play-dark.png" while the
// pointer is over it. It has no action of its own; its owner connects `clicked`, which a left
// click, Space, Enter and an assistive technology's press all give. A handler of `clicked` can
// ask which modifier keys the learner held for that click (Shift with a click or Space).
class PlayButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PlayButton(QWidget* parent);

    void on_enter();
    void on_leave();
    // The picture shown now.
    const QPixmap& picture() const { return *shown; }
    bool shows_hover_picture() const { return shown == &hover_picture; }
    // The modifiers held for the click being handled; none for a click from code or from an
    // assistive technology.
    Qt::KeyboardModifiers click_modifiers() const { return modifiers; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap normal_picture;
    QPixmap hover_picture;
    const QPixmap* shown;
    Qt::KeyboardModifiers modifiers;
};
