// Test main of GUI-free test programs.
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tavo::test::prepareEnvironment();
    // As the program starts: a file-size limit is a write that fails.
    platform::treatFileSizeLimitAsWriteError();
    // An answer scripted for a box that never came fails the test that scripted it.
    platform::ScriptedMessageBoxes::SetUnusedAnswersReport([](const std::string& words) { ADD_FAILURE() << words; });
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tavo"));
    app.setOrganizationName(QStringLiteral("Tavo"));
    platform::useCNumericLocale();
    TavoTestSetup();
    const int rc = RUN_ALL_TESTS();
    tavo::test::cleanupEnvironment();
    return rc;
}
