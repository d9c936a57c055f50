// The horizontal-plan sheet in print: the sample project's plan printed to PDF on one
// A4 page (pdfinfo), the title block in its text (pdftotext), the page against its
// golden picture (pdftoppm); the contents page 8502: the centre fields' values and
// their enabling by "Sentrert i tegneområdet", and the job changed
// only when applied.

#include "core/numformat/TallFormat.h"
#include "platform/gui/QtPrinter.h"
#include "printing/gui/HorisontalplanSider.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/project/support/Eksempel.h"
#include "tests/support/PdfTools.h"
#include "toolkit/controls/FloatEdit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

using namespace printtest;
using testsupport::pdf::Forskjell;
using testsupport::pdf::Kjoer;

namespace {

struct Planark : ::testing::Test {
    void SetUp() override { InstallerHorisontalplanUtskrift(); }
    void TearDown() override { AvinstallerHorisontalplanUtskrift(); }
};

TEST_F(Planark, TheSampleProjectsPlanOnOnePdfPage) {
    for (const char* verktoey : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(verktoey).isEmpty()) GTEST_SKIP() << verktoey << " is missing (poppler-utils)";
    Parsell parsell;
    // The sample's road data: the shipped file's longitudinal-profile drawing is
    // read by the drawing bands, which lie above this subsystem.
    ASSERT_TRUE(parsell.Open(projecttest::EksempelUtenTegninger()))
        << parsell.GiFeilmelding();
    auto* jobb = dynamic_cast<HorisontalplanUtskrift*>(Batch(parsell).GiJobb(2));
    ASSERT_NE(jobb, nullptr);
    auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
    Skriver* s = skriver.get();
    jobb->ErstattSkriver(std::move(skriver));
    jobb->GiPlanTegner().SettMaalestokk(XYMaalestokk(0.0002, 0.0002));
    jobb->SettOmfang(1, 0, 1000);
    jobb->GiInfo().SettTegningsnummer("H-1");
    const auto mappe = tavo::test::freshDir("pdf-plan");
    const auto fil = mappe / "horisontalplan.pdf";
    s->Data().outputFile = fil;
    ASSERT_TRUE(jobb->SkrivUt(nullptr, true));
    ASSERT_TRUE(std::filesystem::exists(fil));
    const QString pdf = QString::fromStdString(fil.string());
    const std::string info = Kjoer("pdfinfo", {pdf});
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    const std::string tekst = Kjoer("pdftotext", {"-layout", pdf, "-"});
    for (const char* t : {"Horisontalplan", "Eksempelveg", "EX-1", "Tegn.nr.", "H-1", "1: 5000"})
        EXPECT_NE(tekst.find(t), std::string::npos) << t << "\n" << tekst;
    // Centred on the middle of the centre line.
    const auto& h = *parsell.GiHorisontalkurvatur();
    const hkurv::Box b = h.GiOmraade(0, 1000);
    EXPECT_NEAR(jobb->GiPlanTegner().senter.x, (b.minX + b.maxX) / 2, 1e-9);
    EXPECT_NEAR(jobb->GiPlanTegner().senter.y, (b.minY + b.maxY) / 2, 1e-9);

    Kjoer("pdftoppm", {"-r", "30", "-gray", "-png", pdf, QString::fromStdString((mappe / "side").string())});
    const auto side = mappe / "side-1.png";
    const QImage bilde(QString::fromStdString(side.string()));
    ASSERT_FALSE(bilde.isNull());
    std::filesystem::create_directories(tavo::test::artifactDir() / "horisontalplan");
    bilde.save(QString::fromStdString((tavo::test::artifactDir() / "horisontalplan" / "pdf-side.png").string()));
    const std::string lagret = Golden("pdf-horisontalplan.png", tavo::test::readFile(side));
    const QImage gull = QImage::fromData(reinterpret_cast<const uchar*>(lagret.data()), static_cast<int>(lagret.size()));
    EXPECT_LT(Forskjell(bilde, gull), 2.0);
}

TEST_F(Planark, TheContentsPage) {
    const TallFormat foer = *HentTallFormat(5);
    TallFormatForvalter::Installed()->SettTallFormat(5, TallFormat{12, 3});
    auto parsell = NyParsell();
    auto* jobb = dynamic_cast<HorisontalplanUtskrift*>(Batch(*parsell).GiJobb(2));
    ASSERT_NE(jobb, nullptr);
    jobb->GiPlanTegner().senter = {1000, 2000};
    jobb->GiPlanTegner().SettAlternativ(HorisontalplanUtskriftTegner::kSentrert, false);
    jobb->SetDirty(false);
    parsell->SetDirty(false);
    auto sheet = horisontalplan::LagArk(nullptr, *jobb);
    // The general print page comes first, the plan's contents second.
    auto* side = dynamic_cast<horisontalplan::InnholdPage*>(sheet->Page(1));
    ASSERT_NE(side, nullptr);
    sheet->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::fromQt(sheet->windowTitle()), "Horisontalplantegning");
    side->SetupWindow();
    side->SkrivTilDialog(*jobb);
    EXPECT_EQ(side->Oest()->GetValue(), 1000);
    EXPECT_EQ(side->Nord()->GetValue(), 2000);
    EXPECT_TRUE(side->Nord()->isEnabled());
    side->Nord()->SetValue(-5e7);
    EXPECT_EQ(side->Nord()->GetValue(), -5e7);
    side->Sentrert()->click();
    EXPECT_FALSE(side->Nord()->isEnabled());
    EXPECT_FALSE(side->Oest()->isEnabled());
    std::filesystem::create_directories(tavo::test::artifactDir() / "horisontalplan");
    sheet->grab().save(QString::fromStdString((tavo::test::artifactDir() / "horisontalplan" / "ark-8500.png").string()));
    EXPECT_EQ(jobb->GiPlanTegner().senter.y, 2000) << "the job changed before it was applied";
    side->Arbeidskopi().alternativer = 0x3;
    side->LesFraDialog(*jobb);
    EXPECT_EQ(jobb->GiPlanTegner().senter.y, -5e7);
    EXPECT_TRUE(jobb->GiPlanTegner().alternativer & 16u);
    EXPECT_EQ(jobb->GiPlanTegner().plan.alternativer, 0x3u);
    EXPECT_TRUE(parsell->IsDirty());
    TallFormatForvalter::Installed()->SettTallFormat(5, foer);
}

}  // namespace
