// Every value of a VPI that a cell of the VPI table or a field of its change dialog
// shows is read from a project file, and from a replayed command, as the same kind
// in the same unit as the cell and the field keep. The dialogs are those the rows
// open, the commands those the cells make when their values are typed again.

#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/gui/VertikalkurvaturDataView.h"
#include "tests/alignment/vertical/gui/GuiFixture.h"
#include "tests/support/WaysIn.h"

#include <set>

namespace {

using namespace vktest;

class WaysInTest : public GuiFixture {};

// The shown values that no reader reads: what the table works out from the VPIs
// (the gradient to the next VPI and the curve's ends), typed to move the VPIs.
std::vector<waysin::WayIn> Lagret(const std::vector<waysin::WayIn>& vist, const TabellViewBase& view) {
    std::set<std::string> utregnet;
    for (int c = 3; c < view.GetColumnCount(); ++c) utregnet.insert("celle \"" + view.GetColumn(c)->GetHeading() + "\"");
    std::vector<waysin::WayIn> lagret;
    for (const waysin::WayIn& w : vist)
        if (!utregnet.count(w.where)) lagret.push_back(w);
    return lagret;
}

}  // namespace

TEST_F(WaysInTest, AVpisValuesAreOneKindInTheFileTheCommandsTheCellsAndTheDialog) {
    // Stations, heights and radii all different.
    Fill(k, {{10.25, 50.5, 0}, {120.75, 53.25, 2500}, {260.5, 51.75, 3100}, {410.25, 54.125, 0}});
    const std::string fil = Psl(k);
    const auto lest = waysin::Read("filen", [&] {
        Vertikalkurvatur ny;
        ReadPsl(ny, fil);
    });

    VertikalkurvaturDataView view(k);
    view.show();
    const auto celler = Lagret(waysin::AllCells(view), view);
    std::vector<waysin::WayIn> felter;
    for (int rad = 0; rad < view.GetList()->Count(); ++rad) {
        const auto dialog = waysin::RowDialogFields(view, rad);
        felter.insert(felter.end(), dialog.begin(), dialog.end());
    }
    Action::GlobalHistory::Instance()->Clear();
    waysin::RetypeCells(view);
    const auto kommandoer = waysin::ReplayedHistory();

    // Station, height and radius of four VPIs.
    waysin::Expect(lest, celler, 12);
    waysin::Expect(lest, felter, 12);
    waysin::ExpectSameKinds(kommandoer, celler);
}
