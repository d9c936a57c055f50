/*
 * Shows a project's longitudinal profile in a window where the alignment can be edited, and binds
 * a view of that kind to one project. Menu commands flip option bits in the profile drawer held by
 * the window's properties, and painting, menu ticks and mouse presses read the same bits. The
 * project is fetched through GiParsell when it is needed and handed to the drawer before drawing;
 * without an open project only the base window's content is drawn. Changes in the project arrive
 * through Notify, stations from other windows through Motta.
 */
#include "project/profile/gui/LengdeprofilVindu.h"

#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "project/profile/gui/LengdeprofilTegnerDlg.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/window/NavigationTools.h"
#include "ui/presets/Oppsett.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

using Punkt = tkl::linear_algebra::Point;

namespace {

// The editing tool: a left press edits the alignment while it is shown (Ctrl adds
// a VPI, near a tangent shows its handles); what it does not use pans or zooms.
class LengdeprofilVerktoey : public GrafiskVindu::Tool {
public:
    explicit LengdeprofilVerktoey(LengdeprofilVindu& vindu) : vindu_(vindu), navigasjon_(vindu) {}
    bool Press(QMouseEvent& e) override {
        // The alignment gets a left press first; navigation sees it only when BeginDragProfil
        // declines, as it does while the alignment is hidden.
        if (e.button() == Qt::LeftButton && vindu_.BeginDragProfil(TDragWindow::Keys(e), e.position().toPoint()))
            return true;
        return navigasjon_.Press(e);
    }
    bool Move(QMouseEvent& e) override { return navigasjon_.Move(e); }
    bool Release(QMouseEvent& e) override { return navigasjon_.Release(e); }
    void Deactivate() override { navigasjon_.Deactivate(); }

private:
    LengdeprofilVindu& vindu_;
    GrafiskVindu::ViewTool navigasjon_;
};

// True as soon as one element has a point; a missing list, or one whose elements are all empty,
// gives false, which greys the pipes command.
bool harLedningspunkter(const Parsell& p) {
    const Ledninger* l = p.GiLedninger();
    if (!l) return false;
    for (unsigned i = 0; i < l->GiAntall(); ++i)
        if (l->Element(i).GiAntall() > 0) return true;
    return false;
}

}  // namespace

LengdeprofilVindu::LengdeprofilVindu(QWidget* parent)
    : VertikalkurvaturVindu(parent, kHjelpekontekst, kMeny) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel)));
    ByggProfilHandlinger();
    SettMenyoppsett(Menyoppsett());
    SettVerktoey(std::make_unique<LengdeprofilVerktoey>(*this));
}

// The entries name their commands by number and leave the text empty. Wording and keys of the five
// commands that show or hide parts and labels are given in ByggProfilHandlinger; only the submenu,
// with number 0, has its text here.
platform::MenuDescription LengdeprofilVindu::Menyoppsett() {
    return {
        {CM_TILFOEY, "", {}},
        {0,
         "Re&digering",
         {{CM_SLETT, "", {}},
          {CM_ENDRE, "", {}},
          {CM_RADIUS, "", {}},
          {CM_STIGNING, "", {}},
          {CM_KURVEPUNKT, "", {}},
          {CM_HOEYDEFORSKYVNING, "", {}}}},
        platform::MenuItem::Separator(),
        {GrafiskVindu::CM_ZOOMINN, "", {}},
        {GrafiskVindu::CM_ZOOMUT, "", {}},
        {GrafiskVindu::CM_ZOOMHELTUT, "", {}},
        {GrafiskVindu::CM_SENTRER, "", {}},
        {GrafiskVindu::CM_GAATILBAKE, "", {}},
        platform::MenuItem::Separator(),
        {CM_VERTIKALKURVATUR, "", {}},
        {CM_PAASKRIFT, "", {}},
        {CM_GRUNNFORHOLD, "", {}},
        {CM_LEDNINGER, "", {}},
        {CM_STIKKRENNER, "", {}},
        {GrafiskVindu::CM_RUTENETT, "", {}},
        platform::MenuItem::Separator(),
        {GrafiskVindu::CM_EGENSKAPER, "", {}},
    };
}

void LengdeprofilVindu::ByggProfilHandlinger() {
    using platform::ActionEntry;
    using K = QKeySequence;
    // Reads the drawer anew at each call, so the ticks follow the current properties: alternativer
    // 0x1d (binary 11101) gives false for bit 1, the pipes.
    auto bit = [this](int b) { return ((GiProfilTegner().alternativer >> b) & 1u) != 0; };
    LeggTilHandling(ActionEntry(CM_VERTIKALKURVATUR, "Ver&tikalkurvatur", {K(Qt::CTRL | Qt::Key_T)}, "",
                                [this] { CmVertikalkurvatur(); },
                                [bit](platform::CommandEnabler& e) {
                                    e.Enable(true);
                                    e.SetCheck(bit(LengdeprofilTegner::kVertikalkurvatur));
                                }));
    LeggTilHandling(ActionEntry(CM_LEDNINGER, "&Ledninger", {K(Qt::CTRL | Qt::Key_L)}, "", [this] { CmLedninger(); },
                                [this, bit](platform::CommandEnabler& e) {
                                    // ErAapen must come first, since it rules out the null project
                                    // before the dereference. The tick goes out with the command,
                                    // but the stored bit stays and shows again once there are pipe
                                    // points.
                                    const bool paa = ErAapen() && harLedningspunkter(*GiParsell());
                                    e.Enable(paa);
                                    e.SetCheck(paa && bit(LengdeprofilTegner::kLedninger));
                                }));
    LeggTilHandling(ActionEntry(CM_STIKKRENNER, "Sti&kkrenner", {K(Qt::CTRL | Qt::Key_K)}, "",
                                [this] { CmStikkrenner(); },
                                [this, bit](platform::CommandEnabler& e) {
                                    const bool paa = ErAapen() && GiParsell()->GiStikkrenner() &&
                                                     GiParsell()->GiStikkrenner()->GiAntall() > 0;
                                    e.Enable(paa);
                                    e.SetCheck(paa && bit(LengdeprofilTegner::kStikkrenner));
                                }));
    LeggTilHandling(ActionEntry(CM_GRUNNFORHOLD, "&Grunnforhold", {K(Qt::CTRL | Qt::Key_G)}, "",
                                [this] { CmGrunnforhold(); },
                                [bit](platform::CommandEnabler& e) {
                                    e.Enable(true);
                                    e.SetCheck(bit(LengdeprofilTegner::kGrunnforhold));
                                }));
    // Labels belong to the alignment: off while it is hidden.
    // No key of its own: Ctrl+S saves the project from every window.
    LeggTilHandling(ActionEntry(CM_PAASKRIFT, "På&skrift", {}, "", [this] { CmPaaskrift(); },
                                [this, bit](platform::CommandEnabler& e) {
                                    const bool vk = bit(LengdeprofilTegner::kVertikalkurvatur);
                                    e.Enable(vk);
                                    // This bit belongs to the alignment drawer inside the profile
                                    // drawer, not to the profile's own options.
                                    e.SetCheck(vk && ((GiTegner().alternativer >> VertikalkurvaturTegner::kPaaskrift) & 1u));
                                }));
    // This window's keys have no Ctrl+A; the marks stay a command of the base.
    LeggTilHandling(ActionEntry(CM_MARKERING, "M&arkering", {}, "", [this] { CmMarkering(); }));
    // The centre dialog is Ctrl+0 (the digit) here.
    LeggTilHandling(ActionEntry(GrafiskVindu::CM_SENTERDLG, "", {K(Qt::CTRL | Qt::Key_0)}, "",
                                [this] { CmSenterDlg(); }));
}

// The reference cast throws std::bad_cast for properties of another class; NyeEgenskaper creates
// the class it expects.
LengdeprofilVinduEgenskaper& LengdeprofilVindu::GiLengdeprofilEgenskaper() {
    return dynamic_cast<LengdeprofilVinduEgenskaper&>(GiEgenskaper());
}

bool LengdeprofilVindu::ErAapen() const {
    const Parsell* p = GiParsell();
    return p && p->IsOpen();
}

// Null also when the project is closed, so callers test the result before use.
Vertikalkurvatur* LengdeprofilVindu::GiVertikalkurvatur() const {
    return ErAapen() ? GiParsell()->GiVertikalkurvatur() : nullptr;
}

VertikalkurvaturTegner& LengdeprofilVindu::GiTegner() { return GiProfilTegner().GiVertikalkurvaturTegner(); }

void LengdeprofilVindu::Veksle(int bit) {
    GiProfilTegner().VekslAlternativ(bit);
    viewport()->update();
}

void LengdeprofilVindu::CmVertikalkurvatur() {
    // The test below sees the state after the flip: from 0x1f the bits become 0x1e, bit 0 is
    // clear, and the handles go.
    Veksle(LengdeprofilTegner::kVertikalkurvatur);
    // Handles of a hidden alignment would edit what is not shown.
    if (!((GiProfilTegner().alternativer >> LengdeprofilTegner::kVertikalkurvatur) & 1u)) FjernGripebokser();
}
void LengdeprofilVindu::CmLedninger() { Veksle(LengdeprofilTegner::kLedninger); }
void LengdeprofilVindu::CmStikkrenner() { Veksle(LengdeprofilTegner::kStikkrenner); }
void LengdeprofilVindu::CmGrunnforhold() { Veksle(LengdeprofilTegner::kGrunnforhold); }

bool LengdeprofilVindu::BeginDragProfil(unsigned keys, QPoint klient) {
    if (!((GiProfilTegner().alternativer >> LengdeprofilTegner::kVertikalkurvatur) & 1u)) return false;
    return BeginDrag(keys, klient);
}

WorldBox LengdeprofilVindu::GiInnholdsomfang() const {
    if (!ErAapen()) return GrafiskVindu::Vindu::GiInnholdsomfang();
    ProfilOmraade o;
    try {
        // These parts are asked for whatever the option bits say, so hiding one does not change
        // the box.
        o = GiParsell()->GiLengdeprofilUtstrekning(Parsell::kVertikalkurvaturOgStikkrenner | Parsell::kTerreng |
                                                   Parsell::kLedninger);
    } catch (const std::exception&) {
        // An extent that cannot be computed gives the box of a new project.
    }
    return LengdeprofilTegner::Innholdsomfang(o);
}

std::unique_ptr<GrafiskVindu::Egenskaper> LengdeprofilVindu::NyeEgenskaper() const {
    return std::make_unique<LengdeprofilVinduEgenskaper>();
}

void LengdeprofilVindu::SettStandardEgenskaper() {
    auto& e = GiLengdeprofilEgenskaper();
    e.linjalerPaa = true;
    // Heights get five times the scale of stations (0.005 against 0.001), so a gradient of 2 % is
    // drawn as steep as 10 %.
    e.maalestokk = XYMaalestokk(0.001, 0.005);
    e.rutenettPaa = true;
    e.rutenett.SettAlternativ(0, true);
    e.rutenett.SettAlternativ(1, false);
    e.rutenett.SettAlternativ(2, false);
    e.rutenett.SettAlternativ(3, true);
    e.rutenett.GiStrekGenerator(0) = RutenettGenerator(1, 10, 10);
    RutenettTegner& t0 = e.rutenett.GiStrekTegner(0);
    t0.SettPenn(Penn(platform::PS_DOT, platform::RGB(192, 192, 192), 0));
    t0.SettAlternativ(0, true);
    t0.SettSkrift(Skrift("Arial", 25, platform::RGB(0, 0, 0), 400, false, false, false));
    e.rutenett.GiStrekGenerator(1) = RutenettGenerator(0, 500, 50);
    RutenettTegner& t1 = e.rutenett.GiStrekTegner(1);
    t1.SettPenn(Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0));
    t1.SettAlternativ(0, false);
    VertikalkurvaturTegner& vk = e.tegner.GiVertikalkurvaturTegner();
    vk.SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, true);
    vk.GiOppsett().penn[0] = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 5);
    vk.GiOppsett().penn[4] = Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0);
    // Comes last, so whatever it sets replaces the values above.
    AnvendStandardoppsett(e);
}

// The base's start view is used only when the alignment has at least one point. With none, or
// without an open project, where GiVertikalkurvatur gives null, the window zooms all the way out.
void LengdeprofilVindu::StartVisning() {
    Vertikalkurvatur* k = GiVertikalkurvatur();
    if (k && k->GiAntall() > 0) {
        VertikalkurvaturVindu::StartVisning();
        return;
    }
    ZoomHeltUt();
}

void LengdeprofilVindu::TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) {
    // The base content goes first, so the profile is drawn on top of it.
    GrafiskVindu::Vindu::TegnInnhold(dc, slett, rect);
    if (!ErAapen()) return;
    // The damaged rectangle and one pixel round it, in world coordinates.
    const QRect r = rect.adjusted(-1, -1, 1, 1);
    // QRect's bottomRight is the last pixel inside, hence the extra step of one. A damaged
    // rectangle from x 10 with width 20 covers pixels 10 to 29; widened it runs from 9 to 30, and
    // the far edge converted is 31.
    const Punkt a = KlientTilVerden(r.topLeft());
    const Punkt b = KlientTilVerden(r.bottomRight() + QPoint(1, 1));
    // Pixel y runs downwards and elevation upwards, so the top corner normally has the larger y;
    // min and max give the box the order the drawer expects.
    const WorldBox utsnitt{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    LengdeprofilTegner& t = GiProfilTegner();
    // Set at each paint, since the drawer may have been replaced along with the properties since
    // the last one.
    t.SettModell(GiParsell());
    t.GiVertikalkurvaturTegner().GiOppsett().tekstfarge = platform::kSystemColourFlag | platform::COLOR_WINDOWTEXT;
    // The labels are placed over the whole window: a part drawn again writes those
    // that reach into it.
    const WorldBox helt = GiVerdensutsnitt();
    // A part that fails ends itself (the drawer catches it); anything else ends the
    // content, not the paint.
    try {
        t.Tegn(dc, utsnitt, &helt);
    } catch (const std::exception&) {
    }
    // The preview lies over the project's own alignment and has its own drawer and its own catch,
    // so a failure here leaves the profile already drawn.
    if (Vertikalkurvatur* forhaand = GiForhaandsvisning()) {
        try {
            GiForhaandsvisningsTegner().SettModell(forhaand);
            GiForhaandsvisningsTegner().Tegn(dc, helt);
        } catch (const std::exception&) {
        }
    }
}

void LengdeprofilVindu::CmEgenskaper() {
    // LesFraDialog in the dialog keeps the drawer's project pointer, so the one set here remains
    // after the settings are copied back.
    GiProfilTegner().SettModell(GiParsell());
    LengdeprofilVinduEgenskaperDlg dlg(GiLengdeprofilEgenskaper(), this);
    GrafiskVindu::KjoerEgenskaperDlg(*this, dlg);
    viewport()->update();
}

// Centres the window on a station sent from elsewhere; other kinds of message are ignored. The
// base does it when the station lies within the typical section's extent and the alignment can be
// computed. Otherwise the height comes from the terrain line, or stays at the present centre's if
// there is none.
void LengdeprofilVindu::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!p || !ErAapen()) return;
    Parsell& parsell = *GiParsell();
    const double s = p->profilnummer;
    const Normalprofil* n = parsell.GiNormalprofil();
    Vertikalkurvatur* k = parsell.GiVertikalkurvatur();
    if (n && n->InnenforUtstrekning(s) && k && k->Beregn()) {
        VertikalkurvaturVindu::Motta(info);
        return;
    }
    Punkt c(s, GiSenter().y);
    try {
        Profilinndeling* inndeling = parsell.GiProfilinndeling();
        const Skillelinje* terreng = inndeling ? inndeling->GiTerrenglinje() : nullptr;
        // A station beyond the terrain takes the height of the nearest end: with terrain from 0 to
        // 800, station 950 gets the height at 800. If the lookup throws, c.y is still the present
        // centre's height.
        if (terreng && !terreng->GiPunkter().empty())
            c.y = terreng->GiHoeyde(std::clamp(s, terreng->GiMinX(), terreng->GiMaxX()));
    } catch (const std::exception&) {
    }
    if (ViserAlleredeVedAapning(c)) return;
    SettEkko(true);
    SettSenter(c, true, true);
}

bool LengdeprofilVindu::Notify(int event, platform::NotifyItem item) {
    switch (event) {
    case Parsell::kVinkelpunktTilfoeyd:
    case Parsell::kVinkelpunktSlettet:
    case Parsell::kVertikalkurvaturErstattet:
        // Handles may belong to points that these events have renumbered, removed or replaced, so
        // they are dropped before the repaint.
        FjernGripebokser();
        viewport()->update();
        return true;
    case Parsell::kVinkelpunkterEndret:
        VisningEndret();
        viewport()->update();
        return true;
    case Parsell::kDataEndret:
        // The project sends this after every batch of changes: the road, the
        // terrain or the pipes may reach elsewhere now.
        TilpassSomVedAapning();
        viewport()->update();
        return true;
    default: return VertikalkurvaturVindu::Notify(event, item);
    }
}

// ------------------------------------------------------------------ view

LengdeprofilView::LengdeprofilView(Parsell& parsell, QWidget* parent) : LengdeprofilVindu(parent), parsell_(&parsell) {
    setObjectName(kNavn);
    parsell.AttachView(*this);
}

// The view leaves its project itself (platform::View); a project that went first
// has let go of it already.
LengdeprofilView::~LengdeprofilView() = default;

// The attachment decides, not the stored pointer: once the project has let go of the view,
// GetDocument() is null and parsell_ is no longer handed out. ErAapen then gives false, which
// stops drawing and synchronisation before they use the project.
Parsell* LengdeprofilView::GiParsell() const { return GetDocument() ? parsell_ : nullptr; }
