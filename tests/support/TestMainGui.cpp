// Test main of widget test programs (run on the offscreen platform).
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/Application.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A modal window that no script answers would wait for a person for good: a test
// whose expected question never came, or that went on to a dialog it did not
// script, would hang. Every script of a test acts from a zero timer or a queued
// call, which the event loop runs before it goes round again; so a modal window
// still on top after a round of the loop in which none of them ran has nobody to
// answer it. It fails the test, naming the window, and is closed (a dialog
// rejected, as by Escape), so that the test ends and says what it met. Each round
// while a modal window is open is made to come (an event posted to this object
// wakes the loop), so that the loop never waits for good. A progress box is no
// question: it closes when its work ends.
class UnansweredModals : public QObject {
public:
    UnansweredModals() {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &UnansweredModals::Round, Qt::DirectConnection);
    }
    ~UnansweredModals() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        // A script's step: a timer of an object that is no widget (single shots are
        // such timers), or a queued call. A widget's own timers (a blinking cursor)
        // answer nothing.
        if (o != this && ((e->type() == QEvent::Timer && !o->isWidgetType()) || e->type() == QEvent::MetaCall))
            ++steps_;
        return false;
    }

private:
    void Round() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || qobject_cast<QProgressDialog*>(w)) {
            modal_ = nullptr;
            return;
        }
        if (w != modal_ || steps_ != stepsBefore_) {
            // A new window, or scripts ran in the last round: another round.
            modal_ = w;
            stepsBefore_ = steps_;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            return;
        }
        modal_ = nullptr;
        ADD_FAILURE() << "a modal window that nothing answers was left open and is closed now: \""
                      << w->windowTitle().toStdString() << "\" (" << w->metaObject()->className() << ")";
        QPointer<QWidget> p(w);
        QMetaObject::invokeMethod(
            this,
            [p] {
                if (!p) return;
                if (auto* d = qobject_cast<QDialog*>(p.data())) d->reject();
                else p->close();
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> modal_;
    std::uint64_t steps_ = 0;
    std::uint64_t stepsBefore_ = 0;
};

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
    // An answer scripted for a box that never came fails the test that scripted it.
    platform::ScriptedMessageBoxes::SetUnusedAnswersReport([](const std::string& words) { ADD_FAILURE() << words; });
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    platform::prepareApplication(app);
    TavoTestSetup();
    UnansweredModals unanswered;
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtTestFailuresCount);
    const int rc = RUN_ALL_TESTS();
    tavo::test::cleanupEnvironment();
    return rc;
}
