// The five small dialogs of graphic edits: captions, number formats, per mille,
// spin ranges from the format, the offset dialog always opening at 0, and the
// radius field's acceleration of a held button.

#include "alignment/vertical/gui/VertikalVinkelpunktDlg.h"
#include "core/numformat/TallFormat.h"
#include "platform/MessageBox.h"
#include "tests/alignment/vertical/gui/GuiFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/NumberText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

using namespace vktest;

// Adds nothing to GuiFixture. A test builds a dialog, gives Kjoer a callback that reads and fills
// the fields, and checks the getters once Execute has returned, so it sees the values the closing
// button left behind.
class DialogTest : public GuiFixture {};

// Runs a dialog modally; `act` sees it shown and closes it with the button `knapp`.
int Kjoer(StandardDialog& dlg, std::function<void(QWidget*)> act, int knapp) {
    // The script has to be in place before Execute, which does not return until a button has
    // closed the dialog. Both captures are by value, so the stored script does not depend on this
    // call's parameters.
    modaltest::VedNesteModal([act, knapp](QWidget* w) {
        act(w);
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, knapp)), Qt::LeftButton);
    });
    // In these tests knapp 1 ends in IDOK and 2 in IDCANCEL.
    return dlg.Execute();
}

// The cast is unchecked, so id must name a line edit in the dialog.
QString FeltTekst(QWidget* w, int id) { return static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, id))->text(); }
// Replaces the whole text at once, without key events. Numbers are written as the user would type
// them, here with a decimal comma.
void SettFelt(QWidget* w, int id, const char* t) {
    static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, id))->setText(platform::toQt(t));
}

// The largest value is the row of nines that fits the width after the decimals and their point are
// taken off: width 9 with 2 decimals leaves 9 - 2 - 1 = 6 digits, so 999999. Without decimals
// there is no point either, and width 5 gives 99999. A minus sign costs no digit: width 6 with 1
// decimal still reaches -9999.
TEST(SpinOmfang, FromWidthAndDecimals) {
    struct {
        int w, d;
        bool neg;
        double min, max, step;
    } cases[] = {{9, 2, false, 0, 999999, 0.01}, {6, 1, true, -9999, 9999, 0.1}, {5, 0, true, -99999, 99999, 1}};
    for (const auto& c : cases) {
        const auto o = vkdlg::SpinOmfang(c.w, c.d, c.neg);
        EXPECT_EQ(o.minimum, c.min);
        EXPECT_EQ(o.maksimum, c.max);
        // The step is 10 to the power of minus the decimals, which binary cannot hold exactly for
        // 0.1 or 0.01, hence a tolerance here and exact comparison for the bounds.
        EXPECT_NEAR(o.steg, c.step, 1e-7);
    }
}

TEST_F(DialogTest, PointDialogReturnsTheEnteredPoint) {
    VertikalVinkelpunktDlg dlg(nullptr, {100, 12});
    EXPECT_EQ(Kjoer(dlg, [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), platform::toQt("Vinkelpunkt"));
        // The expected text is built with the decimals of the number format in force, so a changed
        // format does not break the test.
        EXPECT_EQ(FeltTekst(w, 101).toStdString(), tkl::FormatNumber(100, HentTallFormat(Profilnummer)->Desimaler));
        Bilde(w, "dialog4200");
        SettFelt(w, 101, "110,5");
        SettFelt(w, 102, "13");
    }, 1), StandardDialog::IDOK);
    EXPECT_EQ(dlg.GiPunkt().x, 110.5);
    EXPECT_EQ(dlg.GiPunkt().y, 13);
}

TEST_F(DialogTest, TangentDialogWorksInPerMille) {
    TangentDlg dlg(nullptr, 0.0125);
    const int d = HentTallFormat(Promille)->Desimaler;
    EXPECT_EQ(Kjoer(dlg, [d](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), platform::toQt("Tangent"));
        EXPECT_EQ(FeltTekst(w, 101).toStdString(), tkl::FormatNumber(12.5, d));
        Bilde(w, "dialog4210");
    }, 1), StandardDialog::IDOK);
    // The dialog returns what the field shows, divided by 1000. Accepting an untouched dialog can
    // therefore round the grade to the field's decimals.
    EXPECT_DOUBLE_EQ(dlg.GiStigning(), tkl::Round(12.5, d) / 1000.0);
    // The gradient spins down to the negative maximum.
    TangentDlg ned(nullptr, 0.0);
    platform::ScriptedMessageBoxes bokser;
    // The answer is queued before the dialog runs, because the question comes up during the click
    // on OK.
    bokser.Answer(platform::IDYES);
    Kjoer(ned, [](QWidget* w) {
        auto* felt = static_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(w, 101));
        const auto o = vkdlg::SpinOmfang(felt->Width(), felt->Decimals(), true);
        // Starts one step above the minimum, so the first Down reaches it and the second must stay
        // there. For a field of width 6 with 1 decimal that is -9998.9, then -9999 twice.
        SettFelt(w, 101, tkl::FormatNumber(o.minimum + o.steg, felt->Decimals()).c_str());
        QTest::keyClick(felt, Qt::Key_Down);
        QTest::keyClick(felt, Qt::Key_Down);
        EXPECT_DOUBLE_EQ(felt->GetValue(), o.minimum);
        // The field's width holds more than a grade can be: OK takes the steepest one.
        SettFelt(w, 101, "-1000");
    }, 1);
    // So steep a grade is asked about once, and taken on Ja.
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_NE(bokser.Shown()[0].text.find("uvanlig"), std::string::npos) << bokser.Shown()[0].text;
    // -1000 per mille divided by 1000.
    EXPECT_DOUBLE_EQ(ned.GiStigning(), -1.0);
    // Avbryt leaves the value.
    TangentDlg avbryt(nullptr, 0.02);
    EXPECT_EQ(Kjoer(avbryt, [](QWidget* w) { SettFelt(w, 101, "50"); }, 2), StandardDialog::IDCANCEL);
    // The 50 in the field would have been 0.05. Exact comparison is right, since a cancelled value
    // takes no trip through per mille.
    EXPECT_EQ(avbryt.GiStigning(), 0.02);
}

TEST_F(DialogTest, OffsetDialogAlwaysOpensAtZero) {
    // The first round leaves -1.25 and a ticked box behind. The second builds a new dialog, which
    // would show them if they were remembered outside the dialog object.
    for (int round = 0; round < 2; ++round) {
        HoeydeforskyvningDlg dlg(nullptr);
        EXPECT_EQ(Kjoer(dlg, [round](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), platform::toQt("Høydeforskyvning"));
            EXPECT_EQ(static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(w, 102))->GetValue(), 0.0);
            auto* hele = static_cast<QCheckBox*>(tkl::owl::GetDlgItem(w, 101));
            EXPECT_FALSE(hele->isChecked());
            if (round == 0) Bilde(w, "dialog4215");
            SettFelt(w, 102, "-1,25");
            hele->setChecked(true);
        }, 1), StandardDialog::IDOK);
        EXPECT_EQ(dlg.GiForskyvning(), -1.25);
        EXPECT_TRUE(dlg.HeleKurvaturen());
    }
}

TEST_F(DialogTest, RadiusCannotSpinBelowZeroAndAcceleratesWhenHeld) {
    RadiusDlg dlg(nullptr, 1);
    Kjoer(dlg, [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), platform::toQt("Overgangskurve"));
        Bilde(w, "dialog4220");
        auto* felt = static_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(w, 101));
        const double steg = std::pow(10.0, -felt->Decimals());
        // One step above zero: the first Down gives 0 and the second must not go below it.
        felt->SetValue(steg);
        QTest::keyClick(felt, Qt::Key_Down);
        QTest::keyClick(felt, Qt::Key_Down);
        EXPECT_EQ(felt->GetValue(), 0.0);
        // A held button: the clock says how long.
        auto now = std::chrono::steady_clock::time_point(std::chrono::hours(1));
        // The clock reads now by reference, so moving that variable stands in for waiting and the
        // test takes no real time.
        felt->UpDown()->SetClock([&now] { return now; });
        QToolButton* opp = felt->UpDown()->UpButton();
        struct {
            int ms;
            // Expected steps for a hold of ms milliseconds. 999 and 1000 lie on either side of the
            // first acceleration limit, where 1 step becomes 100.
            int steps;
        } held[] = {{0, 1}, {999, 1}, {1000, 100}, {2500, 500}, {4000, 1000}};
        for (const auto& h : held) {
            // Starting from 0 makes the value read afterwards the number of steps times the step
            // size: with 2 decimals, 4000 ms must give 1000 * 0.01 = 10.
            felt->SetValue(0);
            QTest::mousePress(opp, Qt::LeftButton);
            // Must come between press and release, since the difference in clock time is the
            // length of the hold.
            now += std::chrono::milliseconds(h.ms);
            QTest::mouseRelease(opp, Qt::LeftButton);
            EXPECT_NEAR(felt->GetValue(), h.steps * steg, 1e-9) << h.ms;
            QCoreApplication::processEvents();
        }
    }, 1);
}

TEST_F(DialogTest, CurvePointDialogReturnsTheStation) {
    KurvepunktDlg dlg(nullptr, 70);
    Kjoer(dlg, [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), platform::toQt("Kurvepunkt"));
        Bilde(w, "dialog4230");
        SettFelt(w, 101, "80");
    }, 1);
    // The value comes from the edited field, not from the 70 the dialog was built with.
    EXPECT_EQ(dlg.GiProfilnummer(), 80);
}

}  // namespace
