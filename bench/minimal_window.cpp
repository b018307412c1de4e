// The least a Qt Widgets program does to show a window: an empty 800x600 widget. The yardstick of
// window_mapped_bench.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return application.exec();
}
