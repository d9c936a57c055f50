// Every value of the typical section's parameters that a cell or a field shows is
// read from a project file, and from a replayed command, as the same kind in the
// same unit as the cell and the field keep: the parameter list at a station, and for
// every parameter the list names, on each side, the point table its view shows with
// the change dialogs of its rows and the commands its cells make when their values
// are typed again.

#include "tests/typical_section/gui/GuiFixture.h"
#include "tests/support/WaysIn.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/ParameterListeView.h"
#include "typical_section/gui/VariabelView.h"
#include "typical_section/model/VegParameter.h"

#include <QComboBox>

namespace {

using namespace typsec_gui;

class WaysInTest : public GuiFixture {};

}  // namespace

TEST_F(WaysInTest, AParametersValuesAreOneKindInTheFileTheCommandsTheCellsAndTheDialogs) {
    // Every parameter on each side one point, at a station and with a value no
    // other has, nor any of the section's constants: the values a tenth apart from
    // 17 up, the stations from 2000.
    std::vector<std::pair<int, int>> parametre;
    for (int id = 0; id < kAntallVegParametre; ++id)
        for (int side = 0; side < 2; ++side) {
            Normalprofil::Parameter* p = doc.GiParameter(id, side);
            if (!p) continue;
            const int k = static_cast<int>(parametre.size());
            // A count is whole: from 200 up.
            const std::optional<PSL::RoadQuantity> art = p->GiVerdiOmfang();
            const bool hel = art && PSL::RoadRangeOf(*art).whole;
            SetPoints(*p, {{2000.0 + 10.0 * k, hel ? 200.0 + k : 17.0 + 0.1 * k}});
            parametre.emplace_back(id, side);
        }
    ASSERT_FALSE(parametre.empty());
    const std::string fil = testsupport::PslOf(doc);
    const auto lest = waysin::Read("filen", [&] {
        Normalprofil ny;
        testsupport::ReadPslInto(ny, fil);
    });

    // The parameters the view's list offers, on each side.
    NormalprofilParameterView forste(doc);
    forste.SetupWindow();
    const int antall = forste.GiParameterliste()->count();
    EXPECT_GT(antall, 0);
    std::vector<waysin::WayIn> celler, felter;
    for (int indeks = 0; indeks < antall; ++indeks)
        for (int side = 0; side < 2; ++side) {
            forste.ParameterValgt(indeks);
            if (side == 1) forste.CmByttSide();
            VariabelView* tabell = forste.GiTabell();
            ASSERT_NE(tabell, nullptr);
            const auto c = waysin::AllCells(*tabell);
            celler.insert(celler.end(), c.begin(), c.end());
            for (int rad = 0; rad < tabell->GetList()->Count(); ++rad) {
                const auto f = waysin::RowDialogFields(*tabell, rad);
                felter.insert(felter.end(), f.begin(), f.end());
            }
            if (side == 1) forste.CmByttSide();
        }
    Action::GlobalHistory::Instance()->Clear();
    for (int indeks = 0; indeks < antall; ++indeks) {
        forste.ParameterValgt(indeks);
        waysin::RetypeCells(*forste.GiTabell());
    }
    const auto kommandoer = waysin::ReplayedHistory();

    // The list at a station shows every parameter's value there.
    ParameterListeView liste(doc);
    liste.SettProfilnummer(2000.0);
    liste.show();
    const auto listeceller = waysin::AllCells(liste);

    waysin::Expect(lest, celler, parametre.size());
    waysin::Expect(lest, felter, parametre.size());
    waysin::Expect(lest, listeceller, static_cast<std::size_t>(antall));
    waysin::ExpectSameKinds(kommandoer, celler);
}
