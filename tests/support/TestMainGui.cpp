// Test main of widget test programs (run on the offscreen platform).
#include "platform/gui/Application.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tavo::test::prepareEnvironment();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    platform::prepareApplication(app);
    TavoTestSetup();
    const int rc = RUN_ALL_TESTS();
    tavo::test::cleanupEnvironment();
    return rc;
}
