// The main of every test program that drives real widgets: one QApplication on the offscreen
// platform for all tests, with Arial mapped as the program maps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "trellium/host/objects.h"

int main(int argc, char** argv) {
    // Test discovery runs the program at build time, outside ctest's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    trellium::host::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
