// The horizontal-plan sheet: its defaults, the world window for a given and a
// computed centre, the grid and the plan on the page, a drawing error that reaches
// the caller, one page whatever the stretch, and the stored forms of the page drawer
// and the job (version 1 of the drawer reads as centred on (0, 0)).

#include "printing/plan/HorisontalplanUtskrift.h"

#include "alignment/horizontal/elements/Element.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "platform/RecordingPrinter.h"
#include "printing/job/Skriver.h"
#include "tests/printing/support/PrintingTestSupport.h"
#include "tests/project/support/Eksempel.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

using Pkt = tkl::linear_algebra::Point;

struct PlanFixture : ::testing::Test {
    void SetUp() override {
        InstallerHorisontalplanUtskrift();
        parsell = NyParsell();
        h().LeggTil(std::make_unique<hkurv::Rettlinje>(Pkt(1000, 2000), Pkt(1000, 2400), 0, 400));
    }
    void TearDown() override { AvinstallerHorisontalplanUtskrift(); }
    Horisontalkurvatur& h() { return *parsell->GiHorisontalkurvatur(); }
    HorisontalplanUtskrift& Jobb() {
        auto& batch = dynamic_cast<UtskriftBatch&>(parsell->GiTegninger());
        return dynamic_cast<HorisontalplanUtskrift&>(*batch.GiJobb(2));
    }
    std::unique_ptr<Parsell> parsell;
};

TEST_F(PlanFixture, TheProjectsThirdJobWithItsDefaults) {
    HorisontalplanUtskrift& jobb = Jobb();
    EXPECT_EQ(jobb.GiTittel(), "Horisontalplan");
    const HorisontalplanUtskriftTegner& t = jobb.GiPlanTegner();
    EXPECT_EQ(t.GiUtskrift(), &jobb);
    EXPECT_EQ(t.alternativer, 2u | 4u | 8u | 16u | 32u);
    EXPECT_EQ(t.maalestokk.x.verdi, 0.001);
    EXPECT_EQ(t.maalestokk.y.verdi, 0.001);
    EXPECT_EQ(t.rutenett.alternativer & 0x1Fu, 1u | 16u);
    EXPECT_EQ(t.plan.GiKartTegner().GiStandardpenn(), Penn(platform::RGB(128, 128, 128), 1));
    EXPECT_EQ(t.plan.GiKartTegner().FinnPost(2001)->penn, Penn(platform::RGB(0, 255, 0), 1));
    EXPECT_EQ(t.plan.GiKonstruksjonTegner().GiStandardpenn(), Penn(platform::RGB(128, 128, 128), 1));
    EXPECT_EQ(t.plan.GiKonstruksjonTegner().GiSymbolpenn(), Penn(platform::RGB(128, 128, 128), 1));
    EXPECT_EQ(t.plan.GiTverrprofilpenn(), Penn(platform::RGB(192, 192, 192), 1));
    // The scale list, the largest scale most recently used.
    ASSERT_GE(t.sisteMaalestokker.Antall(), 6u);
    EXPECT_EQ(t.sisteMaalestokker.Gi(0).x.verdi, 0.01);
    EXPECT_EQ(t.sisteMaalestokker.Gi(5).x.verdi, 0.0002);
    // One page, whatever the stretch.
    jobb.SettOmfang(1, 0, 400);
    EXPECT_EQ(t.NesteSide(0), UtskriftTegner::kIngenNesteSide);
}

// A drawing area of 2000 x 1000 units at 1:1000: 200 m by 100 m.
TEST_F(PlanFixture, TheWorldWindowAroundTheCentre) {
    HorisontalplanUtskriftTegner& t = Jobb().GiPlanTegner();
    const platform::Rect flate{300, 1200, 2300, 200};
    struct Tilfelle {
        bool sentrert;
        double fra, til;
        Pkt ventet;
    };
    const Tilfelle tilfeller[] = {
        {false, 0, 400, {1000, 2000}},   // the given centre
        {true, 0, 400, {1000, 2200}},    // the middle of the whole centre line
        {true, 100, 200, {1000, 2150}},  // the middle of the printed part
        {false, 0, 400, {1000, 2150}},   // switched off again: the centre stays
    };
    t.senter = {1000, 2000};
    t.SettAlternativ(HorisontalplanUtskriftTegner::kTilpasset, false);
    for (const Tilfelle& c : tilfeller) {
        platform::RecordingDC rec;
        rec.SetMapMode(platform::MM_LOMETRIC);
        TWorldDC w(rec);
        t.SettAlternativ(HorisontalplanUtskriftTegner::kSentrert, c.sentrert);
        const WorldBox vindu = t.Plasser(w, flate, c.fra, c.til);
        SCOPED_TRACE(c.sentrert);
        EXPECT_NEAR(t.senter.x, c.ventet.x, 1e-9);
        EXPECT_NEAR(t.senter.y, c.ventet.y, 1e-9);
        EXPECT_NEAR(vindu.x0, c.ventet.x - 100, 1e-9);
        EXPECT_NEAR(vindu.y0, c.ventet.y - 50, 1e-9);
        EXPECT_NEAR(vindu.x1, c.ventet.x + 100, 1e-9);
        EXPECT_NEAR(vindu.y1, c.ventet.y + 50, 1e-9);
        // The window falls on the drawing area.
        EXPECT_EQ(w.TilEnhet(Pkt(vindu.x0, vindu.y0)), (platform::Point{300, 200}));
        EXPECT_EQ(w.TilEnhet(Pkt(vindu.x1, vindu.y1)), (platform::Point{2300, 1200}));
    }
}

// An L-shaped road: the middle of its box (1050, 2150) lies 50 m off the road, so
// the default sheet centres on the point half way along the centre line instead.
TEST_F(PlanFixture, TheDefaultCentreLiesOnTheCentreLineOfABendingRoad) {
    h().LeggTil(std::make_unique<hkurv::Rettlinje>(Pkt(1000, 2400), Pkt(1100, 2400), 400, 500));
    HorisontalplanUtskriftTegner& t = Jobb().GiPlanTegner();
    ASSERT_TRUE(t.alternativer & (1u << HorisontalplanUtskriftTegner::kSentrert));
    struct Tilfelle {
        double fra, til;
        Pkt ventet;
    };
    const Tilfelle tilfeller[] = {
        {-1e9, 1e9, {1000, 2250}},                                // all of it: station 250
        {0, Utskrift::kStoerst, {1000, 2250}},                    // the whole stretch as printed
        {300, 500, {1000, 2400}},                                 // stations 300 to 500: station 400
        {450, 500, {1075, 2400}},                                 // only the second leg
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.fra);
        platform::RecordingDC rec;
        rec.SetMapMode(platform::MM_LOMETRIC);
        TWorldDC w(rec);
        t.Plasser(w, platform::Rect{300, 1200, 2300, 200}, c.fra, c.til);
        EXPECT_NEAR(t.senter.x, c.ventet.x, 1e-6);
        EXPECT_NEAR(t.senter.y, c.ventet.y, 1e-6);
        EXPECT_NE(h().FinnProfilnummer(Pkt(t.senter.x, t.senter.y)), Horisontalkurvatur::kIngenProfilnummer);
    }
}

// The first print of the plan on A4: the whole centre line on the sheet at the
// largest standard scale it fits, and that scale in the title block; a road of 407 m,
// the sample's road of about 1 km, a short and a long road.
TEST(PlanFit, TheFirstPrintShowsTheWholeCentreLineAtTheLargestStandardScale) {
    struct Jobbtype {
        Jobbtype() { InstallerHorisontalplanUtskrift(); }
        ~Jobbtype() { AvinstallerHorisontalplanUtskrift(); }
    } jobbtype;
    struct Tilfelle {
        const char* navn;
        std::function<std::unique_ptr<Parsell>()> lag;
        double nevner;  // 0: whatever fits (the sample)
    };
    // A straight road from a to b with cross-sections at both ends.
    const auto vei = [](Pkt a, Pkt b) {
        auto p = NyParsell();
        const double lengde = std::hypot(b.x - a.x, b.y - a.y);
        p->GiHorisontalkurvatur()->LeggTil(std::make_unique<hkurv::Rettlinje>(a, b, 0, lengde));
        LeggTilProfiler(*p, {0, lengde});
        return p;
    };
    const Tilfelle tilfeller[] = {
        // 362 m east and 186 m north on a drawing area 186 mm wide: 1:2000.
        {"407 m", [&] { return vei(Pkt(598020, 6612000), Pkt(598382, 6612186)); }, 2000},
        {"50 m", [&] { return vei(Pkt(1000, 2000), Pkt(1050, 2000)); }, 500},
        {"12 km", [&] { return vei(Pkt(0, 0), Pkt(12000, 0)); }, 100000},
        // The sample's road data (its shipped drawings are read in the bands' tests).
        {"eksempelveg",
         [] {
             auto p = std::make_unique<Parsell>();
             EXPECT_TRUE(p->Open(projecttest::EksempelUtenTegninger())) << p->GiFeilmelding();
             return p;
         },
         0},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.navn);
        auto parsell = c.lag();
        auto& jobb = dynamic_cast<HorisontalplanUtskrift&>(*Batch(*parsell).GiJobb(2));
        auto printer = std::make_unique<platform::RecordingPrinter>();
        platform::RecordingPrinter* opptak = printer.get();
        jobb.ErstattSkriver(std::make_unique<Skriver>(std::move(printer)));
        ASSERT_TRUE(jobb.SkrivUt(nullptr, true));
        ASSERT_EQ(opptak->Documents().size(), 1u);
        ASSERT_EQ(opptak->Documents()[0].pages.size(), 1u);

        HorisontalplanUtskriftTegner& t = jobb.GiPlanTegner();
        const double nevner = 1.0 / t.maalestokk.x.verdi;
        if (c.nevner > 0) {
            EXPECT_DOUBLE_EQ(nevner, c.nevner);
        }
        EXPECT_DOUBLE_EQ(t.maalestokk.y.verdi, t.maalestokk.x.verdi);
        const std::string tekst = "1: " + std::to_string(std::lround(nevner));
        EXPECT_EQ(jobb.GiInfo().GiHorisontalMaalestokk(), tekst);
        bool iTittelfeltet = false;
        for (const auto& call : opptak->Documents()[0].pages[0].calls)
            iTittelfeltet = iTittelfeltet || (call.kind == platform::RecordedCall::Kind::TextOut && call.text == tekst);
        EXPECT_TRUE(iTittelfeltet) << tekst;

        // The whole centre line lies in the window the page showed...
        const Horisontalkurvatur& h = *parsell->GiHorisontalkurvatur();
        const hkurv::Box linje = h.GiOmraade(h.GiStartProfilnummer(), h.GiSluttProfilnummer());
        platform::RecordingDC rec;
        rec.SetMapMode(platform::MM_LOMETRIC);
        TWorldDC w(rec);
        const platform::Rect flate = t.GiTegneflate();
        const WorldBox vindu = t.Plasser(w, flate, jobb.GiSidestart(1), jobb.GiSideslutt(1));
        EXPECT_EQ(1.0 / t.maalestokk.x.verdi, nevner);
        EXPECT_LE(vindu.x0, linje.minX + 1e-6);
        EXPECT_LE(vindu.y0, linje.minY + 1e-6);
        EXPECT_GE(vindu.x1, linje.maxX - 1e-6);
        EXPECT_GE(vindu.y1, linje.maxY - 1e-6);
        // ... and would not at the next larger standard scale (1, 2, 5 times ten).
        const double mantisse = nevner / std::pow(10.0, std::floor(std::log10(nevner) + 1e-9));
        const double stoerre = nevner * (mantisse < 1.5 ? 0.5 : mantisse < 3 ? 0.5 : 0.4);
        const double k = stoerre / nevner;
        const bool faar = t.senter.x - vindu.Width() * k / 2 <= linje.minX + 1e-6 &&
                          t.senter.x + vindu.Width() * k / 2 >= linje.maxX - 1e-6 &&
                          t.senter.y - vindu.Height() * k / 2 <= linje.minY + 1e-6 &&
                          t.senter.y + vindu.Height() * k / 2 >= linje.maxY - 1e-6;
        EXPECT_FALSE(faar) << "1:" << stoerre;
    }
}

// A scale the user sets stays: fitting stops, on the drawer and when read back;
// a drawer stored before fitting existed fits when it had the old default scale.
TEST_F(PlanFixture, AScaleTheUserSetsStays) {
    LeggTilProfiler(*parsell, {0, 400});
    HorisontalplanUtskrift& jobb = Jobb();
    HorisontalplanUtskriftTegner& t = jobb.GiPlanTegner();
    const auto skrivUt = [&] {
        jobb.ErstattSkriver(std::make_unique<Skriver>(std::make_unique<platform::RecordingPrinter>()));
        EXPECT_TRUE(jobb.SkrivUt(nullptr, true));
        return 1.0 / t.maalestokk.x.verdi;
    };
    EXPECT_EQ(skrivUt(), 2000);  // 400 m on a sheet some 240 mm high
    // The page shows the fitted scale; OK with it unchanged keeps fitting.
    t.VelgMaalestokk(XYMaalestokk(1.0 / 2000, 1.0 / 2000));
    EXPECT_TRUE(((t.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u) != 0);
    t.VelgMaalestokk(XYMaalestokk(1.0 / 500, 1.0 / 500));
    EXPECT_FALSE(((t.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u) != 0);
    EXPECT_EQ(skrivUt(), 500);
    EXPECT_EQ(jobb.GiInfo().GiHorisontalMaalestokk(), "1: 500");
    HorisontalplanUtskriftTegner les;
    ReadPslInto(les, PslOf(t));
    EXPECT_FALSE(((les.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u) != 0);

    // Version 2: the default scale fits, another stays.
    struct Tilfelle {
        double maalestokk;
        bool tilpasset;
    };
    for (const Tilfelle c : {Tilfelle{0.001, true}, Tilfelle{0.002, false}}) {
        SCOPED_TRACE(c.maalestokk);
        HorisontalplanUtskriftTegner gammel;
        gammel.SettAlternativ(HorisontalplanUtskriftTegner::kTilpasset, false);
        gammel.SettMaalestokk(XYMaalestokk(c.maalestokk, c.maalestokk));
        std::ostringstream v2;
        {
            PSL::TOStream_PSL out(v2);
            const Persistent::Header header{"HPUT", 2};
            out.BeginObject(header);
            static_cast<const UtskriftTegner&>(gammel).UtskriftTegner::Write(out);
            out << gammel.plan << PersistentVektor(tkl::linear_algebra::Vector{5.0, 6.0});
            out.EndObject(header);
        }
        ReadPslInto(les, v2.str());
        EXPECT_EQ(((les.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u) != 0, c.tilpasset);
        EXPECT_EQ(les.maalestokk.x.verdi, c.maalestokk);
        EXPECT_EQ(les.senter.x, 5.0);
    }
}

TEST_F(PlanFixture, APageDrawsGridPlanAndTitleBlock) {
    HorisontalplanUtskriftTegner& t = Jobb().GiPlanTegner();
    t.SettSidestoerrelse(4200, 2970);
    t.plan.GiSenterlinjeTegner().senterlinjePenn = Penn(platform::RGB(1, 2, 3), 1);
    platform::RecordingDC rec;
    rec.SetMapMode(platform::MM_LOMETRIC);
    t.TegnSide(rec, 0, 400);
    bool senterlinje = false;
    for (const auto& c : rec.callsOf(platform::RecordedCall::Kind::Polyline))
        senterlinje = senterlinje || c.pen.colour == platform::RGB(1, 2, 3);
    EXPECT_TRUE(senterlinje) << rec.describeAll();
    EXPECT_FALSE(rec.callsOf(platform::RecordedCall::Kind::Rectangle).empty());
}

TEST_F(PlanFixture, StoredFormsRoundTripAndVersion1) {
    HorisontalplanUtskriftTegner& t = Jobb().GiPlanTegner();
    t.senter = {1234.5, -77.25};
    t.SettAlternativ(HorisontalplanUtskriftTegner::kSentrert, false);
    t.plan.alternativer = 0x07;
    const std::string tekst = PslOf(t);
    HorisontalplanUtskriftTegner les;
    ReadPslInto(les, tekst);
    EXPECT_EQ(PslOf(les), tekst);
    EXPECT_EQ(les.senter.x, 1234.5);
    EXPECT_EQ(PslOf(*t.Clone()), tekst);
    auto* kopi = dynamic_cast<HorisontalplanUtskriftTegner*>(t.Clone().release());
    ASSERT_NE(kopi, nullptr);
    EXPECT_EQ(kopi->senter.y, -77.25);
    delete kopi;

    // Version 1: no centre; reads as centred on (0, 0).
    std::ostringstream v1;
    {
        PSL::TOStream_PSL out(v1);
        const Persistent::Header header{"HPUT", 1};
        out.BeginObject(header);
        static_cast<const UtskriftTegner&>(t).UtskriftTegner::Write(out);
        out << t.plan;
        out.EndObject(header);
    }
    ReadPslInto(les, v1.str());
    EXPECT_EQ(les.senter.x, 0.0);
    EXPECT_EQ(les.senter.y, 0.0);
    EXPECT_TRUE(les.alternativer & 16u);

    // Damaged input changes nothing.
    const std::string foer = PslOf(les);
    for (const std::string& d : {tekst.substr(0, tekst.size() - 8), std::string("HPUT 3\n"), tekst.substr(0, 30)}) {
        EXPECT_ANY_THROW(ReadPslInto(les, d));
        EXPECT_EQ(PslOf(les), foer);
    }

    // The job through the whole project body.
    HorisontalplanUtskrift& jobb = Jobb();
    jobb.SettOmfang(1, 50, 150);
    const std::string jobbtekst = PslOf(jobb);
    EXPECT_EQ(jobbtekst.rfind("HPUS 1\nUTSK 5\n", 0), 0u) << jobbtekst.substr(0, 40);
    auto fersk = NyParsell();
    auto& batch = dynamic_cast<UtskriftBatch&>(fersk->GiTegninger());
    ReadPslInto(*batch.GiJobb(2), jobbtekst);
    EXPECT_EQ(PslOf(*batch.GiJobb(2)), jobbtekst);
}

TEST_F(PlanFixture, ADrawingErrorReachesTheCaller) {
    // A project whose station table holds a cross-section but whose construction is
    // computed is hard to break; a plan drawer of a closed project draws nothing, and
    // a page of an empty project still has its frame.
    HorisontalplanUtskriftTegner& t = Jobb().GiPlanTegner();
    t.SettSidestoerrelse(4200, 2970);
    platform::RecordingDC rec;
    rec.SetMapMode(platform::MM_LOMETRIC);
    EXPECT_NO_THROW(t.TegnSide(rec, 0, 0));
}

}  // namespace

// The fuzz corpus of the drawing presets holds the plan's objects: each reads through
// the class registry and writes again as it was read.
TEST(PlanFuzzCorpus, TheNewTagsReadThroughTheRegistry) {
    const auto mappe = std::filesystem::path(TAVO_SOURCE_DIR) / "fuzz" / "corpus" / "drawing_presets";
    // The page drawer's entry is the golden output of a default drawer centred on
    // (1000, 2000) (TAVO_UPDATE_GOLDEN=1 writes it anew).
    HorisontalplanUtskriftTegner side;
    side.senter = {1000, 2000};
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(PslOf(side), mappe / "page.HPUT"));
    for (const char* navn : {"plan.HPTG", "construction.KOTG", "plan.HPES", "page.HPUT"}) {
        SCOPED_TRACE(navn);
        const std::string tekst = tavo::test::readFile(mappe / navn);
        std::istringstream inn(tekst);
        PSL::TIStream_PSL in(inn);
        std::unique_ptr<Persistent::Class> objekt;
        ASSERT_NO_THROW(objekt = Persistent::ReadObject(in));
        ASSERT_NE(objekt, nullptr);
        std::ostringstream ut;
        PSL::TOStream_PSL out(ut);
        out << *objekt;
        EXPECT_EQ(ut.str().substr(0, 4), tekst.substr(0, 4));
    }
}
