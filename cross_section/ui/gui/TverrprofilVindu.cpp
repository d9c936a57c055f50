/*
 * Draws one cross-section in a zoomable window and keeps the view in place when the cross-section
 * changes. SettSenter stores the centre as an offset from GiReferansepunkt; FoelgHoeyde later adds
 * that offset to the new reference point and moves there. Centre changes go out to other windows
 * through SenterEndret and come in through Motta, and sendeflagg, cleared before a move that must
 * stay silent, keeps the two from echoing each other. TverrprofilView ties this to a document: its
 * change events reach TverrprofilEndret, which repaints and then either refits the opening view or
 * follows the height.
 */
#include "cross_section/ui/gui/TverrprofilVindu.h"

#include "cross_section/model/documents/Tverrprofil.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/profile/Konstruksjonsprofil.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "cross_section/ui/gui/TverrprofilVinduEgenskaperDlg.h"
#include "ground/boundaries/Lagskille.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/presets/Oppsett.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <cmath>
#include <exception>
#include <typeinfo>

namespace {

constexpr int kFeiltekst = 2001;  // "Feil/Udefinerte data"
constexpr double kIkkeGitt = 3.4028234663852886e38;

// The events of the shown cross-section that change what the window shows: layers
// inserted, deleted, changed; boundaries changed; station changed.
constexpr int kEndringer[] = {130, 132, 134, 135, 136};

// The terrain line is the lower boundary of the kLuft layer. An index at or past GiAntall() means
// there is no such layer: with 4 layers, 0 to 3 are valid and 4 gives null, which callers have to
// check for.
Lagskille* Terreng(const Tverrprofil& t) {
    const unsigned i = t.FinnLag(kLuft);
    if (i >= t.GiAntall()) return nullptr;
    return t.GiLag(i).GiNedreLagskille();
}

}  // namespace

// ---------------------------------------------------------------- TverrprofilVindu

TverrprofilVindu::TverrprofilVindu(QWidget* parent)
    : GrafiskVindu::Vindu(parent, nullptr, nullptr, nullptr, kHjelpekontekst,
                          platform::ActionTable::Layout({CM_SENTRERCL, CM_HOEYDEJUSTERING, 0, CM_MARKERING,
                                                         CM_OVERBYGNING, CM_LEDNINGER, CM_FLAASPRENGNING,
                                                         CM_SPRENGNINGSNIVAA, 0, GrafiskVindu::CM_ZOOMINN,
                                                         GrafiskVindu::CM_ZOOMUT, GrafiskVindu::CM_ZOOMHELTUT,
                                                         GrafiskVindu::CM_SENTRER, GrafiskVindu::CM_GAATILBAKE, 0,
                                                         GrafiskVindu::CM_RUTENETT, 0, GrafiskVindu::CM_EGENSKAPER})),
      SyncWindow(false) {
    for (double s : {0.02, 0.01, 0.005, 0.004, 0.002, 0.001}) GiMaalestokkCache().Tilfoey(XYMaalestokk(s, s));
    ByggTverrprofilHandlinger();
    BindSyncCommands(*this, *this);
}

TverrprofilVinduEgenskaper& TverrprofilVindu::GiTverrprofilEgenskaper() {
    return dynamic_cast<TverrprofilVinduEgenskaper&>(GiEgenskaper());
}

VegprofilTegner* TverrprofilVindu::GiVegprofilTegner() {
    return dynamic_cast<VegprofilTegner*>(Tegner().GiKonstruksjonsprofilTegner());
}

void TverrprofilVindu::ByggTverrprofilHandlinger() {
    using K = QKeySequence;
    // Collected anew on each call rather than kept: the properties dialog assigns a whole new
    // drawer, which could leave stored pointers stale. Layer types without a drawer are left out.
    auto grensetegnere = [this] {
        std::vector<SkillelinjeTegner*> ut;
        for (int type : {kLuft, kMasseutskiftning, kJord})
            if (LagTegner* d = Tegner().GiLagTegner(type)) ut.push_back(&d->Nedretegner());
        return ut;
    };
    // Without a road-profile drawer this does nothing. CM_SPRENGNINGSNIVAA uses bit 0,
    // CM_OVERBYGNING 1 and CM_LEDNINGER 3, and the check mark of each command must test the same
    // bit.
    auto vegBit = [this](int bit) {
        if (VegprofilTegner* v = GiVegprofilTegner()) {
            v->VekslAlternativ(bit);
            Oppfrisk();
        }
    };
    auto vegSjekk = [this](int bit) {
        return [this, bit](platform::CommandEnabler& e) {
            VegprofilTegner* v = GiVegprofilTegner();
            e.SetCheck(v && ((v->alternativer >> bit) & 1u));
        };
    };
    // No key of its own: Ctrl+S saves the project from every window.
    LeggTilHandling({CM_SENTRERCL, "&Sentrer CL", {}, "", [this] {
                         // Clearing the offset first makes the reference point itself the target:
                         // with the reference at (0, 100), a centre at (2, 101.5) moves to (0,
                         // 100), also when height adjustment is off.
                         GiTverrprofilEgenskaper().forskyvning = {0.0, 0.0};
                         FoelgHoeyde(true);
                     }});
    LeggTilHandling({CM_MARKERING, "M&arkering", {K(Qt::CTRL | Qt::Key_A)}, "",
                     [this, grensetegnere] {
                         auto tegnere = grensetegnere();
                         bool noen = false;
                         // The drawers are switched as one. If bit 1 is on in any of them it is
                         // cleared in all, otherwise it is set in all: on, off, off becomes off,
                         // off, off, and the next press turns all three on.
                         for (SkillelinjeTegner* t : tegnere) noen = noen || ((t->alternativer >> 1) & 1u);
                         for (SkillelinjeTegner* t : tegnere) t->SettAlternativ(1, !noen);
                         Oppfrisk();
                     },
                     [grensetegnere](platform::CommandEnabler& e) {
                         bool noen = false;
                         for (SkillelinjeTegner* t : grensetegnere()) noen = noen || ((t->alternativer >> 1) & 1u);
                         e.SetCheck(noen);
                     }});
    LeggTilHandling({CM_OVERBYGNING, "Over&bygning", {K(Qt::CTRL | Qt::Key_B)}, "", [vegBit] { vegBit(1); },
                     [this](platform::CommandEnabler& e) {
                         VegprofilTegner* v = GiVegprofilTegner();
                         e.Enable(v != nullptr);
                         e.SetCheck(v && ((v->alternativer >> 1) & 1u));
                     }});
    LeggTilHandling({CM_HOEYDEJUSTERING, "Høydejus&tering", {K(Qt::CTRL | Qt::Key_T)}, "",
                     [this] {
                         TverrprofilVinduEgenskaper& e = GiTverrprofilEgenskaper();
                         e.hoeydejustering = !e.hoeydejustering;
                         // Switching on takes the current view as the place to keep, so nothing
                         // jumps: centre (3, 105) over reference (0, 100) stores (3, 5), and when
                         // the reference later rises to (0, 102) the view goes to (3, 107).
                         if (e.hoeydejustering) e.forskyvning = GiSenter() - GiReferansepunkt();
                     },
                     [this](platform::CommandEnabler& e) { e.SetCheck(GiTverrprofilEgenskaper().hoeydejustering); }});
    LeggTilHandling({CM_RAMMER, "", {K(Qt::CTRL | Qt::Key_1)}, "", [this] {
                         Tegner().VekslAlternativ(4);
                         Oppfrisk();
                     }});
    LeggTilHandling({CM_LEDNINGER, "Le&dninger", {K(Qt::CTRL | Qt::Key_D)}, "", [vegBit] { vegBit(3); },
                     [this](platform::CommandEnabler& e) {
                         bool har = false;
                         // Available once some element of the pipe collection holds at least one
                         // entry; the loop stops at the first such element. A construction that is
                         // not a Vegprofil, or has no pipes, leaves the command disabled.
                         if (Tverrprofil* t = GiTverrprofil())
                             if (auto* v = dynamic_cast<Vegprofil*>(t->GiKonstruksjonsprofil()))
                                 if (Ledninger* l = v->GiLedninger())
                                     for (unsigned i = 0; i < l->GiAntall() && !har; ++i)
                                         har = l->Element(i).GiAntall() > 0;
                         VegprofilTegner* vt = GiVegprofilTegner();
                         e.Enable(har && vt);
                         e.SetCheck(vt && ((vt->alternativer >> 3) & 1u));
                     }});
    LeggTilHandling({CM_FLAASPRENGNING, "&Flåsprengning", {K(Qt::CTRL | Qt::Key_F)}, "",
                     [this] {
                         if (auto* f = dynamic_cast<FjellLagTegner*>(Tegner().GiLagTegner(kFjell))) {
                             f->VekslAlternativ(6);
                             Oppfrisk();
                         }
                     },
                     [this](platform::CommandEnabler& e) {
                         auto* f = dynamic_cast<FjellLagTegner*>(Tegner().GiLagTegner(kFjell));
                         e.Enable(f != nullptr);
                         e.SetCheck(f && ((f->alternativer >> 6) & 1u));
                     }});
    LeggTilHandling({CM_SPRENGNINGSNIVAA, "S&prengningsnivå", {K(Qt::CTRL | Qt::Key_P)}, "", [vegBit] { vegBit(0); },
                     vegSjekk(0)});
}

void TverrprofilVindu::Oppfrisk() { viewport()->update(); }

bool TverrprofilVindu::TerrengBeregner() const {
    Tverrprofil* t = GiTverrprofil();
    if (!t) return false;
    Lagskille* terreng = Terreng(*t);
    return terreng && terreng->Beregn();
}

GrafiskVindu::Punkt TverrprofilVindu::GiReferansepunkt() const {
    Tverrprofil* t = GiTverrprofil();
    if (!t) return {0.0, 0.0};
    try {
        // The formation level is used when it spans the centre line: from -4.5 to 4.5 it does,
        // from 1 to 8 it does not and the terrain is tried. One try block covers both, so an
        // exception from the construction gives (0, 0) without asking the terrain.
        if (Konstruksjonsprofil* k = t->GiKonstruksjonsprofil(); k && k->Beregn()) {
            Planum& p = k->GiPlanum();
            if (p.Beregn() && p.GiMinX() <= 0.0 && p.GiMaxX() >= 0.0) return {0.0, p.GiHoeyde(0.0)};
        }
        if (Lagskille* terreng = Terreng(*t); terreng && terreng->Beregn()) return {0.0, terreng->GiHoeyde(0.0)};
    } catch (const std::exception&) {
    }
    return {0.0, 0.0};
}

void TverrprofilVindu::FoelgHoeyde(bool somKommando) {
    const TverrprofilVinduEgenskaper& e = GiTverrprofilEgenskaper();
    const Punkt maal = GiReferansepunkt() + e.forskyvning;
    const Punkt senter = GiSenter();
    // Leaving here avoids a pan command that moves nothing, and leaves sendeflagg as it was.
    if (maal.x == senter.x && maal.y == senter.y) return;
    if (somKommando) {
        UtfoerPan(GrafiskVindu::PanCommand(*this, maal, senter));
    } else {
        // Cleared before the move because SettSenter can reach SenterEndret, which then consumes
        // the flag instead of sending. If SenterEndret is not called and no animation runs,
        // SettSenter sets the flag again itself.
        sendeflagg = false;
        SettSenter(maal, true, false);
        Historie().Toem();
    }
}

namespace {

// A new or changed cross-section is fitted as the first was while the window still
// shows its opening view (GrafiskVindu::Vindu::TilpassSomVedAapning).
bool TilpassTverrprofilSomVedAapning(TverrprofilVindu& vindu) {
    // True tells the caller that the fit has placed the view; following the height as well could
    // pan the fitted view away. False leaves view and flag untouched.
    if (!vindu.FoelgerAapningsomfang() || !vindu.ErSattOpp()) return false;
    vindu.sendeflagg = false;
    vindu.TilpassSomVedAapning();
    // The fit does not animate, so what it held back is over; a fit that left the
    // view as it was (nothing to fit, no room yet) must not swallow the user's next
    // move.
    vindu.sendeflagg = true;
    return true;
}

}  // namespace

void TverrprofilVindu::TverrprofilEndret() {
    Oppfrisk();
    if (TilpassTverrprofilSomVedAapning(*this)) return;
    if (GiTverrprofilEgenskaper().hoeydejustering) FoelgHoeyde(true);
}

std::string TverrprofilVindu::Feiltekst() const {
    std::string tekst = tkl::LoadStringA(kFeiltekst);
    if (Tverrprofil* t = GiTverrprofil(); t && !t->GiFeilmelding().empty()) tekst += ": " + t->GiFeilmelding();
    return platform::ShownText(tekst);
}

WorldBox TverrprofilVindu::GiInnholdsomfang() const {
    Tverrprofil* t = GiTverrprofil();
    if (!t) return Vindu::GiInnholdsomfang();
    const TverrprofilOmraade o = t->GiOmraade();
    if (o.x1 <= o.x0 || o.y1 <= o.y0) return Vindu::GiInnholdsomfang();
    return WorldBox{o.x0, o.y0, o.x1, o.y1};
}

WorldBox TverrprofilVindu::GiAapningsomfang() const {
    Tverrprofil* t = GiTverrprofil();
    Konstruksjonsprofil* k = t ? t->GiKonstruksjonsprofil() : nullptr;
    try {
        if (k && k->Beregn()) {
            const TverrprofilOmraade o = k->GiOmraade();
            // Zero height is accepted here, unlike in GiInnholdsomfang: a flat construction from
            // -5 to 5 at height 100 gives a box 10 wide and 0 high. One without width falls
            // through to the whole section.
            if (o.x1 > o.x0 && o.y1 >= o.y0) return WorldBox{o.x0, o.y0, o.x1, o.y1};
        }
    } catch (const std::exception&) {
        // A construction that cannot be computed: the whole section.
    }
    return GiInnholdsomfang();
}

void TverrprofilVindu::SettSenter(const Punkt& p, bool fullOppfrisking, bool animer) {
    senterEndretKalt_ = false;
    Vindu::SettSenter(p, fullOppfrisking, animer);
    // A window that is not shown moves its centre without telling: the change the
    // send flag held back will not come, so the next one is sent again.
    if (!senterEndretKalt_ && !AnimasjonPaagaar()) sendeflagg = true;
    // Every centre the user sets becomes the place height adjustment keeps; an
    // animated move records it when it arrives.
    if (!AnimasjonPaagaar()) GiTverrprofilEgenskaper().forskyvning = p - GiReferansepunkt();
}

std::unique_ptr<GrafiskVindu::Egenskaper> TverrprofilVindu::NyeEgenskaper() const {
    return std::make_unique<TverrprofilVinduEgenskaper>();
}

bool TverrprofilVindu::VegprofilOppsett(const GrafiskVindu::Egenskaper& e) {
    const auto* t = dynamic_cast<const TverrprofilVinduEgenskaper*>(&e);
    return t && dynamic_cast<VegprofilTegner*>(t->tegner.GiKonstruksjonsprofilTegner());
}

void TverrprofilVindu::SettStandardEgenskaper() {
    Vindu::SettStandardEgenskaper();
    if (auto* e = dynamic_cast<TverrprofilVinduEgenskaper*>(&GiEgenskaper())) {
        // 1:200 both ways, one of the scales the constructor puts in the cache. These defaults are
        // set before the preset is applied, so they stand when VegprofilOppsett turns it down.
        e->maalestokk = XYMaalestokk(0.005, 0.005);
        e->rutenettPaa = true;
        e->linjalerPaa = true;
        e->hoeydejustering = true;
        e->forskyvning = {0.0, 0.0};
        // Then the stored standard preset, unless it holds another construction
        // drawer than the road-profile drawer this window works with.
        AnvendStandardoppsett(*e, VegprofilOppsett);
    }
}

void TverrprofilVindu::StartVisning() {
    if (GiTverrprofilEgenskaper().hoeydejustering) FoelgHoeyde(true);
}

// Erasing is skipped only when the cross-section is computed and bit 1 of the drawer is set; no
// cross-section, a failed calculation or a cleared bit each give true. The const_cast is needed
// because Tegner() is not const.
bool TverrprofilVindu::SlettVedOppfrisking() const {
    Tverrprofil* t = GiTverrprofil();
    const auto& tegner = const_cast<TverrprofilVindu*>(this)->Tegner();
    return !(t && t->Beregn() && ((tegner.alternativer >> 1) & 1u));
}

void TverrprofilVindu::TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) {
    Tverrprofil* t = GiTverrprofil();
    bool feil = false;
    bool terreng = false;
    sisteUnntak.clear();
    try {
        if (t) {
            if (auto* v = dynamic_cast<Vegprofil*>(t->GiKonstruksjonsprofil())) {
                Normalprofil* n = v->GiNormalprofil();
                // A failed calculation is flagged here only inside the extent of the Normalprofil;
                // outside it, or without one, Beregn() is not called at this point.
                if (n && n->InnenforUtstrekning(t->GiProfilnummer()) && !t->Beregn()) feil = true;
            }
            terreng = TerrengBeregner();
            const QSize klient = viewport()->size();
            // Corners one pixel outside the client area: 800 by 600 gives (-1, 601) and (801, -1).
            // Min and max then order the box whichever way the axes run.
            const Punkt a = KlientTilVerden(QPoint(-1, klient.height() + 1));
            const Punkt b = KlientTilVerden(QPoint(klient.width() + 1, -1));
            const WorldBox R{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            EnkeltTverrprofilTegner& tegner = Tegner();
            tegner.SettTverrprofil(t);
            // Layers, grid and boundaries wait for a computed terrain line. Without one the
            // construction is still drawn, and the error text is written after it.
            if (terreng) {
                tegner.TegnLag(dc, R);
                Vindu::TegnInnhold(dc, slett, rect);
                tegner.TegnLagskiller(dc, R);
            }
            tegner.TegnKonstruksjon(dc, R);
        }
    } catch (const std::exception& e) {
        feil = true;
        sisteUnntak = e.what();
    }
    visteFeil = feil || !terreng;
    if (!visteFeil) return;
    platform::Point hjoerne{viewport()->width(), viewport()->height()};
    // The corner is in pixels and has to become logical coordinates for TextOut. Right and bottom
    // alignment lets the text extend left and up from it, into the window.
    dc.DPtoLP(std::span<platform::Point>(&hjoerne, 1));
    platform::Font skrift;
    skrift.face = "Arial";
    skrift.height = -40;
    skrift.weight = 400;
    const platform::Font forrigeSkrift = dc.SelectFont(skrift);
    const unsigned forrigeJustering = dc.SetTextAlign(platform::TA_RIGHT | platform::TA_BOTTOM);
    const int forrigeModus = dc.SetBkMode(platform::TRANSPARENT);
    dc.TextOut(hjoerne, Feiltekst());
    dc.SetBkMode(forrigeModus);
    dc.SetTextAlign(forrigeJustering);
    dc.SelectFont(forrigeSkrift);
}

// The flag holds back one report and then arms itself again: after Motta clears it, the move that
// follows is swallowed here and the user's next one is sent. Without this, synchronised windows
// could keep answering each other's moves.
void TverrprofilVindu::SenterEndret(const Punkt& p) {
    senterEndretKalt_ = true;
    if (!sendeflagg) {
        sendeflagg = true;
        return;
    }
    Tverrprofil* t = GiTverrprofil();
    SyncTverrprofilPunkt info(t ? t->GiProfilnummer() : 0.0, p.x, p.y);
    SendSync(info);
}

void TverrprofilVindu::FrysEndret() { ProfilnummerNavigasjon::VarsleFrysEndret(this, ErFrosset()); }

void TverrprofilVindu::CmEgenskaper() { KjoerTverrprofilEgenskaper(*this, GiTverrprofilEgenskaper()); }

void TverrprofilVindu::Synkroniser() {
    SyncTverrprofilPunkt info;
    if (SpoerSync(info)) Motta(info);
}

bool TverrprofilVindu::Svar(SyncInfo& info) {
    // typeid demands exactly SyncTverrprofilPunkt, whereas Motta accepts derived types as well. A
    // request of another kind is left untouched.
    if (typeid(info) != typeid(SyncTverrprofilPunkt)) return false;
    auto& punkt = static_cast<SyncTverrprofilPunkt&>(info);
    Tverrprofil* t = GiTverrprofil();
    punkt.profilnummer = t ? t->GiProfilnummer() : 0.0;
    punkt.avstand = GiSenter().x;
    punkt.hoeyde = GiSenter().y;
    return true;
}

void TverrprofilVindu::Motta(const SyncInfo& info) {
    const auto* punkt = dynamic_cast<const SyncTverrprofilPunkt*>(&info);
    if (!punkt) return;
    sendeflagg = false;
    // A point without a height moves the view along the offset only.
    const bool harHoeyde = std::isfinite(punkt->hoeyde) && punkt->hoeyde < kIkkeGitt;
    SettSenter(Punkt{punkt->avstand, harHoeyde ? punkt->hoeyde : GiSenter().y}, true, true);
}

// ---------------------------------------------------------------- TverrprofilView

TverrprofilView::TverrprofilView(Tverrprofil& tverrprofil, QWidget* parent)
    : TverrprofilVindu(parent), tverrprofil_(&tverrprofil) {
    tverrprofil.AttachView(*this);
    PostSynkroniser(this);
}

TverrprofilView::~TverrprofilView() {
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

// tverrprofil_ is not owned and is not cleared when the cross-section goes away, so it may be used
// only while GetDocument() shows that the view is attached.
Tverrprofil* TverrprofilView::GiTverrprofil() const { return GetDocument() ? tverrprofil_ : nullptr; }

void TverrprofilView::SettTverrprofil(Tverrprofil& tverrprofil) {
    // Compared with GiTverrprofil() rather than the stored pointer: after a release that gives
    // null, so the same address is attached again.
    if (GiTverrprofil() == &tverrprofil) return;
    tverrprofil_ = &tverrprofil;
    tverrprofil.AttachView(*this);  // leaves the old cross-section
    viewport()->update();
    // A deep cut or a high fill stays in view as the first cross-section did.
    if (TilpassTverrprofilSomVedAapning(*this)) return;
    // A switch to another cross-section moves at once and unsent; a change within the same one
    // goes through TverrprofilEndret, as a command that can be undone.
    if (GiTverrprofilEgenskaper().hoeydejustering) FoelgHoeyde(false);
}

bool TverrprofilView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // The common view messages are tried first, and their svar is returned as it stands. Of the
    // rest, events in kEndringer refresh the window and others give false.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    for (int e : kEndringer)
        if (event == e) {
            TverrprofilEndret();
            return true;
        }
    return false;
}

void TverrprofilView::SetDocTitle(const std::string& title) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel) + " " + title));
}
