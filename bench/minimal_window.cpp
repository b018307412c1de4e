// The least a Qt Widgets program does to show a window: an empty 800x600 widget, the yardstick of
// window_mapped_bench. With --menu-bar, the least a window with text does: the same size in a
// main window under a menu bar of one menu, which loads the fonts and measures a text before the
// window is shown.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <string_view>

int main(int argc, char** argv)
{
    const bool menu_bar = argc == 2 && std::string_view(argv[1]) == "--menu-bar";
    QApplication application(argc, argv);
    QMainWindow window;
    if (menu_bar)
        window.menuBar()->addMenu("&Help")->addAction("About");
    window.setCentralWidget(new QWidget);
    window.resize(800, 600);
    window.show();
    return application.exec();
}
