// The longitudinal-profile drawing's options from the running shell: in the print
// dialog, "Alternativer..." on the longitudinal profile opens the sheet
// "Lengdeprofiltegning" with its band list; a band cleared there and OK change
// the project's job and mark the project changed.
#include "app/gui/Visninger.h"
#include "platform/RecordingPrinter.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class LengdeprofilArkTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        utskriftsvinduer_.emplace();
        Start();
    }
    void TearDown() override {
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

TEST_F(LengdeprofilArkTest, OptionsOfThePrintDialogOpenTheSheetWithItsBands) {
    Parsell& p = *app_->GiParsell();
    auto t = p.GiTverrprofilSkaper().Ny();
    t->SettProfilnummer(10.0);
    unsigned at = p.GiProfilinndeling()->GiAntall();
    ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
    p.SetDirty(false);
    int linjer = 0;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
        ASSERT_NE(d, nullptr);
        d->Liste()->setCurrentRow(1);
        modaltest::VedNesteModal([&](QWidget* ark) {
            auto* sheet = static_cast<StandardPropertySheet*>(ark);
            // The contents page comes after the general print page.
            if (sheet->Tabs()) sheet->Tabs()->setCurrentIndex(1);
            QCoreApplication::processEvents();
            auto* side = dynamic_cast<InnholdPage*>(sheet->Page(1));
            ASSERT_NE(side, nullptr);
            linjer = side->Liste()->count();
            // The culvert band (the last line) is not printed.
            side->Liste()->setCurrentRow(linjer - 1);
            QTest::keyClick(side->Liste(), Qt::Key_Space);
            sheet->EvCommand(StandardDialog::IDOK);
        });
        QPushButton* knapp = nullptr;
        for (auto* b : d->findChildren<QPushButton*>())
            if (tkl::owl::GetControlId(b) == UtskriftBatchDlg::kAlternativer) knapp = b;
        ASSERT_NE(knapp, nullptr);
        ASSERT_TRUE(knapp->isEnabled());
        QTest::mouseClick(knapp, Qt::LeftButton);
        d->EvCommand(StandardDialog::IDCANCEL);
    });
    QMenu* fil = Meny("&Fil");
    emit fil->aboutToShow();
    Punkt(fil, "&Utskrift...")->trigger();
    EXPECT_EQ(linjer, 9);
    auto* jobb = dynamic_cast<LengdeprofilUtskrift*>(dynamic_cast<UtskriftBatch&>(p.GiTegninger()).GiJobb(1));
    ASSERT_NE(jobb, nullptr);
    EXPECT_FALSE(jobb->GiProfiltegner().alternativer & (1u << 13));
    EXPECT_TRUE(p.IsDirty());
}
