// The longitudinal-profile sheet: the defaults, the paging along the stations and
// the short last page, a title column as wide as the area, the stacking of the
// bands with their bits and contents, the frame flag of the lowest band; the job
// kind in the batch; the stored forms of versions 1, 2, 5 and 6, the merged pipe
// bands, and damaged records.

#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "printing/bands/bands/VegRubrikker.h"
#include "printing/bands/base/BandServices.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/printing/bands/support/BandTestSupport.h"

#include "core/persistent/CloneAs.h"

using namespace bandtest;
using platform::Rect;

namespace {

struct Ark : ::testing::Test {
    Parsell p;
    std::unique_ptr<LengdeprofilUtskrift> jobb;
    LengdeprofilUtskriftTegner* t = nullptr;
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        jobb = std::make_unique<LengdeprofilUtskrift>("Lengdeprofil", &p);
        t = &jobb->GiProfiltegner();
        // A drawing area 3800 wide: page 4000 wide, margins 100, no frame or block.
        t->SettAlternativ(1, false);
        t->SettAlternativ(2, false);
        t->SettSidestoerrelse(4000, 2970);
    }
    std::vector<int> Ider(double a, double b) {
        std::vector<int> v;
        for (const auto& pl : t->Plasser(a, b)) v.push_back(pl.rubrikk->GiId());
        return v;
    }
};

std::string Tags(const std::vector<std::unique_ptr<Rubrikk>>& r) {
    std::string s;
    for (const auto& b : r) s += b->Tag() + ":" + std::to_string(b->GiId()) + " ";
    return s;
}

}  // namespace

TEST_F(Ark, Defaults) {
    EXPECT_EQ(Tags(t->GiRubrikker()),
              "SRRB:13 LGRB:4 OBRB:5 THRB:6 SHRB:7 TFRB:8 BURB:9 HKRB:10 VKRB:11 LPRB:12 ");
    for (int bit = 3; bit <= 13; ++bit) EXPECT_TRUE(t->alternativer & (1u << bit)) << bit;
    EXPECT_EQ(t->tittelbredde, 200);
    EXPECT_EQ(t->rammepennRubrikk, Penn(platform::PS_SOLID, platform::RGB(128, 128, 128), 2));
    EXPECT_EQ(t->utstrekningspenn, Penn(platform::PS_DASH, platform::RGB(192, 192, 192), 4));
    EXPECT_EQ(t->maalestokk, XYMaalestokk(0.001, 0.005));
    EXPECT_NE(t->GiProfilrubrikk(), nullptr);
    for (const auto& r : t->GiRubrikker()) EXPECT_EQ(r->GiDokument(), &p);
}

TEST_F(Ark, PagesCoverTheAreaLessTheTitleColumn) {
    EXPECT_DOUBLE_EQ(t->NesteSide(0), 360);
    EXPECT_DOUBLE_EQ(t->NesteSide(720), 1080);
    EXPECT_EQ(t->GiRubrikkbredde(0, 360), 3800);
    // The last page from 720 to 800: 200 + 800 + 120.
    EXPECT_EQ(t->GiRubrikkbredde(720, 800), 1120);
}

TEST_F(Ark, ATitleColumnAsWideAsTheAreaGivesOnePage) {
    for (int bredde : {3800, 5000}) {
        t->tittelbredde = bredde;
        EXPECT_EQ(t->NesteSide(0), UtskriftTegner::kIngenNesteSide);
        jobb->SettOmfang(1, 0, 5000);
        EXPECT_EQ(jobb->Paginer(), 1);
    }
}

TEST_F(Ark, BandsStackUpwardsWithoutTheClearedOrEmptyOnes) {
    // The new project has no culverts and no pipe points: neither takes room.
    EXPECT_EQ(Ider(0, 360), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    t->SettAlternativ(6, false);
    const auto pl = t->Plasser(0, 360);
    ASSERT_EQ(pl.size(), 7u);
    const Rect flate = t->GiTegneflate();
    EXPECT_EQ(pl[0].rekt, (Rect{flate.left, flate.bottom + 50, flate.left + 3800, flate.bottom}));
    // Without band 6 the design heights lie right on the pavement band.
    EXPECT_EQ(pl[1].rubrikk->GiId(), 7);
    EXPECT_EQ(pl[1].rekt.bottom, flate.bottom + 50);
    EXPECT_EQ(pl[1].rekt.top, flate.bottom + 150);
    // The profile band takes what is left.
    EXPECT_EQ(pl.back().rekt.top, flate.top);
}

TEST_F(Ark, OnlyTheLowestBandClosesItsBottom) {
    LeggTilStikkrenne(p, 100, 90, 600, 10, 0.01);
    t->GiProfilrubrikk()->SettAlternativ(LengdeprofilRubrikk::kRamme, true);
    Side s;
    t->TegnSide(s.rec, 0, 360);
    const Rect flate = t->GiTegneflate();
    // The bottom edge is drawn back to the left corner once: by the culvert band.
    int lukket = 0;
    for (const auto& c : s.Av(Kind::LineTo))
        if (c.points.back() == platform::Point{flate.left, flate.bottom}) ++lukket;
    EXPECT_EQ(lukket, 1);
    // Every band title is written.
    for (const char* tittel : {"Stikkrenner", "Overbygn.", "Terreng h.", "Profil h.", "Tverrfall", "Breddeutv.",
                               "Hor.kurv.", "Vert.kurv."})
        EXPECT_NE(s.Tekst(tittel), nullptr) << tittel;
}

TEST_F(Ark, TheBatchMakesTheLongitudinalProfileJob) {
    auto* batch = dynamic_cast<UtskriftBatch*>(&p.GiTegninger());
    ASSERT_NE(batch, nullptr);
    ASSERT_GE(batch->Antall(), 2u);
    EXPECT_NE(dynamic_cast<LengdeprofilUtskrift*>(batch->GiJobb(1)), nullptr);
    EXPECT_EQ(batch->GiJobb(1)->GiTittel(), "Lengdeprofil");
}

TEST_F(Ark, RoundTripAndGoldenText) {
    t->tittelbredde = 250;
    t->SettAlternativ(9, false);
    const std::string psl = PslOf(*jobb);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing/bands", "lpus1.psl"));
    LengdeprofilUtskrift lest("", &p);
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);
    EXPECT_EQ(lest.GiProfiltegner().tittelbredde, 250);
    for (const auto& r : lest.GiProfiltegner().GiRubrikker()) EXPECT_EQ(r->GiDokument(), &p);
    auto klon = Persistent::CloneAs(lest);
    EXPECT_EQ(PslOf(*klon), psl);
}

namespace {

// The stored page drawer's record of an older version, made from the current one:
// its "UTTG" part, then what the version held.
std::string GammeltLput(const LengdeprofilUtskriftTegner& t, int versjon, const std::string& rubrikker) {
    const std::string hel = PslOf(t);
    const std::size_t uttg = hel.find("UTTG 2\n");
    const std::size_t slutt = hel.find("\n" + std::to_string(t.GiRubrikker().size()) + "\nSRRB 2\n");
    std::string s = "LPUT " + std::to_string(versjon) + "\n" + hel.substr(uttg, slutt + 1 - uttg);
    s += rubrikker;
    return s;
}

std::string Alle(const std::vector<std::unique_ptr<Rubrikk>>& r, std::size_t fra) {
    std::string s;
    for (std::size_t i = fra; i < r.size(); ++i) s += PslOf(*r[i]);
    return s;
}

std::string GammelLedningsrubrikk(int kategori, int fonthoeyde) {
    LedningRubrikk l(4, kategori, nullptr);
    l.skrift.SettHoeyde(fonthoeyde);
    return PslOf(l);
}

}  // namespace

TEST_F(Ark, VersionOneHadNoCulvertBandAndOneBandPerStandardPipe) {
    const auto& r = t->GiRubrikker();
    // Twelve bands: four one-category pipe bands (the last of no standard
    // category) and the eight others.
    const std::string tolv = GammelLedningsrubrikk(0, 31) + GammelLedningsrubrikk(1, 32) +
                             GammelLedningsrubrikk(2, 33) + GammelLedningsrubrikk(7, 34) + Alle(r, 2);
    LengdeprofilUtskriftTegner lest(jobb.get());
    ReadPslInto(lest, GammeltLput(*t, 1, tolv));
    EXPECT_EQ(Tags(lest.GiRubrikker()),
              "SRRB:13 LGRB:4 OBRB:5 THRB:6 SHRB:7 TFRB:8 BURB:9 HKRB:10 VKRB:11 LPRB:12 ");
    EXPECT_FALSE(lest.alternativer & (1u << 13));
    auto* l = dynamic_cast<LedningerRubrikk*>(lest.GiRubrikker()[1].get());
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->GiKategorier().size(), 3u);
    EXPECT_EQ(l->GiKategorier().at("Vannledning").mal.skrift.GiHoeyde(), 31);
    EXPECT_EQ(l->GiKategorier().at("Spillvannsledning").mal.skrift.GiHoeyde(), 32);
    EXPECT_EQ(l->GiKategorier().at("Overvannsledning").mal.skrift.GiHoeyde(), 33);
    EXPECT_EQ(lest.rammepennRubrikk, Penn(platform::PS_SOLID, 0, 0));
    EXPECT_EQ(lest.tittelbredde, 200);
    EXPECT_EQ(lest.utstrekningspenn, Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0));
    for (const auto& b : lest.GiRubrikker()) EXPECT_EQ(b->GiDokument(), &p);
}

TEST_F(Ark, VersionsTwoFiveAndSix) {
    const auto& r = t->GiRubrikker();
    {
        // Version 2: a count; the one-category pipe bands merged as in version 1.
        const std::string b = PslOf(*r[0]) + GammelLedningsrubrikk(3, 40) + Alle(r, 2);
        LengdeprofilUtskriftTegner lest(jobb.get());
        ReadPslInto(lest, GammeltLput(*t, 2, "10\n" + b));
        EXPECT_EQ(Tags(lest.GiRubrikker()),
                  "SRRB:13 LGRB:4 OBRB:5 THRB:6 SHRB:7 TFRB:8 BURB:9 HKRB:10 VKRB:11 LPRB:12 ");
        auto* l = dynamic_cast<LedningerRubrikk*>(lest.GiRubrikker()[1].get());
        EXPECT_EQ(l->GiKategorier().at("Pumpeledning").mal.skrift.GiHoeyde(), 40);
    }
    const std::string ti = "10\n" + Alle(r, 0);
    {
        LengdeprofilUtskriftTegner lest(jobb.get());
        ReadPslInto(lest, GammeltLput(*t, 5, ti + Pen(255, 3) + "300\n" + Pen(65280, 5)));
        EXPECT_EQ(lest.tittelbredde, 300);
        EXPECT_EQ(lest.rammepennRubrikk, Penn(255, 3));
        EXPECT_EQ(lest.utstrekningspenn, Penn(65280, 5));
    }
    {
        // Version 6 kept a font between the title width and the extent pen.
        LengdeprofilUtskriftTegner lest(jobb.get());
        ReadPslInto(lest, GammeltLput(*t, 6, ti + Pen(255, 3) + "300\n" + Font("Arial", 30) + Pen(65280, 5)));
        EXPECT_EQ(lest.tittelbredde, 300);
        EXPECT_EQ(lest.utstrekningspenn, Penn(65280, 5));
    }
}

TEST_F(Ark, DamagedRecordsKeepTheOldBands) {
    t->tittelbredde = 333;
    const std::string foer = PslOf(*t);
    const std::string hel = PslOf(LengdeprofilUtskriftTegner(jobb.get()));
    // A band of another class, a null band, a cut record, a count too large.
    std::string feilKlasse = hel;
    feilKlasse.replace(feilKlasse.find("SRRB 2\n"), 7, "PENN 3\n");
    std::string null = hel;
    null.replace(null.find("SRRB 2\n"), 7, "NULL 0\n");
    std::string antall = hel;
    antall.replace(antall.find("\n10\nSRRB"), 4, "\n99999\n");
    for (const std::string& psl : {feilKlasse, null, hel.substr(0, hel.size() / 2), antall}) {
        EXPECT_ANY_THROW(ReadPslInto(*t, psl));
        EXPECT_EQ(PslOf(*t), foer);
    }
}

TEST(LengdeprofilUtskriftTegner, MergingPipeBandsOfAnEmptyList) {
    std::vector<std::unique_ptr<Rubrikk>> tom;
    LengdeprofilUtskriftTegner::KonverterLedningsrubrikker(tom, nullptr);
    EXPECT_EQ(Tags(tom), "LGRB:4 ");
}

// The job's sheet and a band's settings come from the installed band services; with
// none installed each ask is an error that names who asked.
TEST_F(Ark, WithoutBandServicesTheSheetsAreAnErrorNamingWhoAsked) {
    BandServices* foer = BandServices::Install(nullptr);
    const struct {
        const char* asker;
        std::function<void()> ask;
    } cases[] = {
        {"LengdeprofilUtskrift::Egenskaper", [&] { jobb->Egenskaper(nullptr); }},
        {"Rubrikk::Rediger", [&] { t->GiRubrikker().front()->Rediger(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asker);
        try {
            c.ask();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("(") + c.asker + ")"), std::string::npos) << e.what();
        }
    }
    BandServices::Install(foer);
}
