#pragma once

#include <QFrame>
#include <QPixmap>

// The verdict shown under the answer for a while: one label, 4 pixels inside a small frame of the
// page colour. Assistive technology announces its text when it shows.
class VerdictMessage : public QFrame
{
    Q_OBJECT

public:
    struct Look
    {
        QString text;
        QColor colour;
        bool bold;
        // None for the no-word message; its label then has no inner padding.
        QPixmap picture;
    };

    VerdictMessage(QWidget* parent, const Look& look);
};
