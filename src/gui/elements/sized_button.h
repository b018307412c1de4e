#pragma once

#include <QPushButton>
#include <functional>

// The push button under the kit's buttons: at least width x height, wider when its text needs it,
// and its command runs (through the handler guard) on a click, Space, Enter or an assistive
// technology's press.
class SizedButton : public QPushButton
{
    Q_OBJECT

public:
    SizedButton(QWidget* parent, const QString& text, std::function<void()> command, int width,
                int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int least_width;
    int fixed_height;
};
