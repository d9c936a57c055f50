// The option dialogs of the creation tools with real widgets: dialog 161 keeps its
// controls consistent while boxes are ticked (OK only with a boundary), shows the
// flag bits and writes them back; dialog 32602 shows a stored first choice as the
// second when the project has no horizontal alignment, enables the distance only
// with its choice and writes its section. Pictures are left in the test artefacts.

#include "platform/Text.h"
#include "project/tools/gui/VerktoeyDialoger.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

QWidget* Kontroll(QWidget* w, int id) { return tkl::owl::GetDlgItem(w, id); }
// The cast is unchecked: the id must belong to a button that exists in the dialog.
QAbstractButton* Knapp(QWidget* w, int id) { return static_cast<QAbstractButton*>(Kontroll(w, id)); }
// The click goes near the upper left corner because a check box or radio button reacts only on its
// mark and text; the middle of a wide control may lie outside both.
void Klikk(QWidget* w, int id) { QTest::mouseClick(Knapp(w, id), Qt::LeftButton, {}, QPoint(4, 4)); }
tkl::owl::TFloatEdit* Tall(QWidget* w, int id) { return static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, id)); }

class VerktoeyDialogerTest : public ::testing::Test {
protected:
    // Both tests read and write the same settings file, so each has to start without one to see
    // the defaults.
    void SetUp() override { fs::remove(InnstillingsFil()); }
};

using D161 = Tverrprofilering::AlternativerDlg;
using D32602 = OpprettVertikalkurvatur::OpprettVertikalkurvaturDlg;

TEST_F(VerktoeyDialogerTest, CrossSectionOptionsStayConsistent) {
    Tverrprofilering::Valg v = Tverrprofilering::Valg::Les();
    D161 dlg(nullptr, v);
    // The dialog is created without a modal loop, so the test can click and check in turn; the
    // pending events are handled first.
    dlg.Create();
    QApplication::processEvents();
    EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Opprett tverrprofiler");
    // Flags 13: fixed distance, supplement, interpolated centre height.
    const std::pair<int, bool> bits[] = {{D161::kFastAvstand, true}, {D161::kSkjaeringer, false},
                                         {D161::kSupplere, true},    {D161::kInterpolere, true},
                                         {D161::kKurvepunkter, false}};
    for (auto [id, paa] : bits) EXPECT_EQ(Knapp(&dlg, id)->isChecked(), paa) << id;
    EXPECT_TRUE(Knapp(&dlg, D161::kTerreng)->isChecked());
    EXPECT_EQ(static_cast<QLineEdit*>(Kontroll(&dlg, D161::kTerrengkoder))->text().toStdString(), "2001");
    // A code field follows its box: rock is off by default, so its codes are locked while those of
    // the ticked terrain can be edited.
    EXPECT_FALSE(Kontroll(&dlg, D161::kFjellkoder)->isEnabled());
    EXPECT_TRUE(Kontroll(&dlg, D161::kProfilavstand)->isEnabled());
    EXPECT_EQ(Tall(&dlg, D161::kVenstre)->GetValue(), 25.0);
    modaltest::Bilde(&dlg, "verktoey-161");

    // The box was ticked from flag 13, so this click turns it off, and the distance and its unit
    // must be disabled with it.
    Klikk(&dlg, D161::kFastAvstand);
    EXPECT_FALSE(Kontroll(&dlg, D161::kProfilavstand)->isEnabled());
    EXPECT_FALSE(Kontroll(&dlg, D161::kMeter)->isEnabled());
    Klikk(&dlg, D161::kFjell);
    EXPECT_TRUE(Kontroll(&dlg, D161::kFjellkoder)->isEnabled());
    // All three boundaries off: OK is off.
    Klikk(&dlg, D161::kTerreng);
    // Rock was ticked just above and is the one boundary left, which is enough for OK.
    EXPECT_TRUE(Kontroll(&dlg, StandardDialog::IDOK)->isEnabled());
    Klikk(&dlg, D161::kFjell);
    EXPECT_FALSE(Kontroll(&dlg, StandardDialog::IDOK)->isEnabled());
    EXPECT_FALSE(Kontroll(&dlg, D161::kTerrengkoder)->isEnabled());
    // Any one of the three will do: ticking another boundary brings OK back after it was disabled.
    Klikk(&dlg, D161::kMasseutskiftning);
    EXPECT_TRUE(Kontroll(&dlg, StandardDialog::IDOK)->isEnabled());
    Klikk(&dlg, D161::kKurvepunkter);
    // This field was opened by the tick on its box above; the codes are free text, here a range.
    static_cast<QLineEdit*>(Kontroll(&dlg, D161::kMasseutskiftningskoder))->setText("3000-3999");
    Tall(&dlg, D161::kHoeyre)->SetValue(30.0);
    Klikk(&dlg, StandardDialog::IDOK);
    EXPECT_EQ(dlg.result(), StandardDialog::IDOK);

    // From 13, fixed distance takes away 1 and curve points add 16: 13 - 1 + 16 = 28, which is 4 +
    // 8 + 16. The result is in v itself, so the dialog works on the caller's options.
    EXPECT_EQ(v.flagg, 4 | 8 | 16);
    EXPECT_FALSE(v.terreng);
    EXPECT_TRUE(v.masseutskiftning);
    EXPECT_EQ(v.masseutskiftningskoder, "3000-3999");
    // Read afresh from the settings file, which shows that OK stores the options as well as
    // handing them back in v.
    const Tverrprofilering::Valg lest = Tverrprofilering::Valg::Les();
    EXPECT_EQ(lest.flagg, 28);
    EXPECT_EQ(lest.hoeyre, 30.0);
    EXPECT_FALSE(lest.terreng);
}

TEST_F(VerktoeyDialogerTest, VerticalAlignmentOptionsWithoutACentreLine) {
    OpprettVertikalkurvatur::Valg v;  // "Inndeling" 0 stored
    ASSERT_TRUE(v.Skriv());
    v = OpprettVertikalkurvatur::Valg::Les();
    {
        // The last argument tells the dialog whether there is a horizontal alignment. With false,
        // the stored choice 0 cannot be offered, so the second button is checked in its place.
        D32602 dlg(nullptr, v, false);
        dlg.Create();
        QApplication::processEvents();
        EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Opprett vertikalkurvatur");
        EXPECT_FALSE(Kontroll(&dlg, D32602::kKurvepunkter)->isEnabled());
        EXPECT_TRUE(Knapp(&dlg, D32602::kTverrprofiler)->isChecked());
        for (int id : {D32602::kAvstand, D32602::kAvstandTekst, D32602::kAvstandEnhet})
            EXPECT_FALSE(Kontroll(&dlg, id)->isEnabled()) << id;
        // The distance keeps its value while it is disabled, so it is there when its choice is
        // made.
        EXPECT_EQ(Tall(&dlg, D32602::kAvstand)->GetValue(), 50.0);
        modaltest::Bilde(&dlg, "verktoey-32602");
        // Choosing the fixed distance must open the field, its label and its unit together.
        Klikk(&dlg, D32602::kFastAvstand);
        for (int id : {D32602::kAvstand, D32602::kAvstandTekst, D32602::kAvstandEnhet})
            EXPECT_TRUE(Kontroll(&dlg, id)->isEnabled()) << id;
        Tall(&dlg, D32602::kDelta)->SetValue(-0.5);
        Tall(&dlg, D32602::kRadius)->SetValue(1500.0);
        Tall(&dlg, D32602::kAvstand)->SetValue(20.0);
        Klikk(&dlg, StandardDialog::IDOK);
    }
    // OK writes the four values in a fixed order, with the third choice stored as 2. The file
    // holds nothing else, since SetUp removed it.
    EXPECT_EQ(tavo::test::readFile(InnstillingsFil()),
              "[Opprett vertikalkurvatur]\nInndeling=2\nDelta=-0.5\nRadius=1500\nAvstand=20\n");
    // With a centre line the stored choice shows as it is.
    v.inndeling = 0;
    // v was set back to 0 in memory only, while the file still says 2. The two now differ, which
    // the last check relies on.
    D32602 med(nullptr, v, true);
    med.Create();
    QApplication::processEvents();
    EXPECT_TRUE(Kontroll(&med, D32602::kKurvepunkter)->isEnabled());
    EXPECT_TRUE(Knapp(&med, D32602::kKurvepunkter)->isChecked());
    Klikk(&med, StandardDialog::IDCANCEL);
    // Cancel must leave the file alone: had it written the choice shown, 0 would be read here.
    EXPECT_EQ(OpprettVertikalkurvatur::Valg::Les().inndeling, 2);
}

}  // namespace
