/*
 * Shows a vertical alignment in a graphic window and turns mouse, menu, scrolling and messages
 * from other windows into edits or moves of the view. A left press looks for a tangent and lays
 * drag handles on it; while one is dragged, dratt_ points to it and its rubber band is painted
 * over the alignment. gripebokser_, gripeTangent_ and dratt_ belong together and are reset by
 * FjernGripebokser. The editing commands find their VPI or tangent from referansepunkt and leave
 * the change to VertikalkurvaturRedigering. Notifications from the document then move or remove
 * the handles, and ekko_ keeps a station received from another window from being sent out again.
 */
#include "alignment/vertical/gui/VertikalkurvaturVindu.h"

#include "alignment/vertical/draw/Treff.h"
#include "alignment/vertical/gui/VertikalkurvaturRedigering.h"
#include "alignment/vertical/gui/VertikalkurvaturTegnerDlg.h"
#include "platform/DCColours.h"
#include "platform/RecordingDC.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/window/NavigationTools.h"
#include "ui/presets/Oppsett.h"
#include "ui/window/VisningsKommandoer.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <typeinfo>

using Punkt = tkl::linear_algebra::Point;

namespace {

// The editing tool of the window: a left press goes to the window's own
// mouse-down rule (add with Ctrl, show handles near a tangent); what that does
// not use pans or zooms as in every graphic window.
class VertikalkurvaturVerktoey : public GrafiskVindu::Tool {
public:
    explicit VertikalkurvaturVerktoey(VertikalkurvaturVindu& vindu) : vindu_(vindu), navigasjon_(vindu) {}
    bool Press(QMouseEvent& e) override {
        if (e.button() == Qt::LeftButton && vindu_.BeginDrag(TDragWindow::Keys(e), e.position().toPoint())) return true;
        return navigasjon_.Press(e);
    }
    // Movement and release go on to the navigation tool even when its press was withheld, so it
    // has to cope with them without a press.
    bool Move(QMouseEvent& e) override { return navigasjon_.Move(e); }
    bool Release(QMouseEvent& e) override { return navigasjon_.Release(e); }
    void Deactivate() override { navigasjon_.Deactivate(); }

private:
    VertikalkurvaturVindu& vindu_;
    GrafiskVindu::ViewTool navigasjon_;
};

}  // namespace

VertikalkurvaturVindu::VertikalkurvaturVindu(QWidget* parent, int hjelp, int meny)
    : GrafiskVindu::Vindu(parent, nullptr, nullptr, nullptr, hjelp, Menyoppsett()) {
    // The rubber band is drawn without labels and with a black curve pen, whatever the window's
    // own drawer is set to.
    forhaandsvisningsTegner_.SettAlternativ(VertikalkurvaturTegner::kPaaskrift, false);
    forhaandsvisningsTegner_.GiOppsett().penn[0] = Penn(0, platform::RGB(0, 0, 0), 0);
    // Pairs of scales for the two axes. The second is by turns 5 and 10 times the first, as in
    // 0.0001 with 0.0005 and then with 0.001, so that height differences show on a long road.
    const double par[][2] = {{0.0001, 0.0005}, {0.0001, 0.001}, {0.0002, 0.001}, {0.0002, 0.002}, {0.0005, 0.0025},
                             {0.0005, 0.005},  {0.001, 0.005},  {0.001, 0.01},   {0.002, 0.01},   {0.002, 0.02}};
    for (const auto& p : par) GiMaalestokkCache().Tilfoey(XYMaalestokk(p[0], p[1]));
    ByggHandlinger(meny);
    SettVerktoey(std::make_unique<VertikalkurvaturVerktoey>(*this));
}

VertikalkurvaturVindu::~VertikalkurvaturVindu() {
    // Deleted at once, unlike in FjernGripebokser; an entry that is already null does no harm. A
    // connected alignment must still be alive here, as it is told to drop this view.
    for (auto& h : gripebokser_) delete h.data();
    if (koblet_) koblet_->DetachView(*this);
}

void VertikalkurvaturVindu::KobleTil() {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    // The same alignment is not attached twice. With no alignment at all, the earlier connection
    // is kept.
    if (!k || koblet_ == k) return;
    if (koblet_) koblet_->DetachView(*this);
    k->AttachView(*this);
    koblet_ = k;
}

// Called while the base class is being constructed, so it must not touch members of this window.
platform::MenuDescription VertikalkurvaturVindu::Menyoppsett() {
    using platform::MenuItem;
    return {
        {CM_TILFOEY, "", {}},
        {0,
         "Re&digering",
         {{CM_SLETT, "", {}},
          {CM_ENDRE, "", {}},
          {CM_RADIUS, "", {}},
          {CM_STIGNING, "", {}},
          {CM_KURVEPUNKT, "", {}},
          {CM_HOEYDEFORSKYVNING, "", {}},
          {CM_ALTERNATIVER, "", {}}}},
        {GrafiskVindu::CM_ZOOMINN, "", {}},
        {GrafiskVindu::CM_ZOOMUT, "", {}},
        {GrafiskVindu::CM_ZOOMHELTUT, "", {}},
        {GrafiskVindu::CM_SENTRER, "", {}},
        {GrafiskVindu::CM_GAATILBAKE, "", {}},
        {CM_PAASKRIFT, "", {}},
        {CM_MARKERING, "", {}},
        {GrafiskVindu::CM_RUTENETT, "", {}},
        {GrafiskVindu::CM_EGENSKAPER, "", {}},
    };
}

void VertikalkurvaturVindu::ByggHandlinger(int) {
    using platform::ActionEntry;
    using K = QKeySequence;
    // Binds a member function to this window as the enabler of an action.
    auto ce = [this](auto f) { return [this, f](platform::CommandEnabler& e) { (this->*f)(e); }; };
    LeggTilHandling(ActionEntry(CM_TILFOEY, "Tilføy &vinkelpunkt", {}, "", [this] { CmTilfoeyVinkelpunkt(); },
                                [this](platform::CommandEnabler& e) { e.Enable(HarModell()); }));
    LeggTilHandling(ActionEntry(CM_SLETT, "&Slett vinkelpunkt", {}, "", [this] { CmSlettVinkelpunkt(); },
                                ce(&VertikalkurvaturVindu::CeVinkelpunkt)));
    LeggTilHandling(ActionEntry(CM_ENDRE, "&Endre vinkelpunkt...", {}, "", [this] { CmEndreVinkelpunkt(); },
                                ce(&VertikalkurvaturVindu::CeVinkelpunkt)));
    LeggTilHandling(ActionEntry(CM_RADIUS, "Endre &radius...", {}, "", [this] { CmEndreRadius(); },
                                ce(&VertikalkurvaturVindu::CeRadius)));
    // The smallest number of VPIs follows from the geometry: a tangent joins two, while a curve
    // point needs a VPI with a neighbour on both sides, hence 3 below.
    LeggTilHandling(ActionEntry(CM_STIGNING, "Endre s&tigning...", {}, "", [this] { CmEndreStigning(); },
                                [this](platform::CommandEnabler& e) { CeTangent(e, 2); }));
    LeggTilHandling(ActionEntry(CM_KURVEPUNKT, "Endre &kurvepunkt...", {}, "", [this] { CmEndreKurvepunkt(); },
                                [this](platform::CommandEnabler& e) { CeTangent(e, 3); }));
    LeggTilHandling(ActionEntry(CM_HOEYDEFORSKYVNING, "&Høydeforskyvning...", {}, "",
                                [this] { CmHoeydeforskyvning(); },
                                [this](platform::CommandEnabler& e) { CeTangent(e, 2); }));
    // The options entry opens nothing: shown, but disabled.
    LeggTilHandling(ActionEntry(CM_ALTERNATIVER, "&Alternativer...", {}, "", [] {},
                                [](platform::CommandEnabler& e) { e.Enable(false); }));
    // No key of its own: Ctrl+S saves the project from every window.
    LeggTilHandling(ActionEntry(CM_PAASKRIFT, "På&skrift", {}, "", [this] { CmPaaskrift(); },
                                [this](platform::CommandEnabler& e) { CeBit(e, VertikalkurvaturTegner::kPaaskrift); }));
    LeggTilHandling(ActionEntry(CM_MARKERING, "M&arkering", {K(Qt::CTRL | Qt::Key_A)}, "", [this] { CmMarkering(); },
                                [this](platform::CommandEnabler& e) { CeBit(e, VertikalkurvaturTegner::kMarkering); }));
}

VertikalkurvaturTegner& VertikalkurvaturVindu::GiTegner() {
    // Depends on NyeEgenskaper making this type; other properties would make the cast throw
    // std::bad_cast.
    return dynamic_cast<VertikalkurvaturVinduEgenskaper&>(GiEgenskaper()).tegner;
}

// ------------------------------------------------------------------ hit tests

namespace {

// A world DC set up as for painting, to measure lengths.
struct MaaleDC {
    // Must be declared before w, which is built on it: members are constructed in the order they
    // are declared.
    platform::RecordingDC rec;
    TWorldDC w{rec};
};

}  // namespace

int VertikalkurvaturVindu::FinnVinkelpunkt(QPoint klient, int* avstand) const {
    const Vertikalkurvatur* k = GiVertikalkurvatur();
    if (!k) return -1;
    // The two axes have different scales, so a distance in world units would say little about
    // nearness on the screen. The DC is prepared for the viewport's size to let the hit test
    // measure as the drawing does.
    MaaleDC m;
    ForberedVerdensDC(m.w, viewport()->size());
    return vktreff::FinnVinkelpunkt(*k, m.w, KlientTilVerden(klient), avstand);
}

int VertikalkurvaturVindu::FinnTangent(QPoint klient, int* avstand) const {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    // avstand is not written in this case, so callers must look at the index before the distance.
    if (!k) return -1;
    MaaleDC m;
    ForberedVerdensDC(m.w, viewport()->size());
    return vktreff::FinnTangent(*k, m.w, KlientTilVerden(klient), avstand);
}

int VertikalkurvaturVindu::FinnKurvepunkt(QPoint klient) const {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    if (!k) return -1;
    // Judged by station alone: the height of the click plays no part.
    return vktreff::FinnKurvepunkt(*k, KlientTilVerden(klient).x);
}

void VertikalkurvaturVindu::CeVinkelpunkt(platform::CommandEnabler& ce) const {
    int d = 0;
    // The index comes first in the test, because d is still 0 when there is no alignment and would
    // pass as a perfect hit.
    ce.Enable(FinnVinkelpunkt(referansepunkt, &d) >= 0 && d <= kVinkelpunktAvstand);
}

void VertikalkurvaturVindu::CeRadius(platform::CommandEnabler& ce) const {
    int d = 0;
    ce.Enable(FinnTangent(referansepunkt, &d) >= 0 && d <= kTangentAvstand);
}

void VertikalkurvaturVindu::CeTangent(platform::CommandEnabler& ce, unsigned minst) const {
    const Vertikalkurvatur* k = GiVertikalkurvatur();
    int d = 0;
    // The order matters: the count is read only if there is an alignment, and d is used only after
    // FinnTangent has had the chance to fill it. In whole numbers the limit is the same as d <=
    // kTangentAvstand.
    ce.Enable(k && k->GiAntall() >= minst && FinnTangent(referansepunkt, &d) >= 0 && d < kTangentAvstand + 1);
}

void VertikalkurvaturVindu::CeBit(platform::CommandEnabler& ce, int bit) {
    ce.Enable(true);
    ce.SetCheck(((GiTegner().alternativer >> bit) & 1u) != 0);
}

// ------------------------------------------------------------------ mouse

bool VertikalkurvaturVindu::BeginDrag(unsigned keys, QPoint klient) {
    if (!HarModell()) return false;
    if (keys & MK_CONTROL) {
        // The press is used up even when the new VPI is refused, so Ctrl and a click never start a
        // pan.
        TilfoeyVinkelpunkt(klient);
        return true;
    }
    int d = 0;
    const int t = FinnTangent(klient, &d);
    if (t < 0 || d > kGripeAvstand) {
        // A press away from the tangents clears the handles. The list is then empty, the result is
        // false, and the tool goes on to pan or zoom.
        FjernGripebokser();
    } else if (t != gripeTangent_) {
        // Another tangent was pressed, so the set is replaced. A press near the same tangent skips
        // this and keeps the handles as they are.
        FjernGripebokser();
        LagGripebokser(t);
    }
    return !gripebokser_.empty();
}

void VertikalkurvaturVindu::TilfoeyVinkelpunkt(QPoint klient) {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    if (!k) return;
    const Punkt p = KlientTilVerden(klient);
    VertikalkurvaturRedigering::Tilfoey(this, *k, p.x, p.y);
}

void VertikalkurvaturVindu::LagGripebokser(int i) {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    // An index outside the alignment makes no handles and leaves gripeTangent_ as it was.
    if (!k || i < 0 || static_cast<unsigned>(i) >= k->GiAntall()) return;
    auto& t = forhaandsvisningsTegner_;
    // A curve needs a tangent on both sides, so the first and last VPI get no radius or curve
    // point handles. With 4 VPIs, tangent 1 gives 4 + 1 + 4 = 9 handles and tangent 0 gives 1 + 1
    // + 4 = 6.
    auto begge = [k](int j) {
        const Vinkelpunkt& v = k->Element(static_cast<unsigned>(j));
        return v.GiForrige() && v.GiNeste();
    };
    auto legg = [this](VertikalkurvaturGripeboks* h) { gripebokser_.emplace_back(h); };
    legg(new VinkelpunktGripeboks(*this, *k, i, t, true));
    if (begge(i)) {
        legg(new RadiusGripeboks(*this, *k, i, t));
        legg(new KurvepunktGripeboks(*this, *k, i, t, true));
        legg(new KurvepunktGripeboks(*this, *k, i, t, false));
    }
    if (static_cast<unsigned>(i) + 1 < k->GiAntall()) {
        legg(new TangentGripeboks(*this, *k, i, t));
        legg(new VinkelpunktGripeboks(*this, *k, i + 1, t, false));
        if (begge(i + 1)) {
            legg(new RadiusGripeboks(*this, *k, i + 1, t));
            legg(new KurvepunktGripeboks(*this, *k, i + 1, t, true));
            legg(new KurvepunktGripeboks(*this, *k, i + 1, t, false));
        }
    }
    gripeTangent_ = i;
    // Each handle is raised in turn, so where two overlap the one added later lies on top.
    for (auto& h : gripebokser_) {
        h->SetupWindow();
        h->Plasser();
        h->Vis(true);
        h->raise();
    }
}

Vertikalkurvatur* VertikalkurvaturVindu::GiForhaandsvisning() const { return dratt_ ? dratt_->GiStrikk() : nullptr; }

void VertikalkurvaturVindu::FjernGripebokser() {
    // A drag under way ends its rubber band with its handle.
    dratt_ = nullptr;
    // Later: the handle whose command removed the handles may still be on the
    // stack.
    for (auto& h : gripebokser_) {
        // An entry can be null when its handle has already been destroyed.
        if (!h) continue;
        h->hide();
        h->deleteLater();
    }
    // The list is emptied at once although the widgets live a little longer, so a new set can be
    // made before the old one is gone.
    gripebokser_.clear();
    gripeTangent_ = -1;
}

// Moves the handles to their present client points. If one finds its VPI gone, the whole set is
// removed, and that happens outside the loop because it empties the list being walked.
void VertikalkurvaturVindu::PlasserGripebokser() {
    try {
        for (auto& h : gripebokser_) {
            if (!h) continue;
            h->Plasser();
            // During a drag the handles stay hidden, as Startet left them, even if the view moves.
            if (!dratt_) h->Vis(true);
        }
    } catch (const XVertikalkurvaturGripeboks&) {
        FjernGripebokser();
    }
}

// Handles sit at client points, so a pan or zoom would leave them behind the drawing.
void VertikalkurvaturVindu::VisningEndret() { PlasserGripebokser(); }

void VertikalkurvaturVindu::resizeEvent(QResizeEvent* e) {
    // The base class goes first, so that the handles are placed by the view as it is after the
    // resize.
    GrafiskVindu::Vindu::resizeEvent(e);
    PlasserGripebokser();
}

void VertikalkurvaturVindu::Startet(TDragHandle& h, QPoint) {
    for (auto& g : gripebokser_)
        if (g) g->hide();
    // Null for a handle of another kind, in which case no rubber band is painted.
    dratt_ = dynamic_cast<VertikalkurvaturGripeboks*>(&h);
    viewport()->update();
}

void VertikalkurvaturVindu::Sluppet(TDragHandle&, QPoint) {
    // Cleared before the handles are placed, since PlasserGripebokser shows them again only when
    // no drag is under way. It also ends the preview before the repaint.
    dratt_ = nullptr;
    PlasserGripebokser();
    viewport()->update();
}

// ------------------------------------------------------------------ commands

void VertikalkurvaturVindu::CmTilfoeyVinkelpunkt() { TilfoeyVinkelpunkt(referansepunkt); }

void VertikalkurvaturVindu::CmSlettVinkelpunkt() {
    // The nearest VPI is taken without looking at its distance; that limit lies in CeVinkelpunkt.
    // An index of -1 is turned away by Slett.
    if (Vertikalkurvatur* k = GiVertikalkurvatur())
        VertikalkurvaturRedigering::Slett(this, *k, FinnVinkelpunkt(referansepunkt));
}

void VertikalkurvaturVindu::CmEndreVinkelpunkt() {
    if (Vertikalkurvatur* k = GiVertikalkurvatur())
        VertikalkurvaturRedigering::EndreVinkelpunkt(this, *k, FinnVinkelpunkt(referansepunkt));
}

void VertikalkurvaturVindu::CmEndreRadius() {
    if (Vertikalkurvatur* k = GiVertikalkurvatur())
        VertikalkurvaturRedigering::EndreRadius(this, *k, FinnVinkelpunkt(referansepunkt));
}

void VertikalkurvaturVindu::CmEndreStigning() {
    if (Vertikalkurvatur* k = GiVertikalkurvatur())
        VertikalkurvaturRedigering::EndreStigning(this, *k, FinnTangent(referansepunkt));
}

void VertikalkurvaturVindu::CmEndreKurvepunkt() {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    const int r = FinnKurvepunkt(referansepunkt);
    // The hit packs two facts into one number: the half is the VPI, and an even number means the
    // curve start. So 4 is the start at VPI 2 and 5 is its end.
    if (k && r >= 0) VertikalkurvaturRedigering::EndreKurvepunkt(this, *k, r / 2, r % 2 == 0);
}

void VertikalkurvaturVindu::CmHoeydeforskyvning() {
    if (Vertikalkurvatur* k = GiVertikalkurvatur())
        VertikalkurvaturRedigering::Hoeydeforskyv(this, *k, FinnTangent(referansepunkt));
}

void VertikalkurvaturVindu::CmPaaskrift() {
    // Changes the window's drawer directly, not through the command history, so undo does not
    // cover it.
    GiTegner().VekslAlternativ(VertikalkurvaturTegner::kPaaskrift);
    viewport()->update();
}

void VertikalkurvaturVindu::CmMarkering() {
    GiTegner().VekslAlternativ(VertikalkurvaturTegner::kMarkering);
    viewport()->update();
}

// ------------------------------------------------------------------ graphic window

WorldBox VertikalkurvaturVindu::GiInnholdsomfang() const {
    const Vertikalkurvatur* k = GiVertikalkurvatur();
    // Without VPIs there is no extent to ask for. The base class answers here, and also below when
    // the extent cannot be worked out.
    if (!k || k->GiAntall() == 0) return GrafiskVindu::Vindu::GiInnholdsomfang();
    try {
        const ProfilOmraade o = k->GiUtstrekning();
        return WorldBox{o.minStasjon, o.minHoeyde, o.maksStasjon, o.maksHoeyde};
    } catch (const std::runtime_error&) {
        return GrafiskVindu::Vindu::GiInnholdsomfang();
    }
}

std::unique_ptr<GrafiskVindu::Egenskaper> VertikalkurvaturVindu::NyeEgenskaper() const {
    // The type must stay this one or one derived from it: GiTegner and CmEgenskaper cast to it.
    return std::make_unique<VertikalkurvaturVinduEgenskaper>();
}

void VertikalkurvaturVindu::SettStandardEgenskaper() {
    GrafiskVindu::Egenskaper& e = GiEgenskaper();
    e.rutenettPaa = true;
    e.rutenett.SettAlternativ(1, true);
    e.rutenett.SettAlternativ(3, true);
    // A reference into e, so the assignment below changes the window's grid itself; the same goes
    // for t.
    RutenettGenerator& g = e.rutenett.GiStrekGenerator(1);
    g = RutenettGenerator(0, 100, 10);
    RutenettTegner& t = e.rutenett.GiStrekTegner(1);
    t.SettPenn(Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0));
    t.SettAlternativ(0, false);
    // Comes after the values above, so whatever it sets replaces them. The drawer's interval is
    // set last and stands.
    AnvendStandardoppsett(e);
    GiTegner().SettIntervall(0, 100);
}

// Starts at the first VPI's station, at the height of the alignment there, which can differ from
// the VPI's own. If that height cannot be worked out, the VPI's point is used, and with no VPIs
// the centre is (0, 4).
void VertikalkurvaturVindu::StartVisning() {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    Punkt c(0, 4);
    if (k && k->GiAntall() > 0) {
        Vinkelpunkt& v = k->Element(0);
        c = v.GiPunkt();
        try {
            c.y = v.GiHoeyde(v.x);
        } catch (const std::runtime_error&) {
        }
    }
    GiEgenskaper().senter = c;
    // Cleared before the question is put, because Motta may set it while handling the answer.
    ekko_ = false;
    // Ask the other windows where they stand.
    SyncProfilnummer p;
    if (SpoerSync(p)) Motta(p);
}

void VertikalkurvaturVindu::TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) {
    // Painted from the bottom up: the base window's content, then the alignment, then the rubber
    // band.
    GrafiskVindu::Vindu::TegnInnhold(dc, slett, rect);
    const WorldBox utsnitt = GiVerdensutsnitt();
    // A drawer that fails ends its own drawing, not the paint.
    try {
        VertikalkurvaturTegner& t = GiTegner();
        // Set on every paint, so the drawer does not hold on to an alignment the window no longer
        // shows.
        t.SettModell(GiVertikalkurvatur());
        t.GiOppsett().tekstfarge = platform::kSystemColourFlag | platform::COLOR_WINDOWTEXT;
        t.Tegn(dc, utsnitt);
    } catch (const std::runtime_error&) {
    }
    // A try block of its own: a failure in the alignment's drawing does not take the preview with
    // it, and the other way round.
    if (Vertikalkurvatur* forhaand = GiForhaandsvisning()) {
        try {
            forhaandsvisningsTegner_.SettModell(forhaand);
            forhaandsvisningsTegner_.Tegn(dc, utsnitt);
        } catch (const std::runtime_error&) {
        }
    }
}

void VertikalkurvaturVindu::SenterEndret(const Punkt& p) {
    // ekko_ covers one change of centre. Motta sets it before panning, this call then stays silent
    // and clears it. Without it two windows could keep answering each other.
    if (!ekko_ && !ErFrosset()) {
        SyncProfilnummer s(p.x);
        SendSync(s);
    }
    ekko_ = false;
}

void VertikalkurvaturVindu::BeregnRullesenter(Punkt& senter, int felt, int kode, int posisjon) const {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    // Following the alignment needs Ctrl, field 0 and an alignment that can be computed; otherwise
    // the scroll is the ordinary one.
    if (!ctrl || felt != 0 || !k || !k->Beregn()) {
        GrafiskVindu::Vindu::BeregnRullesenter(senter, felt, kode, posisjon);
        return;
    }
    if (kode == GrafiskVindu::SB_LINEUP || kode == GrafiskVindu::SB_LINEDOWN) {
        // Counts from where a running animation will end, so quick repeated clicks move on one VPI
        // at a time instead of starting from a point on the way.
        const int i = vktreff::NaermesteVinkelpunkt(*k, (AnimasjonPaagaar() ? MaalSenter() : senter).x);
        const int j = kode == GrafiskVindu::SB_LINEUP ? i - 1 : i + 1;
        // At either end senter is left as it was. With 5 VPIs and the nearest at 2, the steps lead
        // to 1 and 3; at 4 a step forward does nothing. The test of i matters too, since -1 + 1
        // would otherwise pass as VPI 0.
        if (i < 0 || j < 0 || static_cast<unsigned>(j) >= k->GiAntall()) return;
        Vinkelpunkt& v = k->Element(static_cast<unsigned>(j));
        senter = Punkt(v.x, v.GiHoeyde(v.x));
        return;
    }
    // For other scroll codes the base class picks the station and only the height is replaced.
    // Where the alignment has no height, the base class's centre stands whole.
    GrafiskVindu::Vindu::BeregnRullesenter(senter, felt, kode, posisjon);
    try {
        senter.y = k->GiHoeyde(senter.x);
    } catch (const std::runtime_error&) {
    }
}

void VertikalkurvaturVindu::CmEgenskaper() {
    VertikalkurvaturVinduEgenskaperDlg dlg(dynamic_cast<VertikalkurvaturVinduEgenskaper&>(GiEgenskaper()), this);
    GrafiskVindu::KjoerEgenskaperDlg(*this, dlg);
}

// ------------------------------------------------------------------ synchronisation

bool VertikalkurvaturVindu::Svar(SyncInfo& info) {
    // Stations only: a cross-section point query is left to the views that know
    // the point's offset and height.
    if (typeid(info) != typeid(SyncProfilnummer)) return false;
    // The exact type was tested just above, which makes the unchecked cast valid.
    auto* p = static_cast<SyncProfilnummer*>(&info);
    p->profilnummer = GiSenter().x;
    return true;
}

void VertikalkurvaturVindu::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    Vertikalkurvatur* k = GiVertikalkurvatur();
    // Other kinds of message, and an alignment without VPIs, leave the view where it is.
    if (!p || !k || k->GiAntall() == 0) return;
    double z = GiSenter().y;
    try {
        z = k->GiHoeyde(p->profilnummer);
    } catch (const std::runtime_error&) {
        // A station where the alignment has no height is not followed.
        return;
    }
    // Tested before ekko_ is set: with no pan to use it up, the flag would stay on and silence the
    // next move made by the user.
    if (ViserAlleredeVedAapning(Punkt(p->profilnummer, z))) return;
    ekko_ = true;
    UtfoerPan(GrafiskVindu::PanCommand(*this, Punkt(p->profilnummer, z), GiSenter()));
}

// ------------------------------------------------------------------ notifications

bool VertikalkurvaturVindu::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // The base window's display messages are dealt with first and bring their own answer in svar.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    // The alignment's events are numbered from its own base, which is taken away to compare with
    // the table's plain event codes.
    switch (event - Vertikalkurvatur::kHendelsesbase) {
    case TabellDocBase::kTilfoeyd:
    case TabellDocBase::kSlettet:
    case TabellDocBase::kToemt:
        // Handles remember their VPI by index, and these events shift the numbering: once VPI 1 is
        // deleted, the old VPI 2 answers to 1. The handles are therefore removed, not moved.
        FjernGripebokser();
        viewport()->update();
        return true;
    case TabellDocBase::kEndret:
        // A changed VPI keeps its index, so the handles stay valid and need only new positions.
        PlasserGripebokser();
        viewport()->update();
        return true;
    default: return false;
    }
}
