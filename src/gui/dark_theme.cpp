#include "gui/dark_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

constexpr const char* STYLE_SHEET = R"(
QMainWindow, QFrame#page_container { background-color: #333333; }
QMenuBar { background-color: #2b2b2b; color: #dce4ee; }
QMenuBar::item:selected { background-color: #3e3e3e; }
QMenu { background-color: #2b2b2b; color: #dce4ee; border: 1px solid #565b5e; }
QMenu::item:selected { background-color: #246ba3; color: #ffffff; }
QToolTip { color: #dce4ee; background-color: #2b2b2b; border: 1px solid #dce4ee; padding: 1px; }
)";

QPalette dark_palette()
{
    const QColor text("#dce4ee");
    const QColor disabled_text("#7a7f85");
    QPalette palette;
    palette.setColor(QPalette::Window, QColor("#333333"));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor("#343638"));
    palette.setColor(QPalette::AlternateBase, QColor("#2b2b2b"));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, QColor("#9ea3a8"));
    palette.setColor(QPalette::Button, QColor("#246ba3"));
    palette.setColor(QPalette::ButtonText, QColor("#ffffff"));
    palette.setColor(QPalette::BrightText, QColor("#ff4141"));
    palette.setColor(QPalette::ToolTipBase, QColor("#2b2b2b"));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor("#246ba3"));
    palette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    palette.setColor(QPalette::Link, QColor("#4a9eda"));
    palette.setColor(QPalette::Light, QColor("#4a4a4a"));
    palette.setColor(QPalette::Mid, QColor("#3a3a3a"));
    palette.setColor(QPalette::Dark, QColor("#1f1f1f"));
    palette.setColor(QPalette::Shadow, QColor("#141414"));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled_text);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor("#565b5e"));
    return palette;
}

} // namespace

void apply_dark_theme(QApplication& application)
{
    application.setStyle(QStyleFactory::create("Fusion"));
    application.setPalette(dark_palette());
    application.setStyleSheet(STYLE_SHEET);
}
