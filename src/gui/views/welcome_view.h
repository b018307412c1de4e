#pragma once

#include "gui/views/base_view.h"

// The page of the first start: the first-run welcome block, whose "Start Learning" leads to the
// registration page built together with this page.
class WelcomePage : public BaseView
{
    Q_OBJECT

public:
    WelcomePage(PageStack& parent, PageServices& controller);
};
