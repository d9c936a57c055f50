/*
 * Shows the points of one variable in a grid, with the station in column 0 and the value in column
 * 1, and turns edits into undoable commands on the document. Cell texts are read from the document
 * through variabel_ on each request, so the view holds no copy of the points. A typed number
 * passes the checks in SetCellText before it reaches a command. Motta moves the selection to a
 * station received from another window, and CurrentCellChanged sends the station of a newly
 * selected row; both use sisteRad_, which keeps a received station from being sent back.
 */
#include "typical_section/gui/VariabelView.h"

#include "core/gui/TypedColumns.h"
#include "platform/MessageBox.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "typical_section/gui/VariabelDlg.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

// A typed number with a decimal comma or point; nothing for text that is no number.
std::optional<double> LesTall(const std::string& tekst) { return tkl::ParseTypedDecimal(tekst); }

}  // namespace

platform::ActionTable VariabelView::Handlinger(VariabelView* v) {
    return ElementHandlinger(v, CM_TILFOEY, "&Tilføy verdi...", CM_SLETT, "&Slett verdi", CM_ENDRE, "&Endre verdi...");
}

// The bases are constructed before this object's own members, so the menu and the keys come from
// Handlinger() without a view. The handlers are bound in the body, once the object is whole.
VariabelView::VariabelView(VariabelDoc& dokument, QWidget* parent, int hjelp, int bredde, int desimaler)
    : TabellViewT<VariabelPunkt, VariabelPunktMemento>(
          dokument, Handlinger().Menu({CM_TILFOEY, CM_SLETT, CM_ENDRE}),
          Handlinger().Accelerators(), parent, false, hjelp == 0 ? kHjelp : hjelp),
      SyncWindow(false),
      variabel_(&dokument),
      bredde_(bredde),
      desimaler_(desimaler) {
    setObjectName(kNavn);
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    // Each heading with its unit on a second line.
    if (!ShowsUnits()) ToggleUnits();
    resize(360, 250);
}

// The pointer must be changed before Oppdater(), since columns and cells are read through
// variabel_. Resetting sisteRad_ makes row 3 of the new variable count as a new row even when row
// 3 of the old one was current.
void VariabelView::SettVariabel(VariabelDoc& dokument) {
    SettTabell(dokument);
    variabel_ = &dokument;
    sisteRad_ = -1;
    Oppdater();
}

// Old columns go first, because this runs again for another variable. The order is fixed: the cell
// methods take column 0 as the station and column 1 as the value.
void VariabelView::CreateColumns() {
    DeleteColumns();
    AddColumn(new ProfilnummerColumn(*this, true));
    // The values keep the range of the variable's quantity.
    if (const std::optional<PSL::RoadQuantity> omfang = variabel_->GiVerdiOmfang())
        AddColumn(new TypedNumericColumn(tkl::LoadStringA(2456), variabel_->GiEnhet(), bredde_, desimaler_, *omfang,
                                         *this, true));
    else
        AddColumn(new NumericColumn(tkl::LoadStringA(2456), variabel_->GiEnhet(), *this, bredde_, desimaler_,
                                    tkl::owl::TTableBox::kRight, true));
}

std::string VariabelView::GetCellText(int row, int column) const {
    if (row < 0 || static_cast<unsigned>(row) >= variabel_->GiAntall() || column < 0 || column > 1 ||
        column >= GetColumnCount())
        return {};
    const VariabelPunkt& p = variabel_->Element(static_cast<unsigned>(row));
    // The cast is unchecked and holds only while every column made in CreateColumns is a
    // NumericColumn or derived from it.
    const auto* c = static_cast<const NumericColumn*>(GetColumn(column));
    return c->Format(column == 0 ? p.Profilnummer : p.Verdi);
}

bool VariabelView::IsCellEditable(int row, int column) const {
    return row >= 0 && static_cast<unsigned>(row) < variabel_->GiAntall() && (column == 0 || column == 1);
}

void VariabelView::SetCellText(int row, int column, const std::string& text) {
    if (!IsCellEditable(row, column)) return;
    try {
        // Text that is no number is refused, never taken as 0; a kind's number is
        // read whole.
        const auto* kolonne = GetColumn(column);
        // With a decimal comma, "12,5" is read as 12.5. Text without a number is thrown as an
        // exception, so that it ends in the same message box as a command that is refused.
        const std::optional<double> lest = ReadCellNumber(kolonne, text, LesTall);
        if (!lest) throw std::runtime_error("Endre sviktet");
        const double v = *lest;
        // The edit is made on a copy; the document itself is changed only by the command, which is
        // what makes it undoable.
        VariabelPunkt p = variabel_->Element(static_cast<unsigned>(row));
        (column == 0 ? p.Profilnummer : p.Verdi) = v;
        // A value outside the range of its quantity is refused, one a road seldom
        // has is asked about.
        if (!TakeCellValue(this, kolonne, v, tkl::LoadStringA(2453), text)) {
            GetList()->InvalidateItem(row);
            return;
        }
        TabellKommandoer<VariabelPunkt, VariabelPunktMemento>::EndreElement(*variabel_, p,
                                                                            static_cast<unsigned>(row));
    } catch (const std::runtime_error&) {
        platform::MessageBox(tkl::LoadStringA(2452), tkl::LoadStringA(2453),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        // The document still has the old value, so redrawing the row replaces the refused text.
        GetList()->InvalidateItem(row);
    }
}

QWidget* VariabelView::LagTilfoeyDlg() { return new VariabelTilfoeyDlg(*variabel_, this); }

QPoint VariabelView::TilfoeyHjoerne(const QWidget& dialog) const {
    // The frame is included in the size. A dialog of 300 x 200 over a table centred at (800, 500)
    // gets its corner at (650, 400).
    const QSize stoerrelse = dialog.frameGeometry().size();
    const QPoint midt = mapToGlobal(rect().center());
    return {midt.x() - stoerrelse.width() / 2, midt.y() - stoerrelse.height() / 2};
}

void VariabelView::EndreRad(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= variabel_->GiAntall()) return;
    VariabelEndreDlg dlg(static_cast<unsigned>(row), *variabel_, this);
    dlg.Execute();
}

bool VariabelView::SlettRad(int row) {
    if (row < 0) return false;
    try {
        TabellKommandoer<VariabelPunkt, VariabelPunktMemento>::SlettElement(*variabel_, static_cast<unsigned>(row));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool VariabelView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // svar is the answer only when the call returns true; other events go on to the base class.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    return TabellViewT<VariabelPunkt, VariabelPunktMemento>::Notify(event, item);
}

// The type must match exactly here, while the dynamic_cast in Motta also accepts types derived
// from SyncProfilnummer. Without a valid current row, info is left untouched.
bool VariabelView::Svar(SyncInfo& info) {
    // Stations only: a cross-section point query is left to the views that know
    // the point's offset and height.
    auto* p = typeid(info) == typeid(SyncProfilnummer) ? static_cast<SyncProfilnummer*>(&info) : nullptr;
    const int row = GetCurrentRow();
    if (!p || row < 0 || static_cast<unsigned>(row) >= variabel_->GiAntall()) return false;
    p->profilnummer = variabel_->Element(static_cast<unsigned>(row)).Profilnummer;
    return true;
}

int VariabelView::NaermesteRad(double profilnummer) const {
    int best = -1;
    double avstand = static_cast<double>(std::numeric_limits<float>::max());
    for (unsigned i = 0; i < variabel_->GiAntall(); ++i) {
        const double d = std::fabs(variabel_->Element(i).Profilnummer - profilnummer);
        // With stations 100, 200 and 300 and a query for 250, the distances are 150, 50 and 50:
        // row 1 is kept, as row 2 is not strictly nearer.
        if (d < avstand) {
            avstand = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void VariabelView::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!p) return;
    const int best = NaermesteRad(p->profilnummer);
    if (best < 0 || best == GetCurrentRow()) return;
    // Selected by the program: the list does not tell the grid, so nothing is sent.
    sisteRad_ = best;
    // sisteRad_ has to be set before this call: should the selection lead to CurrentCellChanged,
    // it finds the row unchanged and returns without sending.
    GetList()->SetSelIndex(best);
    ShowCurrentCell();
}

void VariabelView::CurrentCellChanged() {
    const int row = GetCurrentRow();
    if (row == sisteRad_) return;
    // The row is remembered even when nothing is sent, as while the table is being filled.
    sisteRad_ = row;
    if (row < 0 || static_cast<unsigned>(row) >= variabel_->GiAntall() || IsFilling()) return;
    SyncProfilnummer p(variabel_->Element(static_cast<unsigned>(row)).Profilnummer);
    SendSync(p);
}
