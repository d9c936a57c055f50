/*
 * Presents the culverts as an editable table on top of stikkrenner_. The column descriptors read
 * each cell from that table, and a cell edit, like a deletion, becomes a command run through the
 * global history, while adding a row and editing a whole row go through dialogs. The rest keeps
 * the selection in step with other windows by station: CurrentCellChanged sends the current row's
 * station out, Motta turns a received one into a row, and Synkroniser asks for one. The row and
 * station helpers read the table through the accessor that Stasjon returns.
 */
#include "pipes/gui/StikkrenneView.h"

#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "pipes/gui/StikkrenneDlg.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <cmath>

namespace {

// String resource ids: the first is the text of the refusal warning, the others are column
// headings.
constexpr int kTekstFinnes = 12742;
constexpr int kHoeydeInn = 12743;
constexpr int kLengde = 12744;
constexpr int kDim = 12745;
constexpr int kFall = 12746;
constexpr int kHoeydeUt = 12747;

}  // namespace

platform::ActionTable StikkrenneView::Handlinger(StikkrenneView* v) {
    return ElementHandlinger(v, CM_TILFOEY, "&Tilføy stikkrenne...", CM_SLETT, "&Slett stikkrenne", CM_ENDRE, "&Endre stikkrenne...");
}

// The base class needs the menu and accelerators before this object exists, so they come from an
// action table made without a view; the table bound to the view is made in the body. The culverts
// are kept as a pointer and must outlive the view.
StikkrenneView::StikkrenneView(Stikkrenner& stikkrenner, QWidget* parent)
    : TabellViewT(stikkrenner, Handlinger().Menu({CM_TILFOEY, CM_SLETT, CM_ENDRE}), Handlinger().Accelerators(),
                  parent, false, kHjelp),
      SyncWindow(false),
      stikkrenner_(&stikkrenner) {
    setObjectName(kNavn);
    SetColumnDescriptors(Kolonner());
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    // A new table goes where the other windows stand once the event loop runs.
    PostSynkroniser(this);
    resize(400, 380);
}

void StikkrenneView::SetupWindow() {
    TabellViewT::SetupWindow();
    // The header's second line shows the units: a dimension in mm, a slope in per
    // mille.
    if (!ShowsUnits()) ToggleUnits();
}

// The outlet height has a getter but no setter, because it is computed. The dimension is a whole
// number in the model, so a typed 299.6 is rounded and stored as 300. The closures hold this view,
// so the descriptors must not be used after it is gone.
std::vector<ColumnDescriptor> StikkrenneView::Kolonner() {
    // An edit changes one value of a copy of the culvert and puts the copy in
    // its place as one command.
    auto endre = [this](std::function<void(Stikkrenne&, double)> sett) {
        // The returned closure outlives this function, so sett is captured by value; a reference
        // would dangle.
        return [this, sett](unsigned i, const CellInput& inn) {
            Stikkrenne kopi = stikkrenner_->Element(i);
            // The input must hold a number here, as it is read without a test.
            sett(kopi, *inn.number);
            // Both making and running the command can refuse the edit. By then sett has changed
            // only the copy, so the warning is all that is left to do.
            try {
                StikkrenneHandling::EndreStikkrenne k(*stikkrenner_, kopi, i);
                Action::GlobalHistory::Instance()->Execute(k);
            } catch (const std::runtime_error&) {
                VisFinnes();
            }
        };
    };
    // The row is looked up at each call, not kept, so a cell follows the table when rows are
    // added, moved or removed.
    auto gi = [this](std::function<CellValue(const Stikkrenne&)> verdi) {
        return [this, verdi](unsigned i) { return verdi(stikkrenner_->Element(i)); };
    };
    using F = ColumnFormat;
    return {
        {.heading = column_text::kProfilnr,
         .unit = "m",
         .format = F::Typed(Profilnummer),
         .get = gi([](const Stikkrenne& s) { return s.GiProfilnummer(); }),
         .set = endre([](Stikkrenne& s, double v) { s.SettProfilnummer(v); })},
        {.heading = kHoeydeInn,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = gi([](const Stikkrenne& s) { return s.GiHoeydeInn(); }),
         .set = endre([](Stikkrenne& s, double v) { s.SettHoeydeInn(v); })},
        {.heading = kLengde,
         .unit = "m",
         .format = F::Typed(Avstand, PSL::RoadQuantity::Length),
         .get = gi([](const Stikkrenne& s) { return s.GiLengde(); }),
         .set = endre([](Stikkrenne& s, double v) { s.SettLengde(v); })},
        {.heading = kDim,
         .unit = "mm",
         .format = F::Fixed(5, 0, PSL::RoadQuantity::PipeDimension),
         .get = gi([](const Stikkrenne& s) { return double(s.GiDimensjon()); }),
         .set = endre([](Stikkrenne& s, double v) { s.SettDimensjon(static_cast<int>(std::lround(v))); })},
        {.heading = kFall,
         .unit = "‰",
         .format = F::Typed(Promille),
         .get = gi([](const Stikkrenne& s) { return s.GiFallPromille(); }),
         .set = endre([](Stikkrenne& s, double v) { s.SettFallPromille(v); })},
        // No length, no outlet.
        {.heading = kHoeydeUt,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = gi([](const Stikkrenne& s) -> CellValue {
             if (s.GiLengde() > 0) return s.GiHoeydeUt();
             // Reached for a length of 0 or less; an empty cell is not the same as a height of 0.
             return {};
         })},
    };
}

void StikkrenneView::VisFinnes() {
    platform::MessageBox(tkl::LoadStringA(kTekstFinnes), tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONWARNING, this);
}

QWidget* StikkrenneView::LagTilfoeyDlg() { return new StikkrenneTilfoeyDlg(*stikkrenner_, this); }

void StikkrenneView::EndreRad(int row) {
    // With 3 culverts, rows 0 to 2 open the dialog, while -1 and 3 return at once.
    if (row < 0 || static_cast<unsigned>(row) >= stikkrenner_->GiAntall()) return;
    StikkrenneEndreDlg dlg(*stikkrenner_, static_cast<unsigned>(row), this);
    dlg.Execute();
}

// Gives true only when the command has run. A refusal gives false without a message, unlike a
// refused cell edit, which shows a warning.
bool StikkrenneView::SlettRad(int row) {
    // Cast to unsigned below, -1 would turn into a very large index.
    if (row < 0) return false;
    try {
        StikkrenneHandling::SlettStikkrenne k(*stikkrenner_, static_cast<unsigned>(row));
        Action::GlobalHistory::Instance()->Execute(k);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool StikkrenneView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // When this call takes the event, its answer in svar is final and the table base does not see
    // the event.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    return TabellViewT::Notify(event, item);
}

// The accessor does not check the row index, and it holds this view, so it must not be kept longer
// than the view.
RadProfilnummer StikkrenneView::Stasjon() const {
    return [this](unsigned i) { return stikkrenner_->Element(i).GiProfilnummer(); };
}

int StikkrenneView::FinnNaermeste(double s) const { return NaermesteRad(stikkrenner_->GiAntall(), Stasjon(), s); }

bool StikkrenneView::Svar(SyncInfo& info) {
    return SvarRadProfilnummer(info, GetCurrentRow(), stikkrenner_->GiAntall(), Stasjon());
}

void StikkrenneView::Motta(const SyncInfo& info) {
    const int rad = MottaRadProfilnummer(info, GetCurrentRow(), stikkrenner_->GiAntall(), Stasjon());
    // A negative row means there is nothing to move to, so the selection stays where it is.
    if (rad < 0) return;
    GetList()->SetSelIndex(rad);
    ShowCurrentCell();
}

void StikkrenneView::Synkroniser() {
    SyncProfilnummer p;
    // The answer goes through Motta, so a station that was asked for selects its row just as one
    // sent unasked does.
    if (SpoerSync(p)) Motta(p);
}

void StikkrenneView::CurrentCellChanged() {
    SendRadProfilnummer(*this, GetCurrentRow(), stikkrenner_->GiAntall(), Stasjon());
}
