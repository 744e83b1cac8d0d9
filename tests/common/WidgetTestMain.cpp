#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on real Qt widgets; the platform comes from QT_QPA_PLATFORM
// (offscreen unless told otherwise).
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Also when CTest lists the tests, outside the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
