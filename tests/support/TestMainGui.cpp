// Test main of widget test programs (run on the offscreen platform).
#include "platform/Paths.h"
#include "platform/gui/Application.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// QTRY_VERIFY and QTRY_COMPARE report a failure to Qt Test's own result and
// return from the test, which GoogleTest then counts as passed. Qt Test's
// failed flag stays set once raised, so a test is charged only when the flag
// rose during it.
class QtTestFailuresCount : public ::testing::EmptyTestEventListener {
    bool failedBefore_ = false;
    void OnTestStart(const ::testing::TestInfo&) override { failedBefore_ = QTest::currentTestFailed(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!failedBefore_ && QTest::currentTestFailed())
            ADD_FAILURE() << "a Qt Test check (QTRY_VERIFY, QTRY_COMPARE) failed; its message is printed above";
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tavo::test::prepareEnvironment();
    // As the program starts: a file-size limit is a write that fails.
    platform::treatFileSizeLimitAsWriteError();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    platform::prepareApplication(app);
    TavoTestSetup();
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtTestFailuresCount);
    const int rc = RUN_ALL_TESTS();
    tavo::test::cleanupEnvironment();
    return rc;
}
