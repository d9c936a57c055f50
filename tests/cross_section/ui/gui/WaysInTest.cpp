// Every stored value of the cross-sections that a cell or a field shows is read from a
// project file, and from a replayed command, as the same kind in the same unit as the
// cell and the field keep. The values are those of the classes the cross-section
// model registers for the project file: the station table with its cross-sections
// (the station, and the terrain height and the depths of the other surfaces at the
// centre line, which the list shows and its change dialog takes), the commands its
// cells make when their values are typed again, its rows added and deleted, a
// surface's boundary replaced (its points as the data view's cells show them), and
// the side shift of older files (as its typical-section parameter keeps it). Then
// the graphic window's stored view, as its properties dialog shows it.

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/Master.h"
#include "core/psl/RoadRange.h"
#include "core/registration/Registration.h"
#include "cross_section/model/commands/ProfilinndelingHandling.h"
#include "cross_section/model/commands/TverrprofilHandling.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/model/stations/Sideforskyvning.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/gui/LagskilleVisninger.h"
#include "platform/MessageBox.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/support/PslText.h"
#include "tests/support/WaysIn.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NoteTab.h"
#include "typical_section/gui/VariabelView.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/model/VegParameter.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace cstest;

namespace {

// The values of a station table's file as a copy of the table reads them. On a
// channel of its own, as a save reads its file back: the copy's messages would reach
// the cross-sections at its stations in the table under test.
std::vector<waysin::WayIn> LestKopi(const std::string& fil) {
    return waysin::Read("filen", [&] {
        SeparateChannel egenKanal;
        TestTverrprofilSkaper nySkaper;
        Profilinndeling ny(nullptr, &nySkaper);
        testsupport::ReadPslInto(ny, fil);
        EXPECT_EQ(ny.GiAntall(), 2u);
    });
}

class WaysInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The point tables of the data view, as the program makes them.
        RegistrerLagskilleVisninger();
        Action::History* historie = Action::GlobalHistory::Instance();
        historie->Clear();
        historie->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        // Every value of the table different from its others: stations, terrain
        // heights and the two depths below the terrain.
        Legg(1234.5, 101.25, 1.75, 3.5);
        Legg(2345.25, 99.125, 2.25, 4.75);
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }

    // A cross-section with the terrain as a height and the other two surfaces as
    // depths at the centre line, as the list's cells set them.
    void Legg(double stasjon, double terreng, double masse, double fjell) {
        std::unique_ptr<EnkeltTverrprofil> t = skaper.LagNy(stasjon);
        t->SettHoeydeVerdi(kTerreng, terreng);
        t->SettDybdeVerdi(kMasseutskiftningsbunn, masse);
        t->SettDybdeVerdi(kFjelltopp, fjell);
        std::unique_ptr<Tverrprofil> p = std::move(t);
        unsigned at = 0;
        if (!tabell.Tilfoey(p, at)) throw std::logic_error("cross-section refused");
    }
    EnkeltTverrprofil& Snitt(unsigned i) { return dynamic_cast<EnkeltTverrprofil&>(tabell.Element(i)); }

    // A command written to the history and read back as a replay reads it.
    static std::unique_ptr<Action::Command> Tilbake(const Action::Command& kommando) {
        const std::string tekst = testsupport::PslOf(kommando);
        auto tilbake = Persistent::Master::Instance().Create(kommando.Tag());
        testsupport::ReadPslInto(*tilbake, tekst);
        return std::unique_ptr<Action::Command>(dynamic_cast<Action::Command*>(tilbake.release()));
    }

    // The number fields a user can type into in the modal dialog `run` opens: a part
    // of a dialog it hides (the series of the change form) takes nothing.
    static std::vector<waysin::WayIn> SynligeFelter(const std::function<void()>& run) {
        std::vector<waysin::WayIn> felt;
        modaltest::VedNesteModal([&](QWidget* w) {
            std::set<std::string> skjult;
            for (const tkl::owl::TFloatEdit* f : w->findChildren<tkl::owl::TFloatEdit*>())
                if (!f->isVisibleTo(w)) skjult.insert("felt \"" + tkl::owl::FieldName(f) + "\"");
            for (const waysin::WayIn& v : waysin::Fields(w))
                if (!skjult.count(v.where)) felt.push_back(v);
            static_cast<QDialog*>(w)->reject();
        });
        run();
        return felt;
    }

    // The cells of the point table of every surface of a cross-section, as its data
    // view shows them.
    static std::vector<waysin::WayIn> DatavisningensCeller(EnkeltTverrprofil& t) {
        TverrprofilDataView data(t);
        data.show();
        std::vector<waysin::WayIn> celler;
        for (int flate = 0; flate < kAntallFlater; ++flate) {
            data.EvFaneValgt(flate);
            if (!data.GiTabell()) continue;
            const auto c = waysin::AllCells(*data.GiTabell());
            celler.insert(celler.end(), c.begin(), c.end());
        }
        return celler;
    }

    TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
    TestReferanser referanser{&tabell};
    PersistentReference::ScopedMaster master{referanser};
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

// The classes of the project file the cross-section model registers: each is one
// this file compares, or holds no value of its own.
TEST_F(WaysInTest, EveryRegisteredCrossSectionClassIsCompared) {
    const std::set<std::string> sammenlignet = {
        // The station table and its cross-sections (the plain cross-section's part
        // of the stored form holds nothing).
        "PRIN", "LTPR", "TVPR",
        // The list's cells' commands, and its rows added and deleted.
        "CTSH", "CTSD", "CPIE", "CPIT", "CPIS",
        // A surface's boundary replaced, with its mementos.
        "CTSL", "CTSM",
        // The side shift of older files.
        "SIDF"};
    Persistent::Registration registrering;
    RegisterCrossSectionClasses(registrering);
    std::size_t antall = 0;
    for (const Persistent::Creator* c : registrering.Offered()) {
        EXPECT_TRUE(sammenlignet.count(c->Tag())) << c->Tag();
        ++antall;
    }
    EXPECT_EQ(antall, sammenlignet.size());
}

TEST_F(WaysInTest, TheStationTablesValuesAreOneKindInTheFileTheCommandsTheCellsAndTheDialogs) {
    const std::string fil = testsupport::PslOf(tabell);
    const auto lest = LestKopi(fil);

    ProfilinndelingView view(tabell);
    view.show();
    const auto celler = waysin::AllCells(view);
    std::vector<waysin::WayIn> felter;
    for (int rad = 0; rad < view.GetList()->Count(); ++rad) {
        view.SetCurrentCell(rad, 0);
        const auto dialog = SynligeFelter([&] { view.EndreRad(rad); });
        felter.insert(felter.end(), dialog.begin(), dialog.end());
    }
    Action::GlobalHistory::Instance()->Clear();
    waysin::RetypeCells(view);
    EXPECT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    const auto kommandoer = waysin::ReplayedHistory();

    // Station, terrain height and two depths of two cross-sections; the station of
    // each in its change dialog.
    waysin::Expect(lest, celler, 8);
    waysin::Expect(lest, felter, 2);
    waysin::Expect(kommandoer, celler, 8);
    waysin::Expect(kommandoer, felter, 2);
}

// A deleted cross-section comes back from its memento (the undo of the deletion), and
// one added comes in from its own: each as the kinds its row's cells keep.
TEST_F(WaysInTest, ARowDeletedOrAddedComesBackAsTheKindsOfItsCells) {
    ProfilinndelingHandling::TilfoeyTverrprofil tilfoey(tabell, tabell.Element(1), 1);
    ProfilinndelingHandling::SlettTverrprofil slett(tabell, 1);
    slett.Do();
    ASSERT_EQ(tabell.GiAntall(), 1u);
    const auto angret = waysin::Read("slettingen angret", [&] { Tilbake(slett)->Undo(); });
    ASSERT_EQ(tabell.GiAntall(), 2u);
    tabell.Slett(1);
    const auto tilfoeyd = waysin::Replayed(tilfoey);
    ASSERT_EQ(tabell.GiAntall(), 2u);

    ProfilinndelingView view(tabell);
    view.show();
    const auto celler = waysin::Cells(view, 1);
    waysin::Expect(angret, celler, 4);
    waysin::Expect(tilfoeyd, celler, 4);
}

// The points of every surface, as the data view's cells show them, come in from the
// file and from a replayed change of the surface's boundary as the same kinds.
TEST_F(WaysInTest, ASurfacesPointsAreOneKindInTheFileTheCommandAndTheDataView) {
    const std::string fil = testsupport::PslOf(tabell);
    const auto lest = LestKopi(fil);
    // The terrain height and the two depths at the centre line, each at offset 0.
    waysin::Expect(lest, DatavisningensCeller(Snitt(0)), 6);

    // The terrain of the first replaced by a map line of two points.
    EnkeltTverrprofil& t = Snitt(0);
    std::unique_ptr<KorrigertLagskille> ny = t.OpprettLagskille(kTerreng, kKart);
    auto* kart = dynamic_cast<KartLagskille*>(ny.get());
    ASSERT_NE(kart, nullptr);
    for (const KartLagskillePunkt& p : {KartLagskillePunkt(-5.25, 101.75), KartLagskillePunkt(4.5, 99.5)}) {
        auto punkt = std::make_unique<KartLagskillePunkt>(p);
        unsigned at = 0;
        ASSERT_TRUE(kart->GiTabell()->Tilfoey(punkt, at));
    }
    TverrprofilHandling::SettLagskille endre(t, kTerreng, ny.get());
    const auto kommando = waysin::Replayed(endre);
    const auto celler = DatavisningensCeller(t);
    ASSERT_GE(celler.size(), 4u);
    // Two points of the terrain, the depths at the centre line.
    waysin::Expect(kommando, std::vector<waysin::WayIn>(celler.begin(), celler.begin() + 4), 4);
}

// The side shift of an older file goes into its typical-section parameter: its
// points as the parameter's cells keep them.
TEST_F(WaysInTest, AnOlderFilesSideShiftComesInAsItsParameterKeepsIt) {
    Normalprofil normalprofil;
    Normalprofil::Parameter* parameter = normalprofil.GiParameter(vegparameter::Sideforskyvning, 0);
    ASSERT_NE(parameter, nullptr);
    const auto gammel = waysin::Read("den eldre filen", [&] {
        ::Sideforskyvning sidf(parameter);
        testsupport::ReadPslInto(sidf, "SIDF 1\n2\n10.5 1.25\n20.25 2.75\n");
    });
    ASSERT_EQ(parameter->GiAntall(), 2u);

    VariabelView view(*parameter);
    view.show();
    // Two stations and two offsets.
    waysin::Expect(gammel, waysin::AllCells(view), 4);
}

// The graphic window's stored view, as a window state is read and checked when a
// project opens, and as its properties dialog shows it: the scales and the centre.
TEST_F(WaysInTest, TheGraphicWindowsViewIsOneKindInTheWindowStateAndItsPropertiesDialog) {
    TverrprofilView vindu(Snitt(0));
    vindu.resize(600, 350);
    vindu.show();
    TverrprofilVinduEgenskaper& e = vindu.GiTverrprofilEgenskaper();
    e.maalestokk = XYMaalestokk(0.004, 0.025);
    vindu.SettSenter({3.25, 101.75}, true, false);
    ASSERT_EQ(e.senter.x, 3.25);
    const std::string fil = testsupport::PslOf(e);
    const auto lest = waysin::Read("vindustilstanden", [&] {
        TverrprofilVinduEgenskaper ny;
        testsupport::ReadPslInto(ny, fil);
        const auto [x, y] = TverrprofilVindu::Senterarter();
        EXPECT_FALSE(GrafiskVindu::VisningUtenfor(ny, x, y, "Vinduet").has_value());
    });
    const auto felter = waysin::DialogFields([&] { vindu.CmEgenskaper(); });
    // Two scales and the centre.
    waysin::Expect(lest, felter, 4);
}
