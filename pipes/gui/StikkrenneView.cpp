#include "pipes/gui/StikkrenneView.h"

#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "pipes/gui/StikkrenneDlg.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <cmath>

namespace {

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

StikkrenneView::StikkrenneView(Stikkrenner& stikkrenner, QWidget* parent)
    : TabellViewT(stikkrenner, Handlinger().Menu({CM_TILFOEY, CM_SLETT, CM_ENDRE}), Handlinger().Accelerators(),
                  parent, false, kHjelp),
      SyncWindow(false),
      stikkrenner_(&stikkrenner) {
    setObjectName(kNavn);
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    resize(400, 380);
}

void StikkrenneView::CreateColumns() {
    DeleteColumns();
    AddColumn(new ProfilnummerColumn(*this, true));
    AddColumn(new HoeydeColumn(kHoeydeInn, *this, true));
    AddColumn(new AvstandColumn(kLengde, *this, true));
    AddColumn(new NumericColumn(tkl::LoadStringA(kDim), "mm", *this, 5, 0, kRight, true));
    AddColumn(new TypedNumericColumn(tkl::LoadStringA(kFall), "‰", Promille, *this, true));
    AddColumn(new HoeydeColumn(kHoeydeUt, *this, false));
}

std::string StikkrenneView::GetCellText(int row, int column) const {
    if (row < 0 || static_cast<unsigned>(row) >= stikkrenner_->GiAntall() || column < 0 ||
        column >= GetColumnCount())
        return {};
    const Stikkrenne& s = stikkrenner_->Element(static_cast<unsigned>(row));
    const int d = static_cast<const NumericColumn*>(GetColumn(column))->GetDecimals();
    switch (column) {
    case 0: return tkl::FormatNumber(s.GiProfilnummer(), d);
    case 1: return tkl::FormatNumber(s.GiHoeydeInn(), d);
    case 2: return tkl::FormatNumber(s.GiLengde(), d);
    case 3: return std::to_string(s.GiDimensjon());
    case 4: return tkl::FormatNumber(s.GiFall() * 1000.0, d);
    case 5: return s.GiLengde() > 0 ? tkl::FormatNumber(s.GiHoeydeUt(), d) : std::string();
    default: return {};
    }
}

bool StikkrenneView::IsCellEditable(int row, int column) const {
    return row >= 0 && static_cast<unsigned>(row) < stikkrenner_->GiAntall() && column >= 0 && column <= 4;
}

void StikkrenneView::VisFinnes() {
    platform::MessageBox(tkl::LoadStringA(kTekstFinnes), tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONWARNING, this);
}

void StikkrenneView::SetCellText(int row, int column, const std::string& text) {
    if (!IsCellEditable(row, column)) return;
    // Text that is no number is refused, never taken as 0.
    const std::optional<double> lest = ledningsdlg::LesTall(text);
    if (!lest) {
        ledningsdlg::VisIkkeTall(this, GetColumn(column)->GetHeading());
        GetList()->InvalidateItem(row);
        return;
    }
    const double v = tkl::Round(*lest, static_cast<const NumericColumn*>(GetColumn(column))->GetDecimals());
    const unsigned i = static_cast<unsigned>(row);
    Stikkrenne kopi = stikkrenner_->Element(i);
    switch (column) {
    case 0: kopi.SettProfilnummer(v); break;
    case 1: kopi.SettHoeydeInn(v); break;
    case 2: kopi.SettLengde(v); break;
    case 3: kopi.SettDimensjon(static_cast<int>(std::lround(v))); break;
    case 4: kopi.SettFall(v / 1000.0); break;
    default: return;
    }
    try {
        StikkrenneHandling::EndreStikkrenne k(*stikkrenner_, kopi, i);
        Action::GlobalHistory::Instance()->Execute(k);
    } catch (const std::runtime_error&) {
        VisFinnes();
    }
}

QWidget* StikkrenneView::LagTilfoeyDlg() { return new StikkrenneTilfoeyDlg(*stikkrenner_, this); }

void StikkrenneView::EndreRad(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= stikkrenner_->GiAntall()) return;
    StikkrenneEndreDlg dlg(*stikkrenner_, static_cast<unsigned>(row), this);
    dlg.Execute();
}

bool StikkrenneView::SlettRad(int row) {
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
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    return TabellViewT::Notify(event, item);
}

RadProfilnummer StikkrenneView::Stasjon() const {
    return [this](unsigned i) { return stikkrenner_->Element(i).GiProfilnummer(); };
}

int StikkrenneView::FinnNaermeste(double s) const { return NaermesteRad(stikkrenner_->GiAntall(), Stasjon(), s); }

bool StikkrenneView::Svar(SyncInfo& info) {
    return SvarRadProfilnummer(info, GetCurrentRow(), stikkrenner_->GiAntall(), Stasjon());
}

void StikkrenneView::Motta(const SyncInfo& info) {
    const int rad = MottaRadProfilnummer(info, GetCurrentRow(), stikkrenner_->GiAntall(), Stasjon());
    if (rad < 0) return;
    GetList()->SetSelIndex(rad);
    ShowCurrentCell();
}

void StikkrenneView::Synkroniser() {
    SyncProfilnummer p;
    if (SpoerSync(p)) Motta(p);
}

void StikkrenneView::CurrentCellChanged() {
    SendRadProfilnummer(*this, GetCurrentRow(), stikkrenner_->GiAntall(), Stasjon());
}
