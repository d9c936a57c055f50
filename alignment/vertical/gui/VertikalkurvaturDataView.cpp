#include "alignment/vertical/gui/VertikalkurvaturDataView.h"

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/gui/VinkelpunktDlg.h"
#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <typeinfo>

using namespace VertikalkurvaturHandling;

namespace {

class KolonneMedTittel : public TypedNumericColumn {
public:
    KolonneMedTittel(int tittelId, const std::string& enhet, unsigned art, tkl::owl::TTableBox& grid)
        : TypedNumericColumn(tkl::LoadStringA(tittelId), enhet, art, grid, true) {}
};

// The column's message when a cell edit is refused.
int Feiltekst(int column) {
    switch (column) {
    case 0:
    case 1: return 4201;
    case 2: return 4202;
    case 3: return 4204;
    default: return 4203;
    }
}

void Utfoer(Action::Command& kommando) { Action::GlobalHistory::Instance()->Execute(kommando); }

}  // namespace

platform::ActionTable VertikalkurvaturDataView::Handlinger(VertikalkurvaturDataView* v) {
    return ElementHandlinger(v, CM_TILFOEY, "&Tilføy vinkelpunkt...", CM_SLETT, "&Slett vinkelpunkt", CM_ENDRE, "&Endre vinkelpunkt...");
}

VertikalkurvaturDataView::VertikalkurvaturDataView(Vertikalkurvatur& dokument, QWidget* parent)
    : TabellViewT<Vinkelpunkt>(dokument, Handlinger().Menu({CM_TILFOEY, CM_SLETT, CM_ENDRE}),
                               Handlinger().Accelerators(), parent, false, kHjelp),
      SyncWindow(false),
      kurvatur_(&dokument) {
    setObjectName(kNavn);
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    resize(425, 250);
}

void VertikalkurvaturDataView::SetupWindow() {
    TabellViewT<Vinkelpunkt>::SetupWindow();
}

void VertikalkurvaturDataView::CreateColumns() {
    DeleteColumns();
    AddColumn(new ProfilnummerColumn(*this, true));
    AddColumn(new HoeydeColumn(*this, true));
    AddColumn(new VertikalRadiusColumn(*this, true));
    AddColumn(new StigningColumn(*this, true));
    AddColumn(new KolonneMedTittel(1611, "m", Profilnummer, *this));
    AddColumn(new KolonneMedTittel(1612, "m", Profilnummer, *this));
}

std::string VertikalkurvaturDataView::GetCellText(int row, int column) const {
    if (row < 0 || static_cast<unsigned>(row) >= kurvatur_->GiAntall() || column < 0 || column >= GetColumnCount())
        return {};
    Vinkelpunkt& vp = kurvatur_->Element(static_cast<unsigned>(row));
    auto* c = static_cast<NumericColumn*>(GetColumn(column));
    switch (column) {
    case 0: return c->Format(vp.x);
    case 1: return c->Format(vp.y);
    case 2: return c->Format(vp.GiRadius());
    case 3: return c->Format(1000.0 * vp.GiStigning());
    case 4: return c->Format(vp.GiKurvestart().x);
    case 5: return c->Format(vp.GiKurveslutt().x);
    default: return {};
    }
}

bool VertikalkurvaturDataView::IsCellEditable(int row, int column) const {
    const int n = static_cast<int>(kurvatur_->GiAntall());
    if (row < 0 || row >= n) return false;
    if (column == 3) return row != n - 1;
    if (column == 4 || column == 5) return row != 0 && row != n - 1;
    return column >= 0 && column <= 2;
}

void VertikalkurvaturDataView::SetCellText(int row, int column, const std::string& text) {
    if (!IsCellEditable(row, column)) return;
    auto feil = [this, column] {
        platform::MessageBox(tkl::LoadStringA(Feiltekst(column)), tkl::LoadStringA(4200),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        GetList()->InvalidateItem(GetCurrentRow());
    };
    // A comma counts as a decimal point; text that is no number (here also an
    // emptied cell) is refused by its column's name, never taken as 0.
    const std::optional<double> lest = tkl::ParseTypedDecimal(text);
    if (!lest) {
        tkl::owl::ShowNotANumber(this, tkl::owl::CleanLabel(GetColumn(column)->GetHeading()));
        GetList()->InvalidateItem(GetCurrentRow());
        return;
    }
    const auto* kolonne = static_cast<NumericColumn*>(GetColumn(column));
    const double v = tkl::Round(*lest, kolonne->GetDecimals());
    const unsigned a = static_cast<unsigned>(row);
    try {
        Vinkelpunkt c(kurvatur_->Element(a));
        switch (column) {
        case 0: {
            c.SettPunkt(tkl::linear_algebra::Point(v, c.y));
            EndreVinkelpunkt k(*kurvatur_, c, a);
            Utfoer(k);
            break;
        }
        case 1: {
            c.SettPunkt(tkl::linear_algebra::Point(c.x, v));
            EndreVinkelpunkt k(*kurvatur_, c, a);
            Utfoer(k);
            break;
        }
        case 2: {
            c.SettRadius(v);
            EndreRadius k(*kurvatur_, c, a);
            Utfoer(k);
            break;
        }
        case 3: {
            EndreStigning k(*kurvatur_, row, v / 1000.0);
            Utfoer(k);
            break;
        }
        default: {
            // Equal gradients on both sides have no radius for any curve point.
            const double r = kurvatur_->Element(a).RadiusFraKurvepunkt(v);
            if (!std::isfinite(r)) throw std::runtime_error("Endre sviktet");
            c.SettRadius(r);
            EndreKurvepunkt k(*kurvatur_, c, a);
            Utfoer(k);
            break;
        }
        }
    } catch (const std::runtime_error&) {
        feil();
    }
}

QWidget* VertikalkurvaturDataView::LagTilfoeyDlg() { return new VinkelpunktTilfoeyDlg(*kurvatur_, this); }

void VertikalkurvaturDataView::EndreRad(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= kurvatur_->GiAntall()) return;
    VinkelpunktEndreDlg dlg(static_cast<unsigned>(row), *kurvatur_, this);
    dlg.Execute();
}

bool VertikalkurvaturDataView::SlettRad(int row) {
    if (row < 0) return false;
    try {
        SlettVinkelpunkt k(*kurvatur_, static_cast<unsigned>(row));
        Utfoer(k);
        return true;
    } catch (const std::runtime_error&) {
        platform::MessageBox(tkl::LoadStringA(4207), tkl::LoadStringA(4206),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return false;
    }
}

void VertikalkurvaturDataView::TegnRad(int row) {
    if (row >= 0 && row < GetList()->Count()) GetList()->InvalidateItem(row);
}

bool VertikalkurvaturDataView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    const int base = Vertikalkurvatur::kHendelsesbase;
    const bool behandlet = TabellViewT<Vinkelpunkt>::Notify(event, item);
    switch (event - base) {
    case TabellDocBase::kTilfoeyd: {
        const int i = static_cast<int>(item);
        TegnRad(i - 1);
        TegnRad(i + 1);
        break;
    }
    case TabellDocBase::kSlettet: {
        const int i = static_cast<int>(item);
        TegnRad(i - 1);
        TegnRad(i);
        break;
    }
    case TabellDocBase::kEndret: {
        const int* fraTil = platform::notifyPointer<const int>(item);
        for (int k = 0; k < 2; ++k) {
            TegnRad(fraTil[k] - 1);
            TegnRad(fraTil[k] + 1);
        }
        break;
    }
    default: break;
    }
    return behandlet;
}

std::optional<double> VertikalkurvaturDataView::GiProfilnummer() const {
    const int row = GetCurrentRow();
    const unsigned n = kurvatur_->GiAntall();
    if (n == 0 || row < 0 || static_cast<unsigned>(row) >= n) return std::nullopt;
    Vinkelpunkt& vp = kurvatur_->Element(static_cast<unsigned>(row));
    switch (GetCurrentColumn()) {
    case 3:
        if (vp.GiNeste()) return (vp.GiKurveslutt().x + vp.GiNeste()->GiKurvestart().x) / 2.0;
        return vp.x;
    case 4: return vp.GiKurvestart().x;
    case 5: return vp.GiKurveslutt().x;
    default: return vp.x;
    }
}

bool VertikalkurvaturDataView::Svar(SyncInfo& info) {
    // Stations only: a cross-section point query is left to the views that know
    // the point's offset and height.
    if (typeid(info) != typeid(SyncProfilnummer)) return false;
    auto* p = static_cast<SyncProfilnummer*>(&info);
    const std::optional<double> s = GiProfilnummer();
    if (!s) return false;
    p->profilnummer = *s;
    return true;
}

void VertikalkurvaturDataView::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!p || kurvatur_->GiAntall() == 0) return;
    const double s = p->profilnummer;
    unsigned best = 0;
    double avstand = std::fabs(kurvatur_->Element(0).x - s);
    for (unsigned i = 1; i < kurvatur_->GiAntall(); ++i) {
        const double d = std::fabs(kurvatur_->Element(i).x - s);
        if (!(d < avstand)) break;
        avstand = d;
        best = i;
    }
    if (GetCurrentRow() != static_cast<int>(best)) {
        GetList()->SetSelIndex(static_cast<int>(best));
        ShowCurrentCell();
    }
}

void VertikalkurvaturDataView::Synkroniser() {
    SyncProfilnummer p;
    if (SpoerSync(p)) {
        SetCurrentColumn(0);
        Motta(p);
    }
}

void VertikalkurvaturDataView::CurrentCellChanged() {
    if (ErFrosset()) return;
    if (const std::optional<double> s = GiProfilnummer()) {
        SyncProfilnummer p(*s);
        SendSync(p);
    }
}
