/*
 * Shows a horizontal alignment in a graphic window and pans it to stations announced by other
 * windows. The window's properties object owns the drawer, so painting, the marker command and the
 * properties dialog all reach the same settings through it. Each paint hands the drawer the
 * alignment to show and then lets it draw over what the base window drew. Document events only ask
 * for a repaint, while a station message is turned into a point on the alignment and then into a
 * pan command. The dialog edits a copy of the drawer, filled by SkrivTilDialog and given back by
 * LesFraDialog.
 */
#include "alignment/horizontal/gui/HorisontalkurvaturVindu.h"

#include "alignment/horizontal/gui/HKTegnerDlg.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/presets/Oppsett.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace GrafiskVindu;

namespace {
// The largest finite single-precision value, standing for an open end of a station range.
constexpr double kStor = 3.4028234663852886e38;
}

platform::MenuDescription HorisontalkurvaturVindu::Menyoppsett() {
    return platform::ActionTable::Layout(
        {CM_ZOOMINN, CM_ZOOMUT, CM_ZOOMHELTUT, CM_SENTRER, CM_GAATILBAKE, 0, CM_MARKERING, CM_RUTENETT, 0, CM_EGENSKAPER});
}

HorisontalkurvaturVindu::HorisontalkurvaturVindu(QWidget* parent, int hjelpekontekst, int meny)
    : Vindu(parent, nullptr, nullptr, nullptr, hjelpekontekst, Menyoppsett()), SyncWindow(false) {
    (void)meny;  // only menu 6900 exists
    // The menu layout only places the id; this entry gives it text, shortcut, action and check
    // state.
    LeggTilHandling(platform::ActionEntry(CM_MARKERING, "M&arkering", {QKeySequence(Qt::CTRL | Qt::Key_A)}, "",
                                          [this] { CmMarkering(); },
                                          [this](platform::CommandEnabler& ce) { CeMarkering(ce); }));
    // Most recently used last: 1:100 heads the list.
    for (double s : {0.0001, 0.0002, 0.001, 0.002, 0.01}) GiMaalestokkCache().Tilfoey(XYMaalestokk(s, s));
}

HorisontalkurvaturVindu::~HorisontalkurvaturVindu() {
    if (platform::Document* d = GetDocument()) d->DetachView(*this);
}

HorisontalkurvaturVinduEgenskaper& HorisontalkurvaturVindu::GiHKEgenskaper() {
    // The reference cast throws std::bad_cast on another type, so a subclass that overrides
    // NyeEgenskaper must still return a HorisontalkurvaturVinduEgenskaper or something derived
    // from it.
    return dynamic_cast<HorisontalkurvaturVinduEgenskaper&>(GiEgenskaper());
}

HorisontalkurvaturTegner& HorisontalkurvaturVindu::GiTegner() { return GiHKEgenskaper().tegner; }

WorldBox HorisontalkurvaturVindu::GiInnholdsomfang() const {
    const Horisontalkurvatur* hk = GiHorisontalkurvatur();
    if (!hk) return WorldBox{};
    try {
        // The two extremes as stations take in the whole alignment, wherever its stations start
        // and end.
        const hkurv::Box b = hk->GiOmraade(-kStor, kStor);
        return WorldBox{b.minX, b.minY, b.maxX, b.maxY};
    } catch (const std::exception&) {
        // An alignment with a clothoid has no box of points.
        return WorldBox{};
    }
}

std::unique_ptr<Egenskaper> HorisontalkurvaturVindu::NyeEgenskaper() const {
    return std::make_unique<HorisontalkurvaturVinduEgenskaper>();
}

void HorisontalkurvaturVindu::SettStandardEgenskaper() {
    HorisontalkurvaturVinduEgenskaper& e = GiHKEgenskaper();
    e.linjalerPaa = true;
    // 0.001 is the scale 1:1000, as 0.01 in the constructor's list is 1:100.
    e.maalestokk = XYMaalestokk(0.001, 0.001);
    e.rutenettPaa = true;
    e.rutenett.SettAlternativ(0, true);
    e.rutenett.SettAlternativ(3, true);
    e.rutenett.GiStrekGenerator(0) = RutenettGenerator(1, 25, 25);
    RutenettTegner& linjer = e.rutenett.GiStrekTegner(0);
    linjer.SettPenn(Penn(platform::PS_DOT, platform::RGB(192, 192, 192), 0));
    linjer.SettAlternativ(0, true);
    e.tegner.senterlinjePenn = Penn(platform::RGB(0, 0, 0), 5);
    // The order matters: what the preset sets replaces the values above, while the interval on the
    // next line is set afterwards and holds whatever the preset says.
    AnvendStandardoppsett(e);
    e.tegner.SettIntervall(50, 100);
}

void HorisontalkurvaturVindu::StartVisning() { PostSynkroniser(this); }

void HorisontalkurvaturVindu::SentrerPaaStart() {
    const Horisontalkurvatur* hk = GiHorisontalkurvatur();
    // The conditional binds more loosely than the tests before it, so a missing alignment and an
    // empty one both end at the origin, and Element(0) is reached only when it exists.
    const Punkt p = hk && hk->GiAntall() > 0 ? Punkt(hk->Element(0).startPoint()) : Punkt{0.0, 0.0};
    SettSenter(p, true, false);
}

void HorisontalkurvaturVindu::TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) {
    Vindu::TegnInnhold(dc, slett, rect);
    Horisontalkurvatur* hk = GiHorisontalkurvatur();
    if (!hk) return;
    HorisontalkurvaturTegner& t = GiTegner();
    // Set anew at each paint, because the drawer belongs to the properties while the subclass
    // decides which alignment is shown.
    t.horisontalkurvatur = hk;
    // A named object, so that it lives until Tegn has returned; an unnamed one would be gone
    // before the drawing starts.
    const Etikettflate flate(t, GiEtikettflate());
    t.Tegn(dc, GiVerdensutsnitt());
}

void HorisontalkurvaturVindu::CmEgenskaper() {
    HorisontalkurvaturVinduEgenskaperDlg dlg(GiHKEgenskaper(), this);
    KjoerEgenskaperDlg(*this, dlg);
}

void HorisontalkurvaturVindu::CmMarkering() {
    GiTegner().VekslAlternativ(HorisontalkurvaturTegner::kMarkering);
    viewport()->update();
}

void HorisontalkurvaturVindu::CeMarkering(platform::CommandEnabler& ce) {
    ce.Enable(true);
    // kMarkering is a bit number and not a mask. Were it 2, an alternativer of 5 would shift to 1
    // and show the check mark, and one of 3 would shift to 0 and clear it.
    ce.SetCheck((GiTegner().alternativer >> HorisontalkurvaturTegner::kMarkering) & 1u);
}

bool HorisontalkurvaturVindu::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // The base window gets the first say: a message it handles ends here with its answer, and only
    // the rest are looked up as document events.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    switch (event) {
        case 110:
        case 112:
        case 114:
        case 115: return OppdaterVisning();
        default: return false;
    }
}

bool HorisontalkurvaturVindu::OppdaterVisning() {
    viewport()->update();
    return true;
}

void HorisontalkurvaturVindu::Synkroniser() {
    SyncProfilnummer info;
    // An answer to the query takes the same way as an announced station, so the limits and
    // refusals in Motta hold for both.
    if (SpoerSync(info)) Motta(info);
}

void HorisontalkurvaturVindu::Motta(const SyncInfo& info) {
    Horisontalkurvatur* hk = GiHorisontalkurvatur();
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    // The pointers are tested first because the later tests use them, and Beregn comes last so
    // that it runs only for an alignment that has elements and no clothoid.
    if (!hk || !p || hk->GiAntall() == 0 || hk->HarKlotoide() || !hk->Beregn()) return;
    double d = p->profilnummer;
    // Stations outside the alignment are moved to its nearest end: on one from 100 to 500, station
    // 40 becomes 100 and 620 becomes 500.
    if (d < hk->GiStartProfilnummer()) d = hk->GiStartProfilnummer();
    if (d > hk->GiSluttProfilnummer()) d = hk->GiSluttProfilnummer();
    try {
        const Punkt c(hk->GiKoordinat(d, 0.0));
        if (ViserAlleredeVedAapning(c)) return;
        UtfoerPan(PanCommand(*this, c, GiEgenskaper().senter));
    } catch (const std::exception&) {
        // A station the alignment cannot place moves nothing.
    }
}

// ---------------------------------------------------------------------------

HorisontalkurvaturVinduEgenskaperDlg::HorisontalkurvaturVinduEgenskaperDlg(HorisontalkurvaturVinduEgenskaper& e,
                                                                           QWidget* parent)
    : EgenskaperDlg(e, parent, 6901), tegner_(e.tegner) {
    setWindowTitle(platform::toQt("Egenskaper for horisontalkurvatur"));
    // The drawer's line in the "Visning" group, under the grid and rulers.
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        // The group is found by its title alone, so this text must match the one the base dialog
        // uses; otherwise the button is left out without any message.
        if (g->title() != platform::toQt("&Visning")) continue;
        if (auto* grid = qobject_cast<QGridLayout*>(g->layout())) {
            // Rows count from 0, so the row count is the index of the first row below the present
            // ones: 3 rows give row 3.
            const int rad = grid->rowCount();
            grid->addWidget(new QLabel(platform::toQt("Horisontalkurvatur"), g), rad, 0);
            auto* knapp = new QPushButton(QStringLiteral("..."), g);
            tkl::owl::SetControlId(knapp, kTegner);
            // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter could
            // then open the drawer's settings.
            knapp->setAutoDefault(false);
            grid->addWidget(knapp, rad, 1);
            QObject::connect(knapp, &QPushButton::clicked, this, [this] { EvCommand(kTegner); });
        }
    }
}

void HorisontalkurvaturVinduEgenskaperDlg::SkrivTilDialog(Persistent::Class& objekt) {
    EgenskaperDlg::SkrivTilDialog(objekt);
    tegner_ = dynamic_cast<HorisontalkurvaturVinduEgenskaper&>(objekt).tegner;
}

void HorisontalkurvaturVinduEgenskaperDlg::LesFraDialog(Persistent::Class& objekt) {
    EgenskaperDlg::LesFraDialog(objekt);
    dynamic_cast<HorisontalkurvaturVinduEgenskaper&>(objekt).tegner = tegner_;
}

void HorisontalkurvaturVinduEgenskaperDlg::EvCommand(int id) {
    if (id == kTegner) {
        // The settings dialog is given the working copy, so the window's drawer stays as it is
        // until LesFraDialog writes the copy back.
        std::unique_ptr<HKTegnerDlg> dlg = HKTegnerDlg::Opprett(tegner_, this);
        PostKommando(dlg->Execute());
        return;
    }
    EgenskaperDlg::EvCommand(id);
}
