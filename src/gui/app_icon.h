#pragma once

#include <QIcon>

// The program's icon from the renderings in assets/app_icon, the same pictures the desktop's
// icon theme is given, so the window and the menu entry show one icon.
QIcon app_icon();
