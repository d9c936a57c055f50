// Every value of a horizontal alignment's elements that a cell of the alignment
// table or a field of an element's change dialog shows is read from a project file,
// and from a replayed command, as the same kind in the same unit as the cell and the
// field keep. The dialogs are those the rows open, the commands those the cells make
// when their values are typed again.

#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/ReferanseRegister.h"
#include "platform/MessageBox.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WaysIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace aligntest;

namespace {

class WaysInTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(tavo::test::homeDir() / "tavowin.ini");
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        registry.Registrer(&hk, "HKRV");
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
        MeldingskanalImp::Instans().ResetForTests();
    }

    Horisontalkurvatur hk;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    platform::ScriptedMessageBoxes boxes;
};

}  // namespace

TEST_F(WaysInTest, AnElementsValuesAreOneKindInTheFileTheCommandsTheCellsAndTheDialog) {
    // Straight north from (1000.5, 2000.25), a right arc of radius 512.5, straight on:
    // stations, coordinates and the radius all different.
    const Point a{1000.5, 2000.25};
    const Point b{1000.5, 2100.5};
    const double r = 512.5, l = 90.0;
    const Point c{b.x + r - r * std::cos(l / r), b.y + r * std::sin(l / r)};
    const double th = l / r;
    const Point d{c.x + 80 * std::sin(th), c.y + 80 * std::cos(th)};
    Add(hk, Straight(a, b, 10.5, 110.75));
    Add(hk, Arc(b, c, 110.75, 200.75, r));
    Add(hk, Straight(c, d, 200.75, 280.75));
    const std::string fil = Psl(hk);
    const auto lest = waysin::Read("filen", [&] {
        Horisontalkurvatur ny;
        ReadPsl(ny, fil);
    });

    HorisontalkurvaturDataView view(hk);
    view.show();
    const auto celler = waysin::AllCells(view);
    std::vector<waysin::WayIn> felter;
    for (int rad = 0; rad < view.GetList()->Count(); ++rad) {
        const auto dialog = waysin::RowDialogFields(view, rad);
        felter.insert(felter.end(), dialog.begin(), dialog.end());
    }
    Action::GlobalHistory::Instance()->Clear();
    waysin::RetypeCells(view);
    const auto kommandoer = waysin::ReplayedHistory();

    // Stations and the start's coordinates of three elements, the radius.
    waysin::Expect(lest, celler, 7);
    waysin::Expect(lest, felter, 7);
    waysin::ExpectSameKinds(kommandoer, celler);
}
