#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <functional>

// One avatar of the grid: its picture, and a white ring 3 pixels wide inside its square while it
// is the chosen one (checked). A focus ring shows where the keyboard is; the arrow keys ask the
// grid to move it.
class AvatarButton : public QAbstractButton
{
    Q_OBJECT

public:
    // step: -1 or +1 along the row, -4 or +4 between rows.
    using MoveFocus = std::function<void(const AvatarButton&, int step)>;

    // The side of the square picture.
    static constexpr int PICTURE_SIZE = 55;

    AvatarButton(QWidget* parent, const QPixmap& picture, MoveFocus move_focus);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture;
    MoveFocus move_focus;
};
