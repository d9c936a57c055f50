// The shared progress dialog: long work of busy sections shows in it, a click on
// "Avbryt" while the work runs stops the work at its next step with a cancellation,
// the observer it stood in for (the main window's status bar) hears the start, the
// messages and the end and has its place back afterwards; work that counts its own
// steps (a print's pages) gets false from its next step instead.

#include "toolkit/controls/ProgressDialog.h"

#include "platform/Text.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Status : public tkl::busy::Observer {
public:
    void Started() override { log.push_back("start"); }
    void MessageChanged(std::string text) override { log.push_back("msg:" + text); }
    void ProgressChanged(int) override { ++progress; }
    void Finished() override { log.push_back("finish"); }
    std::vector<std::string> log;
    int progress = 0;
};

// A user who clicks "Avbryt" as soon as the dialog shows.
class Avbryter : public QObject {
public:
    Avbryter() { qApp->installEventFilter(this); }
    ~Avbryter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* d = qobject_cast<QProgressDialog*>(o);
        if (!d || e->type() != QEvent::Show) return false;
        ++vist;
        QPointer<QProgressDialog> dialog(d);
        QMetaObject::invokeMethod(
            this,
            [dialog] {
                if (!dialog) return;
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->text() == platform::toQt("Avbryt")) QTest::mouseClick(b, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        return false;
    }
    int vist = 0;
};

struct ProgressDialogTest : ::testing::Test {
    void SetUp() override {
        tkl::busy::ResetForTests();
        tkl::owl::ProgressDialog::SetShowDelay(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        tkl::owl::ProgressDialog::SetShowDelay(std::chrono::milliseconds(300));
        tkl::busy::ResetForTests();
    }
};

TEST_F(ProgressDialogTest, ACancelClickedWhileTheWorkRunsStopsItAtTheNextStep) {
    Status status;
    Avbryter bruker;
    int steg = 0;
    bool stoppet = false;
    {
        tkl::owl::ProgressDialog dialog(nullptr, "Tverrprofilering");
        EXPECT_EQ(tkl::busy::Observer::Installed(), &dialog);
        try {
            tkl::busy::Section hele("Beregner", 100, 100);
            for (int i = 0; i < 50; ++i) {
                tkl::busy::Section del(1, 50);
                ++steg;
            }
        } catch (const tkl::busy::Cancellation&) {
            stoppet = true;
        }
        EXPECT_TRUE(dialog.WasCancelled());
        EXPECT_EQ(dialog.Dialog()->windowTitle(), QStringLiteral("Tverrprofilering p") + QChar(0xE5) + QStringLiteral("g") + QChar(0xE5) + QStringLiteral("r"));
    }
    EXPECT_TRUE(stoppet);
    EXPECT_EQ(bruker.vist, 1);
    EXPECT_LT(steg, 50);  // stopped, not run to its end
    // The status bar heard the start, the message and the end, not the steps.
    EXPECT_EQ(status.log, (std::vector<std::string>{"start", "msg:Beregner", "msg:", "finish"}));
    EXPECT_EQ(status.progress, 0);
    EXPECT_EQ(tkl::busy::Observer::Installed(), &status);
}

// The pages of a print of 20 the dialog lets through before it says stop.
int SiderTilStopp(tkl::owl::ProgressDialog& dialog) {
    int side = 0;
    while (side < 20 && dialog.Step(side, 20, "Skriver ut side " + std::to_string(side + 1))) ++side;
    return side;
}

TEST_F(ProgressDialogTest, WorkThatCountsItsOwnStepsIsToldToStop) {
    Avbryter bruker;
    tkl::owl::ProgressDialog dialog(nullptr, "Utskrift");
    EXPECT_LT(SiderTilStopp(dialog), 20);
    EXPECT_EQ(bruker.vist, 1);
    EXPECT_TRUE(dialog.WasCancelled());
}

// The label of the dialog's text, below its title.
QString Linje(const tkl::owl::ProgressDialog& dialog) {
    return dialog.Dialog()->labelText().section(QLatin1Char('\n'), 1);
}

// Steps that come faster than the eye follows leave the label and the bar at the
// last step shown; past the interval the next step shows; a click on "Avbryt" among
// the steps not shown still stops the work.
TEST_F(ProgressDialogTest, StepsWithinTheIntervalLeaveTheDialogAsItWas) {
    struct Intervall {
        explicit Intervall(std::chrono::milliseconds i) { tkl::owl::ProgressDialog::SetStepInterval(i); }
        ~Intervall() { tkl::owl::ProgressDialog::SetStepInterval(std::chrono::milliseconds(100)); }
    };
    {
        Intervall lenge(std::chrono::hours(1));
        tkl::owl::ProgressDialog dialog(nullptr, "Utskrift");
        for (int side = 0; side < 5; ++side)
            ASSERT_TRUE(dialog.Step(side, 5, "Skriver ut side " + std::to_string(side + 1)));
        EXPECT_TRUE(dialog.Dialog()->isVisible());
        EXPECT_EQ(Linje(dialog), QStringLiteral("Skriver ut side 1"));
        EXPECT_EQ(dialog.Dialog()->value(), 1);

        Avbryter bruker;
        tkl::owl::ProgressDialog avbrutt(nullptr, "Utskrift");
        EXPECT_LT(SiderTilStopp(avbrutt), 20);
        EXPECT_EQ(bruker.vist, 1);
        EXPECT_EQ(Linje(avbrutt), QStringLiteral("Skriver ut side 1"));
    }
    Intervall ingen(std::chrono::milliseconds(0));
    tkl::owl::ProgressDialog dialog(nullptr, "Utskrift");
    for (int side = 0; side < 5; ++side) {
        ASSERT_TRUE(dialog.Step(side, 5, "Skriver ut side " + std::to_string(side + 1)));
        EXPECT_EQ(Linje(dialog), QStringLiteral("Skriver ut side %1").arg(side + 1));
        EXPECT_EQ(dialog.Dialog()->value(), side + 1);
    }
}

TEST_F(ProgressDialogTest, QuickWorkShowsNoDialog) {
    tkl::owl::ProgressDialog::SetShowDelay(std::chrono::hours(1));
    Avbryter bruker;
    tkl::owl::ProgressDialog dialog(nullptr, "Eksport");
    {
        tkl::busy::Section hele(100, 100);
        for (int i = 0; i < 10; ++i) tkl::busy::Section del(1, 10);
    }
    EXPECT_EQ(bruker.vist, 0);
    EXPECT_FALSE(dialog.Dialog()->isVisible());
}

}  // namespace
