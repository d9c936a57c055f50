// Every value of a drawing's sheet that a field of its settings sheet shows (the
// stretch printed, the scales, the margins of sheet and frame, and what each kind
// of drawing adds) is read from a project file as the same kind in the same unit as
// the field keeps. The drawings are those the job kinds registered for a project's
// print batch make; their sheets are the ones the drawings open themselves. The
// same for every band of the longitudinal-profile drawing and the sheet it opens.

#include "platform/MessageBox.h"
#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/base/BandServices.h"
#include "printing/bands/gui/RubrikkSider.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "printing/job/PrintServices.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "tests/printing/support/PrintingTestSupport.h"
#include "tests/support/PslText.h"
#include "tests/support/WaysIn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <sstream>

using namespace printtest;

namespace {

// A damaged copy of a file, read into `mottaker` twice: first refused naming `art`
// (and `verdi`, where given), then, with the open's repairs on, taken with the value
// set to the nearest end of its kind; the one repair it listed.
PSL::RoadValueRepair RefusedThenRepaired(Persistent::Class& mottaker, const std::string& skadet, PSL::RoadQuantity art,
                                        std::optional<double> verdi = std::nullopt) {
    try {
        testsupport::ReadPslInto(mottaker, skadet);
        ADD_FAILURE() << "tatt";
    } catch (const PSL::XOutOfRoadRange& e) {
        EXPECT_EQ(e.Quantity(), art);
        if (verdi) {
            EXPECT_EQ(e.Value(), *verdi);
        }
    }
    PSL::RoadValueRepairs reparasjoner;
    std::istringstream tekst(skadet);
    PSL::TIStream_PSL in(tekst);
    in.SetRoadValueRepairs(&reparasjoner);
    EXPECT_NO_THROW(mottaker.Read(in));
    EXPECT_EQ(reparasjoner.List().size(), 1u);
    if (reparasjoner.List().empty()) return {};
    EXPECT_EQ(reparasjoner.List()[0].quantity, art);
    return reparasjoner.List()[0];
}

struct WaysInTest : ::testing::Test {
    // Every kind of drawing a project's batch holds (the profile's is installed for
    // every test here).
    void SetUp() override {
        InstallerTverrprofilUtskrift();
        InstallerHorisontalplanUtskrift();
    }
    void TearDown() override {
        AvinstallerTverrprofilUtskrift();
        AvinstallerHorisontalplanUtskrift();
    }

    // Values no other value of a drawing has: the stretch, the scales 1:250 and
    // 1:40, the margins (in tenths of a millimetre) from 7 mm up.
    static void Fyll(Utskrift& jobb) {
        jobb.SettOmfang(1, 512.25, 987.25);
        UtskriftTegner& t = jobb.GiTegner();
        t.maalestokk = XYMaalestokk(0.004, 0.025);
        t.arkmarger = {70, 80, 90, 110};
        t.rammemarger = {130, 140, 160, 170};
        // What a drawing of the cross-sections and one of the plan add.
        if (auto* tverrprofil = dynamic_cast<TverrprofilUtskrift*>(&jobb)) {
            TverrprofilUtskriftTegner& tt = tverrprofil->GiTverrprofilTegner();
            tt.profilbredde = 21.5;
            tt.minProfilhoeyde = 2.25;
            tt.maksProfilhoeyde = 98.5;
            tt.sideforskyvning = -1.75;
            tt.profilmellomrom = 190;
            tt.spaltemellomrom = 230;
            // A count no font, pen or length of the sheet has: the values read are
            // matched to their fields by value.
            tt.antallSpalter = 12;
            tt.intervall = 42.25;
        }
        if (auto* profil = dynamic_cast<LengdeprofilUtskrift*>(&jobb))
            if (LengdeprofilRubrikk* lp = profil->GiProfiltegner().GiProfilrubrikk()) {
                lp->SettTegnehoeyde(1370);
                lp->SettHoeydeforskyvning(-29);
            }
        if (auto* plan = dynamic_cast<HorisontalplanUtskrift*>(&jobb))
            plan->GiPlanTegner().senter = {6543210.5, 123456.75};
    }

    PrintDialogs utskriftsdialoger;
    ScopedPrintServices utskrift{utskriftsdialoger};
    BandDialogs rubrikkdialoger;
    ScopedBandServices rubrikker{rubrikkdialoger};
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

TEST_F(WaysInTest, ADrawingsValuesAreOneKindInTheFileAndOnItsSettingsSheet) {
    auto parsell = NyParsell();
    UtskriftBatch& batch = Batch(*parsell);
    ASSERT_EQ(batch.Antall(), static_cast<std::size_t>(UtskriftBatch::kAntallJobber));
    for (std::size_t i = 0; i < batch.Antall(); ++i) Fyll(*batch.GiJobb(i));
    const std::string fil = testsupport::PslOf(batch);
    for (std::size_t i = 0; i < batch.Antall(); ++i) {
        Utskrift& jobb = *batch.GiJobb(i);
        SCOPED_TRACE(jobb.GiTittel());
        // Each drawing's part of the file alone, read into a new project's drawing.
        auto ny = NyParsell();
        const std::string del = testsupport::PslOf(jobb);
        const auto lest = waysin::Read("filen", [&] { testsupport::ReadPslInto(*Batch(*ny).GiJobb(i), del); });
        const auto felter = waysin::DialogFields([&] { jobb.Egenskaper(nullptr); });
        // The stretch, two scales and eight margins at least.
        waysin::Expect(lest, felter, 12);
    }
    // The batch as a whole reads them all the same.
    auto ny = NyParsell();
    EXPECT_NO_THROW(testsupport::ReadPslInto(Batch(*ny), fil));
}

// What the general page types, a file brings in the same kind: a stretch beyond the
// stations a project holds, and a scale beyond a print's, are refused. An older
// project's scale is set to the nearest end of its kind and listed; either end of its
// stretch is refused all the same, naming why: set to the end of the range it would
// print another stretch, or one of no length.
TEST_F(WaysInTest, AFilesStretchAndScaleKeepTheirKinds) {
    auto parsell = NyParsell();
    Utskrift& jobb = *Batch(*parsell).GiJobb(0);
    Fyll(jobb);
    const std::string fil = testsupport::PslOf(jobb);
    const struct {
        std::string fra, til;
        PSL::RoadQuantity art;
        double verdi;
        bool ende;  // an end of the stretch: refused with the repairs on too
    } tilfeller[] = {
        // The stretch: the first station beyond the largest, at either end.
        {"\n512.25\n987.25\n", "\n2000000\n987.25\n", PSL::RoadQuantity::Station, 2000000, true},
        {"\n512.25\n987.25\n", "\n512.25\n-2000000\n", PSL::RoadQuantity::Station, -2000000, true},
        // The scale: 1:10000000, beyond a print's 1:2000000.
        {"MSTK 1\n0.004\n", "MSTK 1\n1e-07\n", PSL::RoadQuantity::Scale, 1e-07, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.til);
        std::string skadet = fil;
        const auto hvor = skadet.find(t.fra);
        ASSERT_NE(hvor, std::string::npos) << fil;
        skadet.replace(hvor, t.fra.size(), t.til);
        auto ny = NyParsell();
        Utskrift& mottaker = *Batch(*ny).GiJobb(0);
        if (!t.ende) {
            RefusedThenRepaired(mottaker, skadet, t.art, t.verdi);
            continue;
        }
        const std::string foer = testsupport::PslOf(mottaker);
        PSL::RoadValueRepairs reparasjoner;
        std::istringstream tekst(skadet);
        PSL::TIStream_PSL in(tekst);
        in.SetRoadValueRepairs(&reparasjoner);
        try {
            mottaker.Read(in);
            ADD_FAILURE() << "tatt";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), t.art);
            EXPECT_EQ(e.Value(), t.verdi);
            EXPECT_NE(std::string(e.what()).find("er en ende av strekningen der andre data gjelder"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(reparasjoner.List().empty());
        EXPECT_EQ(testsupport::PslOf(mottaker), foer);
    }
}

// Every band of the longitudinal-profile drawing, and the pipe band's standard row:
// what the fields of its settings sheet show (the interval of its tick lines, a
// height band's distance, the profile band's height and offset) is read from the
// band's part of a file as the same kind in the same unit.
TEST_F(WaysInTest, EachBandsSettingsAreOneKindInTheFileAndOnItsSheet) {
    auto parsell = NyParsell();
    UtskriftBatch& batch = Batch(*parsell);
    LengdeprofilUtskrift* profil = nullptr;
    for (std::size_t i = 0; i < batch.Antall() && !profil; ++i)
        profil = dynamic_cast<LengdeprofilUtskrift*>(batch.GiJobb(i));
    ASSERT_NE(profil, nullptr);
    std::set<std::string> klasser;
    for (const auto& rubrikk : profil->GiProfiltegner().GiRubrikker()) {
        std::vector<Rubrikk*> alle{rubrikk.get()};
        if (auto* ledninger = dynamic_cast<LedningerRubrikk*>(rubrikk.get()))
            alle.push_back(&ledninger->GiStandardmal());
        for (Rubrikk* r : alle) {
            SCOPED_TRACE(r->Tag());
            klasser.insert(r->Tag());
            // Whole numbers (the fields show no decimals) no other value of the band has.
            r->strekintervall = 37;
            r->SettAlternativ(Rubrikk::kProfilstrek, true);
            std::size_t minst = 1;
            if (auto* hoeyde = dynamic_cast<HoeydeRubrikk*>(r)) {
                hoeyde->avstand = 13;
                minst = 2;
            }
            if (auto* lp = dynamic_cast<LengdeprofilRubrikk*>(r)) {
                lp->SettTegnehoeyde(1370);
                lp->SettHoeydeforskyvning(-29);
                minst = 3;
            }
            // The pipe bands' own dialog lists categories; their rows have the sheet.
            if (dynamic_cast<LedningerRubrikk*>(r)) minst = 0;
            const std::string del = testsupport::PslOf(*r);
            const auto lest = waysin::Read("filen", [&] {
                auto ny = Persistent::Master::Instance().Create(r->Tag());
                testsupport::ReadPslInto(*ny, del);
            });
            const auto felter = waysin::DialogFields([&] { r->Rediger(nullptr); });
            waysin::Expect(lest, felter, minst);
        }
    }
    // Every kind of band the program registers.
    EXPECT_EQ(klasser.size(), 11u);
}

// A band's interval or distance outside its kind in a file (an interval below 0, a
// distance past 10 km) is refused naming the kind; an older project's is set to the
// nearest end of the kind and listed, for the question the open asks.
TEST_F(WaysInTest, ABandsIntervalAndDistanceInAFileKeepTheirKind) {
    TerrengHoeydeRubrikk rubrikk;
    rubrikk.strekintervall = 37.5;
    rubrikk.avstand = 13.25;
    const std::string fil = testsupport::PslOf(rubrikk);
    const struct {
        const char* fra;
        const char* til;
        double verdi;
        double beholdt;
    } tilfeller[] = {
        {"\n37.5\n", "\n-5\n", -5.0, 0.0},
        {"\n13.25\n", "\n20000\n", 20000.0, 10000.0},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.til);
        std::string skadet = fil;
        const auto hvor = skadet.find(t.fra);
        ASSERT_NE(hvor, std::string::npos) << fil;
        ASSERT_EQ(skadet.find(t.fra, hvor + 1), std::string::npos) << fil;
        skadet.replace(hvor, std::strlen(t.fra), t.til);
        TerrengHoeydeRubrikk mottaker;
        EXPECT_EQ(RefusedThenRepaired(mottaker, skadet, PSL::RoadQuantity::Length, t.verdi).kept, t.beholdt);
        EXPECT_EQ(t.verdi < 0 ? mottaker.strekintervall : mottaker.avstand, t.beholdt);
    }
}
