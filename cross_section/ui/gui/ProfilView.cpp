/*
 * Keeps one cross-section window in step with a station navigator and the station table. A chosen
 * station goes to the nearest table row and on to VisTverrprofil, which either moves the present
 * window to that cross-section or has one made. Changes in the table arrive in Notify, which drops
 * the window before its cross-section is deleted, refills the navigator and then picks a
 * replacement. The graphic viewer also carries a set of window properties across such changes,
 * which is why it saves them before the window is dropped.
 */
#include "cross_section/ui/gui/ProfilView.h"

#include "core/tables/TabellDoc.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "ui/presets/Oppsett.h"

#include <QEvent>

#include <stdexcept>

// ------------------------------------------------------------------ ProfilView

ProfilView::ProfilView(Profilinndeling& tabell, QWidget* parent) : Fremviser(parent), tabell_(&tabell) {
    tabell.AttachView(*this);
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel)));
}

ProfilView::~ProfilView() {
    // The document may already be gone, and then there is nothing to detach from. For the same
    // reason other methods test GetDocument before they use tabell_.
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

Tverrprofil* ProfilView::GiVistTverrprofil() const {
    platform::View* v = GiVistVisning();
    return v ? dynamic_cast<Tverrprofil*>(v->GetDocument()) : nullptr;
}

double ProfilView::GiVistProfilnummer() const {
    Tverrprofil* t = GiVistTverrprofil();
    // Callers that may run without a window must test GiVistTverrprofil first, as SettNavigator
    // does.
    if (!ErAktiv() || !t) throw std::runtime_error("Fremviser er ikke aktiv!");
    return t->GiProfilnummer();
}

std::vector<double> ProfilView::GiProfilnumre() const {
    std::vector<double> liste;
    if (!GetDocument()) return liste;
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) liste.push_back(tabell_->Element(i).GiProfilnummer());
    return liste;
}

bool ProfilView::VisTverrprofil(Tverrprofil& t) {
    // Clears away a window that has lost its cross-section, so that an active viewer below always
    // has one to compare with.
    ForeldetVindu();
    if (ErAktiv()) {
        // Compared by address, so two cross-sections at the same station still count as different.
        if (GiVistTverrprofil() == &t) return false;
        SettDokument(t);
        OppdaterTittel();
        return true;
    }
    Vis(t.GiProfilnummer());
    // The new window is watched for title changes, which eventFilter copies to the viewer's own
    // title.
    if (QWidget* vindu = GiVindu()) vindu->installEventFilter(this);
    OppdaterTittel();
    return ErAktiv();
}

// Sends the chosen station on first, also when there is no table. With stations 10 and 20,
// choosing 13 shows the cross-section at 10, and the navigator is then set back from 13 to 10.
void ProfilView::ProfilnummerValgt(double x) {
    SendProfilnummer(x);
    if (!GetDocument()) return;
    if (Tverrprofil* t = tabell_->FinnNaermeste(x)) VisTverrprofil(*t);
    SettNavigator();
}

void ProfilView::SettNavigator() {
    if (GiVistTverrprofil()) GiNavigator().SettProfilnummer(GiVistProfilnummer(), false);
}

void ProfilView::SetupWindow() {
    // A second call does nothing, so the base class is set up once.
    if (ErSattOpp()) return;
    Fremviser::SetupWindow();
    // Covers a window made during the base class's setup. Qt does not add the same filter twice,
    // so repeating the installation elsewhere does no harm.
    if (QWidget* vindu = GiVindu()) vindu->installEventFilter(this);
    SettNavigator();
    OppdaterTittel();
}

void ProfilView::OppdaterTittel() {
    // Tested before the window, so an emptied table gives an empty title even if a window still
    // has one.
    if (GetDocument() && tabell_->GiAntall() == 0) {
        setWindowTitle(QString());
        return;
    }
    QWidget* vindu = GiVindu();
    if (vindu && !vindu->windowTitle().isEmpty()) setWindowTitle(vindu->windowTitle());
    else setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel)));
}

bool ProfilView::eventFilter(QObject* watched, QEvent* event) {
    // Only observes: the event goes on to the base class in either case.
    if (watched == GiVindu() && event->type() == QEvent::WindowTitleChange) OppdaterTittel();
    return Fremviser::eventFilter(watched, event);
}

void ProfilView::FjernVindu() {
    QWidget* vindu = GiVindu();
    if (!vindu) return;
    // The viewer lets go of the window before it is hidden and loses its parent. deleteLater
    // leaves the deletion to the event loop, since this call may come from inside the window's own
    // event handling.
    GlemVindu();
    vindu->hide();
    vindu->setParent(nullptr);
    vindu->deleteLater();
}

void ProfilView::ForeldetVindu() {
    // A window whose cross-section went while the table told nobody (the message
    // channel held) goes now.
    if (ErAktiv() && !GiVistTverrprofil()) FjernVindu();
}

bool ProfilView::VnSkalSlettes(unsigned i) {
    // Needs the row to be in the table still, as the shown cross-section is recognised by
    // comparing its address with element i.
    if (ErAktiv() && i < tabell_->GiAntall() && GiVistTverrprofil() == &tabell_->Element(i)) FjernVindu();
    return true;
}

// Visning messages are tried first, and events outside the table's range are refused with false. A
// coming deletion is handled even before the viewer is set up; other table events are then only
// acknowledged.
bool ProfilView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    const int base = Profilinndeling::kHendelsesbase;
    if (event < base || event > base + TabellDocBase::kToemt) return false;
    if (event == base + TabellDocBase::kSkalSlettes) return VnSkalSlettes(static_cast<unsigned>(item));
    if (!ErSattOpp() || event == base + TabellDocBase::kSkalEndres) return true;
    // The list is refilled before the cases below, so that SettNavigator works with the table's
    // new stations.
    GiNavigator().FyllListe(GiProfilnumre());
    ForeldetVindu();
    const unsigned n = tabell_->GiAntall();
    switch (event - base) {
    case TabellDocBase::kTilfoeyd: {
        const auto i = static_cast<unsigned>(item);
        // A new row is shown only when no window is open; otherwise the user stays where they are.
        if (!ErAktiv() && i < n) VisTverrprofil(tabell_->Element(i));
        SettNavigator();
        break;
    }
    case TabellDocBase::kSlettet:
        // The item is the index the deleted row had. Deleting row 4 of rows 0 to 4 leaves n = 4
        // and shows min(4, 3) = 3; deleting row 1 shows the row that moved into its place.
        if (!ErAktiv() && n > 0) VisTverrprofil(tabell_->Element(std::min(static_cast<unsigned>(item), n - 1)));
        SettNavigator();
        break;
    case TabellDocBase::kEndret: SettNavigator(); break;
    case TabellDocBase::kToemt:
        // If the table has rows after this event, the one nearest the navigator's station is
        // shown.
        if (n > 0)
            if (Tverrprofil* t = tabell_->FinnNaermeste(GiNavigator().GiAktueltProfilnummer())) VisTverrprofil(*t);
        SettNavigator();
        break;
    default: break;
    }
    OppdaterTittel();
    return true;
}

// ----------------------------------------------------------- GrafiskProfilView

namespace {

// A graphic cross-section window without a cross-section: the window kind's own
// defaults, made once for a new viewer.
class TomtTverrprofilVindu : public TverrprofilVindu {
public:
    Tverrprofil* GiTverrprofil() const override { return nullptr; }
};

// Viewer and window each own their copy, so changing one never changes the other.
std::unique_ptr<TverrprofilVinduEgenskaper> Kopi(const TverrprofilVinduEgenskaper& e) {
    return std::make_unique<TverrprofilVinduEgenskaper>(e);
}

}  // namespace

void GrafiskProfilView::SettStandardEgenskaper(TverrprofilVinduEgenskaper& e) {
    TomtTverrprofilVindu vindu;
    e = vindu.GiTverrprofilEgenskaper();
    e.maalestokk = XYMaalestokk(0.005, 0.005);
    e.rutenettPaa = true;
    e.linjalerPaa = true;
    e.rutenett.SettAlternativ(0, true);
    e.rutenett.SettAlternativ(1, false);
    e.rutenett.SettAlternativ(2, false);
    e.rutenett.SettAlternativ(3, true);
    // At the scale 0.005 set above, 10 mm on paper is 10 / 0.005 = 2000 mm, so a grid square
    // covers 2 m.
    RutenettGenerator& generator = e.rutenett.GiStrekGenerator(0);
    generator.SettModus(1);
    generator.SettHorisontalRutestoerrelse(10);
    generator.SettVertikalRutestoerrelse(10);
    RutenettTegner& strek = e.rutenett.GiStrekTegner(0);
    strek.SettPenn(Penn(2u, platform::RGB(128, 128, 128), 0));
    strek.SettAlternativ(0, true);
    strek.SettSkrift(Skrift("Arial", 25, platform::RGB(0, 0, 0), 400, false, false, false));
    e.hoeydejustering = true;
    e.forskyvning = {0.0, 0.0};
    // The stored standard preset, unless it holds another construction drawer than
    // the road-profile drawer the window works with.
    vindu.AnvendStandardoppsett(e, TverrprofilVindu::VegprofilOppsett);
}

GrafiskProfilView::GrafiskProfilView(Profilinndeling& tabell, QWidget* parent)
    : ProfilView(tabell, parent), egenskaper_(std::make_unique<TverrprofilVinduEgenskaper>()) {
    setObjectName(kNavn);
    SettStandardEgenskaper(*egenskaper_);
    resize(600, 350);
}

GrafiskProfilView::~GrafiskProfilView() = default;

TverrprofilView* GrafiskProfilView::GiTverrprofilView() const { return dynamic_cast<TverrprofilView*>(GiVindu()); }

platform::View* GrafiskProfilView::GiVistVisning() const { return GiTverrprofilView(); }

// The reference points into the shown window or into egenskaper_, whose object is replaced by
// SettEgenskaper and BevarEgenskaper. Do not keep it across those calls.
const TverrprofilVinduEgenskaper& GrafiskProfilView::GiEgenskaper() const {
    if (TverrprofilView* v = GiTverrprofilView()) return v->GiTverrprofilEgenskaper();
    return *egenskaper_;
}

void GrafiskProfilView::GiVinduetEgenskaper() {
    TverrprofilView* v = GiTverrprofilView();
    if (!v) return;
    v->SettEgenskaper(Kopi(*egenskaper_));
    if (egenskaper_->hoeydejustering) v->FoelgHoeyde(false);
    v->viewport()->update();
}

void GrafiskProfilView::SettEgenskaper(const TverrprofilVinduEgenskaper& e) {
    // Properties given explicitly cancel a pending fit, which would otherwise change them in the
    // next window.
    tilpassNesteVindu_ = false;
    // The copy is finished before the old object is released, so e may be the reference that
    // GiEgenskaper returned.
    egenskaper_ = Kopi(e);
    GiVinduetEgenskaper();
}

bool GrafiskProfilView::BevarEgenskaper() {
    if (TverrprofilView* v = GiTverrprofilView()) {
        egenskaper_ = Kopi(v->GiTverrprofilEgenskaper());
        GiVinduetEgenskaper();
    }
    return true;
}

void GrafiskProfilView::TilpassVedAapning() {
    if (TverrprofilView* v = GiTverrprofilView()) {
        v->TilpassVedAapning();
        return;
    }
    // Without a window the wish is remembered, and LagVindu carries it out once.
    tilpassNesteVindu_ = true;
}

bool GrafiskProfilView::VnSkalSlettes(unsigned i) {
    // Must come before the base class call, which may drop the window and its properties with it.
    // It runs for the deletion of any row, not just the shown one.
    BevarEgenskaper();
    return ProfilView::VnSkalSlettes(i);
}

QWidget* GrafiskProfilView::LagVindu(double x) {
    Tverrprofil* t = GetDocument() ? GiTabell().FinnNaermeste(x) : nullptr;
    if (!t) return nullptr;
    auto* v = new TverrprofilView(*t, this);
    // Properties go in before the fit; the other way round they would overwrite its result. The
    // pending flag is cleared only here, after a cross-section was found, so a failed attempt
    // keeps it.
    v->SettEgenskaper(Kopi(*egenskaper_));
    if (tilpassNesteVindu_) {
        tilpassNesteVindu_ = false;
        v->TilpassVedAapning();
    }
    return v;
}

void GrafiskProfilView::SettDokument(Tverrprofil& t) {
    TverrprofilView* v = GiTverrprofilView();
    if (!v) return;
    v->SettTverrprofil(t);
    // Qt's repaint paints at once, while the update used in GiVinduetEgenskaper waits for the
    // event loop.
    v->viewport()->repaint();
}

void GrafiskProfilView::VisHjelp() {
    if (TverrprofilView* v = GiTverrprofilView()) v->VisHjelp();
}

// --------------------------------------------------------------- ProfilDataView

ProfilDataView::ProfilDataView(Profilinndeling& tabell, QWidget* parent) : ProfilView(tabell, parent) {
    setObjectName(kNavn);
    resize(260, 300);
}

TverrprofilDataView* ProfilDataView::GiDataView() const { return dynamic_cast<TverrprofilDataView*>(GiVindu()); }

platform::View* ProfilDataView::GiVistVisning() const { return GiDataView(); }

QWidget* ProfilDataView::LagVindu(double x) {
    // The data view works only with EnkeltTverrprofil. If the nearest cross-section is of another
    // kind, or the table is empty, no window is made.
    auto* t = GetDocument() ? dynamic_cast<EnkeltTverrprofil*>(GiTabell().FinnNaermeste(x)) : nullptr;
    if (!t) return nullptr;
    return new TverrprofilDataView(*t, this, flate_, tilfoeyDlgAapen_, tilfoeyDlgPosisjon_);
}

void ProfilDataView::SettDokument(Tverrprofil& t) {
    auto* enkelt = dynamic_cast<EnkeltTverrprofil*>(&t);
    if (TverrprofilDataView* v = GiDataView(); v && enkelt) v->SettDokument(*enkelt);
}

void ProfilDataView::VisHjelp() {
    if (TverrprofilDataView* v = GiDataView()) v->CmHjelp();
}
