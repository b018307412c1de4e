#include <QApplication>
#include <gtest/gtest.h>

// GUI test programs build their QApplication before any test runs, offscreen unless told
// otherwise, so they also run (and list their tests) on a machine without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
