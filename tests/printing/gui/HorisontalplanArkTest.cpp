// The horizontal-plan sheet in print: the sample project's plan printed to PDF on one
// A4 page (pdfinfo), the title block in its text (pdftotext), the page against its
// golden picture (pdftoppm); the contents page 8502: the centre fields' values and
// their enabling by "Sentrert i tegneområdet", and the job changed
// only when applied.

#include "core/numformat/TallFormat.h"
#include "platform/RecordingPrinter.h"
#include "platform/gui/QtPrinter.h"
#include "printing/gui/HorisontalplanSider.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/project/support/Eksempel.h"
#include "tests/support/PdfTools.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "printing/gui/GenereltPage.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

using namespace printtest;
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
    // The user's scale, which the sheet keeps.
    jobb->GiPlanTegner().VelgMaalestokk(XYMaalestokk(0.0002, 0.0002));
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
    // Centred on the point half way along the centre line.
    const auto& h = *parsell.GiHorisontalkurvatur();
    const hkurv::Point m = h.GiKoordinat((std::max(0.0, h.GiStartProfilnummer()) + std::min(1000.0, h.GiSluttProfilnummer())) / 2);
    EXPECT_NEAR(jobb->GiPlanTegner().senter.x, m.x, 1e-9);
    EXPECT_NEAR(jobb->GiPlanTegner().senter.y, m.y, 1e-9);

    Kjoer("pdftoppm", {"-r", "30", "-gray", "-png", pdf, QString::fromStdString((mappe / "side").string())});
    const auto side = mappe / "side-1.png";
    const QImage bilde(QString::fromStdString(side.string()));
    ASSERT_FALSE(bilde.isNull());
    std::filesystem::create_directories(tavo::test::artifactDir() / "horisontalplan");
    bilde.save(QString::fromStdString((tavo::test::artifactDir() / "horisontalplan" / "pdf-side.png").string()));
    EXPECT_TRUE(testsupport::pdf::MatchesGoldenPage(side, "printing", "pdf-horisontalplan.png"));
}

// The first print of the sample's plan as the sheet comes (1:1000 on A4): centred
// on the road, the grid's labels stand apart with room between them (not run
// together as "598150598160..."), and no label of the centre line ("R = ...", the
// stations) lies in the strips the grid's labels take.
TEST_F(Planark, TheFirstPrintOfTheSamplesPlanShowsTheRoadWithReadableGridLabels) {
    Parsell parsell;
    ASSERT_TRUE(parsell.Open(projecttest::EksempelUtenTegninger()))
        << parsell.GiFeilmelding();
    auto* jobb = dynamic_cast<HorisontalplanUtskrift*>(Batch(parsell).GiJobb(2));
    ASSERT_NE(jobb, nullptr);
    auto eget = std::make_unique<platform::RecordingPrinter>();
    platform::RecordingPrinter* printer = eget.get();
    jobb->ErstattSkriver(std::make_unique<Skriver>(std::move(eget)));
    ASSERT_TRUE(jobb->SkrivUt(nullptr, true));
    ASSERT_EQ(printer->Documents().size(), 1u);
    ASSERT_EQ(printer->Documents()[0].pages.size(), 1u);
    const auto& kall = printer->Documents()[0].pages[0].calls;

    const HorisontalplanUtskriftTegner& t = jobb->GiPlanTegner();
    EXPECT_NE(parsell.GiHorisontalkurvatur()->FinnProfilnummer(hkurv::Point(t.senter.x, t.senter.y)),
              Horisontalkurvatur::kIngenProfilnummer);

    // The grid's labels: level numbers, the eastings centred on their base line
    // along the bottom, the northings hanging from their top left along the left.
    struct Etikett {
        platform::Point p;
        std::string tekst;
        int hoeyde;
    };
    std::vector<Etikett> oest, nord;
    std::vector<platform::Point> senterlinje;
    for (const auto& c : kall) {
        if (c.kind == platform::RecordedCall::Kind::TextOutW) {
            if (c.wideText.rfind(u"R = ", 0) == 0) senterlinje.push_back(c.points[0]);
            continue;
        }
        if (c.kind != platform::RecordedCall::Kind::TextOut || c.font.escapement != 0) continue;
        const bool tall = !c.text.empty() && c.text.find_first_not_of("-0123456789") == std::string::npos;
        if (!tall) continue;
        const Etikett e{c.points[0], c.text, std::abs(c.font.height)};
        if (c.textAlign == (platform::TA_CENTER | platform::TA_BASELINE)) oest.push_back(e);
        if (c.textAlign == (platform::TA_TOP | platform::TA_LEFT)) nord.push_back(e);
    }
    // Only those on the line most of them share (the title block has numbers too).
    const auto paaLinje = [](std::vector<Etikett>& v, bool xLinje) {
        std::map<int, int> antall;
        for (const Etikett& e : v) ++antall[xLinje ? e.p.y : e.p.x];
        int linje = 0, flest = 0;
        for (const auto& [l, n] : antall)
            if (n > flest) std::tie(linje, flest) = std::pair{l, n};
        std::erase_if(v, [&](const Etikett& e) { return (xLinje ? e.p.y : e.p.x) != linje; });
    };
    paaLinje(oest, true);
    paaLinje(nord, false);
    ASSERT_GE(oest.size(), 2u);
    ASSERT_GE(nord.size(), 2u);
    std::sort(oest.begin(), oest.end(), [](const Etikett& a, const Etikett& b) { return a.p.x < b.p.x; });
    for (std::size_t i = 1; i < oest.size(); ++i) {
        const int bredde = static_cast<int>(oest[i].tekst.size()) * oest[i].hoeyde / 2;
        EXPECT_GE(oest[i].p.x - oest[i - 1].p.x, bredde + oest[i].hoeyde / 2)
            << oest[i - 1].tekst << " and " << oest[i].tekst << " run together";
    }
    // The strips: from the page's drawing edge to past the labels' far side.
    const int bunn = oest.front().p.y + oest.front().hoeyde;
    int venstre = 0;
    for (const Etikett& e : nord) venstre = std::max(venstre, e.p.x + static_cast<int>(e.tekst.size()) * e.hoeyde / 2);
    ASSERT_FALSE(senterlinje.empty()) << "the sample's arc has its radius labels";
    for (const platform::Point& p : senterlinje) {
        EXPECT_GE(p.y, bunn) << "a radius label in the easting labels' strip";
        EXPECT_GE(p.x, venstre) << "a radius label in the northing labels' strip";
    }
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


// The scale fitted to the centre line: a scale the user types on the general page
// turns fitting off and stays; "Tilpass målestokken til senterlinjen" on the
// contents page turns it on again; OK with nothing changed leaves it as it was.
TEST_F(Planark, AScaleTypedOnTheGeneralPageStaysAndTheContentsPageFitsAgain) {
    auto parsell = NyParsell();
    auto* jobb = dynamic_cast<HorisontalplanUtskrift*>(Batch(*parsell).GiJobb(2));
    ASSERT_NE(jobb, nullptr);
    HorisontalplanUtskriftTegner& t = jobb->GiPlanTegner();
    const auto tilpasser = [&t] { return ((t.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u) != 0; };
    ASSERT_TRUE(tilpasser());
    const auto kjoer = [&](const std::function<void(StandardPropertySheet&)>& gjoer) {
        auto sheet = horisontalplan::LagArk(nullptr, *jobb);
        modaltest::VedNesteModal([&](QWidget* w) {
            auto& ark = *static_cast<StandardPropertySheet*>(w);
            gjoer(ark);
            ark.EvCommand(StandardDialog::IDOK);
        });
        return sheet->Execute();
    };
    // OK with nothing changed: still fitting.
    EXPECT_EQ(kjoer([](StandardPropertySheet&) {}), StandardDialog::IDOK);
    EXPECT_TRUE(tilpasser());
    // 1: 750 typed on the general page.
    kjoer([](StandardPropertySheet& ark) {
        auto* horisontal = dynamic_cast<QLineEdit*>(tkl::owl::GetDlgItem(ark.Page(0), UtskriftModul::GenereltPage::kHorisontal));
        ASSERT_NE(horisontal, nullptr);
        horisontal->setFocus();
        horisontal->selectAll();
        QTest::keyClicks(horisontal, "750");
    });
    EXPECT_FALSE(tilpasser());
    EXPECT_DOUBLE_EQ(1.0 / t.maalestokk.x.verdi, 750);
    // The box on the contents page, clicked.
    bool vist = true;
    kjoer([&](StandardPropertySheet& ark) {
        ark.SelectPage(1);
        QCoreApplication::processEvents();
        auto* side = dynamic_cast<horisontalplan::InnholdPage*>(ark.Page(1));
        ASSERT_NE(side, nullptr);
        vist = side->Tilpasset()->isChecked();
        QTest::mouseClick(side->Tilpasset(), Qt::LeftButton, {}, QPoint(6, side->Tilpasset()->height() / 2));
    });
    EXPECT_FALSE(vist);
    EXPECT_TRUE(tilpasser());
}

}  // namespace
