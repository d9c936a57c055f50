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

// The content's box alone chooses the scale. The main points' labels keep their size
// on paper, so a view grown to hold them at their leaders' ends would show the road
// the smaller the smaller the window, down to a dot under its labels; they are laid
// out in the view instead (GiEtikettflate), inside the curve or left out where they
// would reach beyond it.
WorldBox HorisontalplanVindu::GiAapningsomfang() const { return TilFriFlate(GiInnholdsomfang()); }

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
        const Etikettflate flate(t.GiSenterlinjeTegner(), GiEtikettflate());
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
