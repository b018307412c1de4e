#pragma once

#include "core/config.h"

#include <QFrame>

class PageServices;

// The base of the bordered blocks inside pages: BLOCK_BACKGROUND, with border a 2-pixel
// BLOCK_BORDER frame. A block is at least width x height; one that must not grow with its
// content calls keep_size.
class BaseFrame : public QFrame
{
    Q_OBJECT

public:
    BaseFrame(QWidget* parent, PageServices& controller, int width = config::WINDOW_WIDTH - 200,
              int height = 200, bool border = true);

    PageServices& controller;

protected:
    void keep_size();
    void paintEvent(QPaintEvent* event) override;

private:
    bool border;
};
