#include "plan_view/gui/HorisontalplanVindu.h"

#include "ground/map/Kart.h"
#include "pipes/model/Ledninger.h"
#include "plan_view/gui/PlanDialoger.h"
#include "plan_view/window/Vinkelpunkt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/window/NavigationTools.h"
#include "ui/window/Visningsregning.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using Punkt = tkl::linear_algebra::Point;

namespace {

// The plan's editing tool: Ctrl and a left click adds a vertex of the centre line
// there, as "Tilføy vinkelpunkt" at that point does; what it does not use pans and
// zooms.
class VinkelpunktVerktoey : public GrafiskVindu::Tool {
public:
    explicit VinkelpunktVerktoey(HorisontalplanVindu& vindu) : vindu_(vindu), navigasjon_(vindu) {}
    bool Press(QMouseEvent& e) override {
        if (e.button() == Qt::LeftButton && e.modifiers() == Qt::ControlModifier) {
            vindu_.referansepunkt = e.position().toPoint();
            vindu_.CmTilfoeyVinkelpunkt();
            return true;
        }
        return navigasjon_.Press(e);
    }
    bool Move(QMouseEvent& e) override { return navigasjon_.Move(e); }
    bool Release(QMouseEvent& e) override { return navigasjon_.Release(e); }
    void Deactivate() override { navigasjon_.Deactivate(); }

private:
    HorisontalplanVindu& vindu_;
    GrafiskVindu::ViewTool navigasjon_;
};

WorldBox Union(const WorldBox& a, const WorldBox& b) {
    return WorldBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
}  // namespace

HorisontalplanVindu::HorisontalplanVindu(QWidget* parent)
    : HorisontalkurvaturVindu(parent, kHjelpekontekst, kMeny) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel)));
    ByggPlanHandlinger();
    SettMenyoppsett(Menyoppsett());
    SettVerktoey(std::make_unique<VinkelpunktVerktoey>(*this));
}

platform::MenuDescription HorisontalplanVindu::Menyoppsett() {
    return {
        {CM_TILFOEYVINKELPUNKT, "", {}},
        platform::MenuItem::Separator(),
        {GrafiskVindu::CM_ZOOMINN, "", {}},
        {GrafiskVindu::CM_ZOOMUT, "", {}},
        {GrafiskVindu::CM_ZOOMHELTUT, "", {}},
        {GrafiskVindu::CM_SENTRER, "", {}},
        {GrafiskVindu::CM_GAATILBAKE, "", {}},
        platform::MenuItem::Separator(),
        {CM_KART, "", {}},
        {CM_SENTERLINJE, "", {}},
        {CM_MARKERING, "", {}},
        {CM_TVERRPROFILDATA, "", {}},
        {CM_KONSTRUKSJON, "", {}},
        {CM_LEDNINGER, "", {}},
        {CM_PAASKRIFT, "", {}},
        {GrafiskVindu::CM_RUTENETT, "", {}},
        platform::MenuItem::Separator(),
        {GrafiskVindu::CM_EGENSKAPER, "", {}},
    };
}

void HorisontalplanVindu::ByggPlanHandlinger() {
    using platform::ActionEntry;
    using K = QKeySequence;
    auto veksler = [this](int id, const char* tekst, QKeyCombination tast, int bit) {
        LeggTilHandling(ActionEntry(id, tekst, {K(tast)}, "", [this, bit] { Veksle(bit); },
                                    [this, bit](platform::CommandEnabler& e) {
                                        e.Enable(true);
                                        e.SetCheck(Bit(bit));
                                    }));
    };
    LeggTilHandling(ActionEntry(CM_TILFOEYVINKELPUNKT, "Tilføy &vinkelpunkt", {}, "",
                                [this] { CmTilfoeyVinkelpunkt(); },
                                [](platform::CommandEnabler& e) { e.Enable(true); }));
    veksler(CM_KART, "&Kart", Qt::CTRL | Qt::Key_K, HorisontalplanTegner::kKart);
    veksler(CM_SENTERLINJE, "Senter&linje", Qt::CTRL | Qt::Key_L, HorisontalplanTegner::kSenterlinje);
    LeggTilHandling(ActionEntry(CM_MARKERING, "M&arkering", {K(Qt::CTRL | Qt::Key_A)}, "", [this] { CmMarkering(); },
                                [this](platform::CommandEnabler& e) {
                                    const bool senterlinje = Bit(HorisontalplanTegner::kSenterlinje);
                                    e.Enable(senterlinje);
                                    e.SetCheck(senterlinje && ((GiTegner().alternativer >>
                                                                HorisontalkurvaturTegner::kMarkering) & 1u));
                                }));
    veksler(CM_TVERRPROFILDATA, "&Tverrprofildata", Qt::CTRL | Qt::Key_T, HorisontalplanTegner::kTverrprofiler);
    veksler(CM_KONSTRUKSJON, "K&onstruksjon", Qt::CTRL | Qt::Key_O, HorisontalplanTegner::kKonstruksjon);
    LeggTilHandling(ActionEntry(CM_LEDNINGER, "Le&dninger", {K(Qt::CTRL | Qt::Key_D)}, "",
                                [this] { Veksle(HorisontalplanTegner::kLedninger); },
                                [this](platform::CommandEnabler& e) {
                                    const bool punkter = HarLedningspunkter();
                                    e.Enable(punkter);
                                    e.SetCheck(punkter && Bit(HorisontalplanTegner::kLedninger));
                                }));
    // No key of its own: Ctrl+S saves the project from every window.
    LeggTilHandling(ActionEntry(CM_PAASKRIFT, "På&skrift", {}, "", [this] { CmPaaskrift(); },
                                [this](platform::CommandEnabler& e) {
                                    const bool paa = Bit(HorisontalplanTegner::kSenterlinje) ||
                                                     Bit(HorisontalplanTegner::kLedninger);
                                    e.Enable(paa);
                                    e.SetCheck(paa && GiPlanTegner().HarPaaskrift(GiParsell()));
                                }));
    LeggTilHandling(ActionEntry(CM_KARTVALG, "", {K(Qt::CTRL | Qt::Key_1)}, "", [this] { CmKartvalg(); }));
}

bool HorisontalplanVindu::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::ControlModifier) {
            struct Tast {
                int key;
                int id;
            };
            static constexpr Tast kTaster[] = {{Qt::Key_K, CM_KART},          {Qt::Key_L, CM_SENTERLINJE},
                                               {Qt::Key_T, CM_TVERRPROFILDATA}, {Qt::Key_O, CM_KONSTRUKSJON},
                                               {Qt::Key_D, CM_LEDNINGER},       {Qt::Key_1, CM_KARTVALG},
                                               {Qt::Key_A, CM_MARKERING}};
            for (const Tast& t : kTaster) {
                if (k->key() != t.key) continue;
                e->accept();
                platform::CommandEnabler ce(t.id);
                ProcessEnabler(ce);
                if (ce.Enabled()) ProcessCommand(t.id);
                return true;
            }
        }
    }
    return HorisontalkurvaturVindu::event(e);
}

HorisontalplanVinduEgenskaper& HorisontalplanVindu::GiPlanEgenskaper() {
    return dynamic_cast<HorisontalplanVinduEgenskaper&>(GiEgenskaper());
}

bool HorisontalplanVindu::ErAapen() const {
    const Parsell* p = GiParsell();
    return p && p->IsOpen();
}

bool HorisontalplanVindu::HarLedningspunkter() const {
    if (!ErAapen()) return false;
    const Ledninger* l = GiParsell()->GiLedninger();
    return l && l->HarPunkter();
}

Horisontalkurvatur* HorisontalplanVindu::GiHorisontalkurvatur() const {
    return ErAapen() ? GiParsell()->GiHorisontalkurvatur() : nullptr;
}

HorisontalkurvaturTegner& HorisontalplanVindu::GiTegner() { return GiPlanTegner().GiSenterlinjeTegner(); }

void HorisontalplanVindu::Veksle(int bit) {
    GiPlanTegner().VekslAlternativ(bit);
    viewport()->update();
}

void HorisontalplanVindu::CmKartvalg() {
    GiPlanTegner().GiKartTegner().VekslAlternativ(2);
    viewport()->update();
}

void HorisontalplanVindu::CmPaaskrift() {
    GiPlanTegner().VekslePaaskrift(GiParsell());
    viewport()->update();
}

void HorisontalplanVindu::CmTilfoeyVinkelpunkt() {
    Horisontalkurvatur* h = GiHorisontalkurvatur();
    if (!h) return;
    const Punkt P = KlientTilVerden(referansepunkt);
    try {
        TilfoeyVinkelpunkt(*h, P);
    } catch (const std::runtime_error&) {
        platform::MessageBox(tkl::LoadStringA(kFeilVinkelpunkt), tkl::LoadStringA(kFeiloverskrift),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
    GiPlanTegner().SettAlternativ(HorisontalplanTegner::kSenterlinje, true);
    viewport()->update();
}

std::optional<WorldBox> HorisontalplanVindu::Senterlinjeomfang() const {
    return HorisontalplanTegner::Senterlinjeomfang(GiHorisontalkurvatur());
}

WorldBox HorisontalplanVindu::GiInnholdsomfang() const {
    if (!ErAapen()) return WorldBox{};
    std::optional<WorldBox> boks = Senterlinjeomfang();
    const Kart* kart = GiParsell()->GiKart();
    if (kart && kart->GiAntall() > 0) {
        const Kart::Omraade o = kart->GiUtstrekning();
        const WorldBox k{o.minX, o.minY, o.maxX, o.maxY};
        boks = boks ? Union(*boks, k) : k;
    }
    return boks.value_or(WorldBox{});
}

// The fit takes its scale from the axis the box's proportions choose, and shows the
// whole box along that axis only. In a window of other proportions (a short plan
// beside a tall box) the other axis would be cut, and with it the labels at that
// edge: the scale must be the smaller of the two that fit each axis alone. The box
// keeps its middle and gives up room on the axis that does not limit, so that its
// proportions choose the axis that does.
WorldBox HorisontalplanVindu::TilFriFlate(const WorldBox& boks) const {
    if (!(boks.Width() > 0.0) || !(boks.Height() > 0.0)) return boks;
    const GrafiskVindu::Tilpassingsmargin& margin = GrafiskVindu::kTilpassingsmargin;
    const double mx = 0.5 * (boks.x0 + boks.x1), my = 0.5 * (boks.y0 + boks.y1);
    const double bredde = BeregnTilpassing(WorldBox{boks.x0, my, boks.x1, my}, nullptr).x.verdi;
    const double hoeyde = BeregnTilpassing(WorldBox{mx, boks.y0, mx, boks.y1}, nullptr).x.verdi;
    const double c = GiMaalestokk().x.verdi / GiMaalestokk().y.verdi;
    if (bredde < hoeyde) {
        // The width limits: a height a little below its proportion lets it choose.
        const double h = 0.999 * c * boks.Width() * margin.x / margin.y;
        if (boks.Height() > h) return WorldBox{boks.x0, my - 0.5 * h, boks.x1, my + 0.5 * h};
    } else if (hoeyde < bredde) {
        const double b = boks.Height() * margin.y / (c * margin.x);
        if (boks.Width() > b) return WorldBox{mx - 0.5 * b, boks.y0, mx + 0.5 * b, boks.y1};
    }
    return boks;
}

WorldBox HorisontalplanVindu::GiAapningsomfang() const {
    const WorldBox boks = GiInnholdsomfang();
    const auto& plan = dynamic_cast<const HorisontalplanVinduEgenskaper&>(GiEgenskaper()).tegner;
    if (!((plan.alternativer >> HorisontalplanTegner::kSenterlinje) & 1u) || !(boks.Width() > 0.0 || boks.Height() > 0.0))
        return boks;
    HorisontalkurvaturTegner linje = plan.GiSenterlinjeTegner();
    linje.horisontalkurvatur = GiHorisontalkurvatur();
    // The fit shows the box with a margin on every side (GrafiskVindu::BeregnTilpassing).
    // The main points' labels may stand in that margin; where they reach beyond it,
    // the view grows to hold them, so that no label is cut at an edge
    // (MedHeleEtiketter). A window too small to hold them whole at any scale (their
    // leaders and texts alone are longer than it is high or wide) shows its content
    // as the rounds below settle it: the labels' reach in metres depends on the
    // scale the view is fitted at, which their room makes smaller; the view grows by
    // at most one and a half times the content's size on each side (the content
    // keeps a quarter of the view), and the labels are cut there.
    const GrafiskVindu::Tilpassingsmargin& margin = GrafiskVindu::kTilpassingsmargin;
    const double mx = 0.5 * margin.x, my = 0.5 * margin.y;
    const double cx = 0.5 * (boks.x0 + boks.x1), cy = 0.5 * (boks.y0 + boks.y1);
    // The content with the fit's own margin: what the view shows without labels.
    const WorldBox medMargin{cx - mx * boks.Width(), cy - my * boks.Height(), cx + mx * boks.Width(),
                             cy + my * boks.Height()};
    if (const std::optional<WorldBox> hel = MedHeleEtiketter(boks, medMargin)) return *hel;
    const double grense = 1.5 * std::max(boks.Width(), boks.Height());
    WorldBox med = boks;
    for (int runde = 0; runde < 16; ++runde) {
        GrafiskVindu::Punkt senter{0.0, 0.0};
        const double sx = BeregnTilpassing(TilFriFlate(med), &senter).x.verdi;
        // The labels' reach and a gap of two millimetres before the edge.
        const double luft = 2.0 / 1000.0 / sx;
        WorldBox b = linje.MedKurvepunktetiketter(boks, sx);
        b = WorldBox{b.x0 - luft, b.y0 - luft, b.x1 + luft, b.y1 + luft};
        // What the view must show: the labels and the content with its margin,
        // within the limit.
        const WorldBox vis{std::max(std::min(b.x0, medMargin.x0), boks.x0 - grense),
                           std::max(std::min(b.y0, medMargin.y0), boks.y0 - grense),
                           std::min(std::max(b.x1, medMargin.x1), boks.x1 + grense),
                           std::min(std::max(b.y1, medMargin.y1), boks.y1 + grense)};
        // The box whose fit shows that.
        const double vx = 0.5 * (vis.x0 + vis.x1), vy = 0.5 * (vis.y0 + vis.y1);
        const double bx = 0.5 * vis.Width() / margin.x, by = 0.5 * vis.Height() / margin.y;
        const WorldBox ny{vx - bx, vy - by, vx + bx, vy + by};
        const double endring = std::max({std::fabs(ny.x0 - med.x0), std::fabs(ny.x1 - med.x1),
                                         std::fabs(ny.y0 - med.y0), std::fabs(ny.y1 - med.y1)});
        med = ny;
        if (endring <= 1e-4 * std::max(med.Width(), med.Height())) break;
    }
    return TilFriFlate(med);
}

// The labels keep their size on paper whatever the scale, so what the view must
// show, the content with its margin and the labels with a gap before the edge, is a
// box whose size on paper grows with the scale from the labels' own size (at a scale
// near none). The largest scale at which that box fits the free part of the view on
// both axes is found by halving; the box returned is the free part's own shape at that
// scale round the middle of what it must show, so that the fit gives that scale on
// both axes whatever the window's proportions. Without the gap where the gap leaves
// no room.
std::optional<WorldBox> HorisontalplanVindu::MedHeleEtiketter(const WorldBox& boks, const WorldBox& medMargin) const {
    const QRect fri = FriFlate();
    const double faktor = Faktor();
    const double c = GiMaalestokk().x.verdi / GiMaalestokk().y.verdi;
    if (!(faktor > 0.0) || !(c > 0.0) || !std::isfinite(c)) return std::nullopt;
    // The free part in metres of paper.
    const double W = fri.width() * std::fabs(LogiskPerPikselX()) / faktor;
    const double H = fri.height() * std::fabs(LogiskPerPikselY()) / faktor;
    if (!(W > 0.0) || !(H > 0.0)) return std::nullopt;
    const auto& plan = dynamic_cast<const HorisontalplanVinduEgenskaper&>(GiEgenskaper()).tegner;
    HorisontalkurvaturTegner linje = plan.GiSenterlinjeTegner();
    linje.horisontalkurvatur = GiHorisontalkurvatur();
    // What the view must show at the x scale sx, and whether it fits there.
    const auto vis = [&](double sx, double luftMm) {
        const double sy = sx / c;
        const WorldBox b = linje.MedKurvepunktetiketter(boks, sx);
        const double lx = luftMm / 1000.0 / sx, ly = luftMm / 1000.0 / sy;
        return WorldBox{std::min(b.x0 - lx, medMargin.x0), std::min(b.y0 - ly, medMargin.y0),
                        std::max(b.x1 + lx, medMargin.x1), std::max(b.y1 + ly, medMargin.y1)};
    };
    const auto passer = [&](double sx, double luftMm) {
        const WorldBox v = vis(sx, luftMm);
        return v.Width() * sx <= W && v.Height() * sx / c <= H;
    };
    // The scale that shows the content with its margin alone, the largest there is.
    double stoerst = GrafiskVindu::kMaksMaalestokk;
    if (medMargin.Width() > 0.0) stoerst = std::min(stoerst, W / medMargin.Width());
    if (medMargin.Height() > 0.0) stoerst = std::min(stoerst, c * H / medMargin.Height());
    const double minst = std::max(GrafiskVindu::kMinMaalestokk, 1e-9 * stoerst);
    if (!(stoerst > minst)) return std::nullopt;
    for (const double luftMm : {2.0, 0.0}) {
        if (!passer(minst, luftMm)) continue;
        double lav = minst, hoey = stoerst;
        if (passer(hoey, luftMm)) lav = hoey;
        // Halved in proportion: the scales span many powers of ten.
        for (int runde = 0; runde < 200 && hoey > lav * (1.0 + 1e-9); ++runde) {
            const double midt = std::sqrt(lav * hoey);
            (passer(midt, luftMm) ? lav : hoey) = midt;
        }
        const WorldBox v = vis(lav, luftMm);
        const GrafiskVindu::Tilpassingsmargin& margin = GrafiskVindu::kTilpassingsmargin;
        const double vx = 0.5 * (v.x0 + v.x1), vy = 0.5 * (v.y0 + v.y1);
        const double bx = 0.5 * W / lav / margin.x, by = 0.5 * H * c / lav / margin.y;
        return WorldBox{vx - bx, vy - by, vx + bx, vy + by};
    }
    return std::nullopt;
}

void HorisontalplanVindu::ZoomHeltUt() {
    if (!GiHorisontalkurvatur()) return;
    if (const std::optional<WorldBox> b = Senterlinjeomfang()) {
        const WorldBox synlig = GiVerdensutsnitt();
        const bool innenfor = b->x0 >= synlig.x0 && b->x1 <= synlig.x1 && b->y0 >= synlig.y0 && b->y1 <= synlig.y1;
        if (!innenfor) {
            ZoomTil(*b);
            return;
        }
    }
    ZoomTil(GiInnholdsomfang());
}

std::unique_ptr<GrafiskVindu::Egenskaper> HorisontalplanVindu::NyeEgenskaper() const {
    return std::make_unique<HorisontalplanVinduEgenskaper>();
}

void HorisontalplanVindu::SettStandardEgenskaper() {
    HorisontalplanVinduEgenskaper& e = GiPlanEgenskaper();
    e.SettInnebygd();
    AnvendStandardoppsett(e);
}

void HorisontalplanVindu::StartVisning() {
    Horisontalkurvatur* h = GiHorisontalkurvatur();
    if (h && h->GiAntall() > 0) SentrerPaaStart();
    else CmZoomHeltUt();
}

void HorisontalplanVindu::TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) {
    GrafiskVindu::Vindu::TegnInnhold(dc, slett, rect);
    if (!ErAapen()) return;
    // The damaged rectangle and one pixel round it, in world coordinates.
    const QRect r = rect.adjusted(-1, -1, 1, 1);
    const Punkt a = KlientTilVerden(r.topLeft());
    const Punkt b = KlientTilVerden(r.bottomRight() + QPoint(1, 1));
    const WorldBox utsnitt{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    HorisontalplanTegner& t = GiPlanTegner();
    Parsell* p = GiParsell();
    t.SettParsell(p);
    // The project's calculation lets the event loop turn (and paint) while it runs, so
    // it never runs inside a paint: until it is done the construction is left out and
    // the calculation runs from the event loop, once per change of the project.
    const bool konstruksjon = Bit(HorisontalplanTegner::kKonstruksjon);
    const bool beregnet = p->IsCalculated() && p->KonstruksjonBeregnet();
    if (konstruksjon && !beregnet) {
        t.SettAlternativ(HorisontalplanTegner::kKonstruksjon, false);
        if (!beregningBedt_) {
            beregningBedt_ = true;
            QPointer<HorisontalplanVindu> vindu(this);
            QTimer::singleShot(0, this, [vindu] {
                if (!vindu || !vindu->ErAapen()) return;
                try {
                    vindu->GiParsell()->ErBeregnet();
                } catch (const std::exception&) {
                }
                if (vindu) vindu->viewport()->update();
            });
        }
    }
    try {
        const WorldBox helt = GiVerdensutsnitt();
        t.Tegn(dc, utsnitt, &helt);
        t.MerkSmaaDeler(dc);
        // A whole plan drawn: the next error is news again.
        if (rect.contains(viewport()->rect())) tegnefeil_.clear();
    } catch (const std::exception& e) {
        MeldTegnefeil(PlanTegnefeil(e));
    }
    t.SettAlternativ(HorisontalplanTegner::kKonstruksjon, konstruksjon);
}

void HorisontalplanVindu::MeldTegnefeil(const std::string& tekst) {
    if (tekst == tegnefeil_) return;
    tegnefeil_ = tekst;
    // Not from inside the paint: the message box would paint the window again.
    QPointer<HorisontalplanVindu> vindu(this);
    QTimer::singleShot(0, this, [vindu, tekst] {
        if (!vindu) return;
        platform::MessageBox(tekst, tkl::LoadStringA(kTittel), platform::MB_OK | platform::MB_ICONEXCLAMATION, vindu);
    });
}

void HorisontalplanVindu::CmEgenskaper() {
    HorisontalplanVinduEgenskaperDlg dlg(GiPlanEgenskaper(), this);
    GrafiskVindu::KjoerEgenskaperDlg(*this, dlg);
    viewport()->update();
}

bool HorisontalplanVindu::Notify(int event, platform::NotifyItem item) {
    // A changed project may compute again (not what the calculation itself tells).
    if (ErAapen() && !GiParsell()->IsCalculating()) beregningBedt_ = false;
    switch (event) {
    case Parsell::kVinkelpunktTilfoeyd:
    case Parsell::kVinkelpunktSlettet:
    case Parsell::kVinkelpunkterEndret:
    case Parsell::kVertikalkurvaturErstattet: return OppdaterVisning();
    case Parsell::kDataEndret:
        // The project sends this after every batch of changes: the map or the
        // centre line may reach elsewhere now.
        TilpassSomVedAapning();
        return OppdaterVisning();
    default: return HorisontalkurvaturVindu::Notify(event, item);
    }
}

// ------------------------------------------------------------------ view

HorisontalplanView::HorisontalplanView(Parsell& parsell, QWidget* parent)
    : HorisontalplanVindu(parent), parsell_(&parsell) {
    setObjectName(kNavn);
    parsell.AttachView(*this);
}

HorisontalplanView::~HorisontalplanView() = default;

Parsell* HorisontalplanView::GiParsell() const { return GetDocument() ? parsell_ : nullptr; }
