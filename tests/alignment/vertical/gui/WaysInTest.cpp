// Every value of a VPI that a cell of the VPI table or a field of its change dialog
// shows is read from a project file, and from a replayed command, as the same kind
// in the same unit as the cell and the field keep. The dialogs are those the rows
// open, the commands those the cells make when their values are typed again. A
// tangent's gradient, which the file does not keep, is read by the command that
// turns the tangent as the gradient's cell and the tangent dialog's field keep it.

#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/gui/VertikalkurvaturDataView.h"
#include "alignment/vertical/gui/VertikalkurvaturRedigering.h"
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

// The gradients to the next VPI that the table shows: typed, they turn the tangent.
std::vector<waysin::WayIn> Stigninger(const std::vector<waysin::WayIn>& vist, const TabellViewBase& view) {
    const std::string stigning = "celle \"" + view.GetColumn(3)->GetHeading() + "\"";
    std::vector<waysin::WayIn> stigninger;
    for (const waysin::WayIn& w : vist)
        if (w.where == stigning) stigninger.push_back(w);
    return stigninger;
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
    const auto alleCeller = waysin::AllCells(view);
    const auto celler = Lagret(alleCeller, view);
    const auto stigninger = Stigninger(alleCeller, view);
    std::vector<waysin::WayIn> felter;
    for (int rad = 0; rad < view.GetList()->Count(); ++rad) {
        const auto dialog = waysin::RowDialogFields(view, rad);
        felter.insert(felter.end(), dialog.begin(), dialog.end());
    }
    // The tangent dialog of each tangent (Endre stigning).
    std::vector<waysin::WayIn> tangentfelter;
    for (int tangent = 0; tangent + 1 < view.GetList()->Count(); ++tangent) {
        const auto dialog =
            waysin::DialogFields([&] { VertikalkurvaturRedigering::EndreStigning(&view, k, tangent); });
        tangentfelter.insert(tangentfelter.end(), dialog.begin(), dialog.end());
    }
    Action::GlobalHistory::Instance()->Clear();
    waysin::RetypeCells(view);
    const auto kommandoer = waysin::ReplayedHistory();

    // Station, height and radius of four VPIs.
    waysin::Expect(lest, celler, 12);
    waysin::Expect(lest, felter, 12);
    waysin::ExpectSameKinds(kommandoer, celler);
    // The gradients of three tangents, in the table and in their dialog.
    waysin::Expect(kommandoer, stigninger, 3);
    waysin::Expect(kommandoer, tangentfelter, 3);
}
