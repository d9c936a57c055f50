#include "alignment/vertical/gui/VertikalkurvaturDataView.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/gui/VertikalkurvaturRedigering.h"
#include "alignment/vertical/gui/VinkelpunktDlg.h"
#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/Stasjon.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

using namespace VertikalkurvaturHandling;

namespace {

// Columns the station synchronisation tells apart.
enum Kolonne { kProfilnummer = 0, kStigning = 3, kKurvestart = 4, kKurveslutt = 5 };

// Messages of a refused edit.
constexpr int kFeilVinkelpunkt = 4201;
constexpr int kFeilRadius = 4202;
constexpr int kFeilKurvepunkt = 4203;
constexpr int kFeilStigning = 4204;
constexpr int kVerdikontroll = 1600;  // "Verdikontroll"

void Utfoer(Action::Command& kommando) { Action::GlobalHistory::Instance()->Execute(kommando); }

// The horizontal alignment of the project the vertical alignment belongs to: the
// road whose ends the VPIs are checked against; null when there is none.
const Horisontalkurvatur* Veg(const Vertikalkurvatur& kurvatur) {
    const platform::Document* prosjekt = kurvatur.GetParentDoc();
    for (const platform::Document* d = prosjekt ? prosjekt->FirstChildDoc() : nullptr; d; d = d->NextSiblingDoc())
        if (const auto* h = dynamic_cast<const Horisontalkurvatur*>(d); h && h->GiAntall() > 0) return h;
    return nullptr;
}

}  // namespace

void VertikalkurvaturDataView::VarsleUtenforVegen(double x) {
    const Horisontalkurvatur* veg = Veg(*kurvatur_);
    if (!veg) return;
    const double start = veg->GiStartProfilnummer();
    const double slutt = veg->GiSluttProfilnummer();
    if (StasjonInnenfor(x, start, slutt)) return;
    // Possible (the profile may run on past the road), so the value stays; but
    // nothing along the road reaches it: no cross-section, no terrain, no pipe point.
    const std::string hvor = StasjonEtter(x, slutt) ? "etter vegens slutt i profil " + Stasjonstekst(slutt)
                                       : "foran vegens start i profil " + Stasjonstekst(start);
    platform::MessageBox("Vinkelpunktet i profil " + Stasjonstekst(x) + " ligger " + hvor +
                             ".\n\nDet er tatt med, men der finnes verken tverrprofiler eller terreng.",
                         tkl::LoadStringA(kVerdikontroll), platform::MB_OK | platform::MB_ICONWARNING, this);
}

platform::ActionTable VertikalkurvaturDataView::Handlinger(VertikalkurvaturDataView* v) {
    return ElementHandlinger(v, CM_TILFOEY, "&Tilføy vinkelpunkt...", CM_SLETT, "&Slett vinkelpunkt", CM_ENDRE, "&Endre vinkelpunkt...");
}

VertikalkurvaturDataView::VertikalkurvaturDataView(Vertikalkurvatur& dokument, QWidget* parent)
    : TabellViewT<Vinkelpunkt>(dokument, Handlinger().Menu({CM_TILFOEY, CM_SLETT, CM_ENDRE}),
                               Handlinger().Accelerators(), parent, false, kHjelp),
      SyncWindow(false),
      kurvatur_(&dokument) {
    setObjectName(kNavn);
    SetColumnDescriptors(Kolonner());
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    resize(425, 250);
}

void VertikalkurvaturDataView::SetupWindow() {
    TabellViewT<Vinkelpunkt>::SetupWindow();
    // The header's second line shows the units: a gradient in per mille is not read
    // as one in per cent.
    if (!ShowsUnits()) ToggleUnits();
    // A new table goes where the other windows stand once the event loop runs.
    PostSynkroniser(this);
}

std::vector<ColumnDescriptor> VertikalkurvaturDataView::Kolonner() {
    // An edit runs its command on the VPI of the row with the value typed; a
    // refusal is explained by the column's own message.
    using Endring = std::function<void(unsigned i, double v)>;
    using Feiltekst = std::function<std::string(double v)>;
    auto endre = [this](Feiltekst feiltekst, Endring endring) {
        return [this, feiltekst, endring](unsigned i, const CellInput& inn) {
            try {
                endring(i, *inn.number);
            } catch (const std::runtime_error& e) {
                // A value the change would make outside its range is named in its own
                // words; any other refusal is the alignment's geometry.
                const auto* utenfor = dynamic_cast<const PSL::XMadeOutOfRoadRange*>(&e);
                platform::MessageBox(utenfor ? std::string(e.what()) : AvvisningsMelding(e, feiltekst(*inn.number)),
                                     tkl::LoadStringA(4200), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
                GetList()->InvalidateItem(GetCurrentRow());
            }
        };
    };
    auto fast = [](int id) -> Feiltekst {
        return [id](double) { return tkl::LoadStringA(id); };
    };
    auto gi = [this](std::function<double(Vinkelpunkt&)> verdi) {
        return [this, verdi](unsigned i) -> CellValue { return verdi(kurvatur_->Element(i)); };
    };
    // The radius that puts the curve's start or end at the typed station.
    auto kurvepunkt = [this](unsigned a, double v) {
        Vinkelpunkt c(kurvatur_->Element(a));
        // Equal gradients on both sides have no radius for any curve point.
        const double r = kurvatur_->Element(a).RadiusFraKurvepunkt(v);
        if (!std::isfinite(r)) throw std::runtime_error("Endre sviktet");
        c.SettRadius(r);
        EndreKurvepunkt k(*kurvatur_, c, a);
        Utfoer(k);
    };
    auto ikkeSiste = [this](unsigned i) { return i + 1 != kurvatur_->GiAntall(); };
    auto inne = [this](unsigned i) { return i != 0 && i + 1 != kurvatur_->GiAntall(); };
    using F = ColumnFormat;
    return {
        {.heading = column_text::kProfilnr,
         .unit = "m",
         .format = F::Typed(Profilnummer),
         .get = gi([](Vinkelpunkt& vp) { return vp.x; }),
         .set = endre(fast(kFeilVinkelpunkt),
                      [this](unsigned a, double v) {
                          Vinkelpunkt c(kurvatur_->Element(a));
                          c.SettPunkt(tkl::linear_algebra::Point(v, c.y));
                          EndreVinkelpunkt k(*kurvatur_, c, a);
                          Utfoer(k);
                          VarsleUtenforVegen(v);
                      })},
        {.heading = column_text::kHoeyde,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = gi([](Vinkelpunkt& vp) { return vp.y; }),
         .set = endre(fast(kFeilVinkelpunkt),
                      [this](unsigned a, double v) {
                          Vinkelpunkt c(kurvatur_->Element(a));
                          c.SettPunkt(tkl::linear_algebra::Point(c.x, v));
                          EndreVinkelpunkt k(*kurvatur_, c, a);
                          Utfoer(k);
                      })},
        {.heading = column_text::kRadius,
         .unit = "m",
         .format = F::Typed(RadiusVertikal),
         .get = gi([](Vinkelpunkt& vp) { return vp.GiRadius(); }),
         .set = endre([](double r) { return VertikalkurvaturRedigering::RadiusAvvist(r, kFeilRadius); },
                      [this](unsigned a, double v) {
                          Vinkelpunkt c(kurvatur_->Element(a));
                          c.SettRadius(v);
                          EndreRadius k(*kurvatur_, c, a);
                          Utfoer(k);
                      })},
        // The gradient to the next VPI: none after the last.
        {.heading = column_text::kStigning,
         .unitId = column_text::kPromille,
         .format = F::Typed(Promille),
         .get = gi([](Vinkelpunkt& vp) { return kPromillePerStigning * vp.GiStigning(); }),
         .set = endre(fast(kFeilStigning),
                      [this](unsigned a, double v) {
                          EndreStigning k(*kurvatur_, static_cast<int>(a), v / kPromillePerStigning);
                          Utfoer(k);
                      }),
         .editableRow = ikkeSiste},
        // The curve's two ends: no curve at the first and the last VPI.
        {.heading = 1611,
         .unit = "m",
         .format = F::Typed(Profilnummer),
         .get = gi([](Vinkelpunkt& vp) { return vp.GiKurvestart().x; }),
         .set = endre(fast(kFeilKurvepunkt), kurvepunkt),
         .editableRow = inne},
        {.heading = 1612,
         .unit = "m",
         .format = F::Typed(Profilnummer),
         .get = gi([](Vinkelpunkt& vp) { return vp.GiKurveslutt().x; }),
         .set = endre(fast(kFeilKurvepunkt), kurvepunkt),
         .editableRow = inne},
    };
}

// A VPI added or changed in the dialogs is warned of past the road's ends as one
// typed into the table is.
QWidget* VertikalkurvaturDataView::LagTilfoeyDlg() {
    auto* dlg = new VinkelpunktTilfoeyDlg(*kurvatur_, this);
    dlg->etterTilfoeyd = [this](double x) { VarsleUtenforVegen(x); };
    return dlg;
}

void VertikalkurvaturDataView::EndreRad(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= kurvatur_->GiAntall()) return;
    VinkelpunktEndreDlg dlg(static_cast<unsigned>(row), *kurvatur_, this);
    if (dlg.Execute() == StandardDialog::IDOK) VarsleUtenforVegen(dlg.GiFelt(101)->GetValue());
}

bool VertikalkurvaturDataView::SlettRad(int row) {
    if (row < 0) return false;
    try {
        SlettVinkelpunkt k(*kurvatur_, static_cast<unsigned>(row));
        Utfoer(k);
        return true;
    } catch (const std::runtime_error& e) {
        platform::MessageBox(AvvisningsMelding(e, tkl::LoadStringA(4207)), tkl::LoadStringA(4206),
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
    case kStigning:
        if (vp.GiNeste()) return (vp.GiKurveslutt().x + vp.GiNeste()->GiKurvestart().x) / 2.0;
        return vp.x;
    case kKurvestart: return vp.GiKurvestart().x;
    case kKurveslutt: return vp.GiKurveslutt().x;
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
        SetCurrentColumn(kProfilnummer);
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
