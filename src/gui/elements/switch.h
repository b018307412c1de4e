#pragma once

#include <QCheckBox>

// An on/off switch with its text to the right: a pill whose knob sits right and fills with the
// accent colour when on. Its value is isChecked(); Space toggles it.
class Switch : public QCheckBox
{
    Q_OBJECT

public:
    Switch(QWidget* parent, const QString& text, const QFont& font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};
