/*
 * Runs a scrollable window on a world plane: a centre and an XY scale in its properties define the
 * view, and ForberedVerdensDC makes them the mapping for painting and coordinate conversion alike.
 * SettSenter, FlyttSenter and SettMaalestokk change the view at once or through a timer animation
 * of four steps, while historie_ keeps the pans and zooms to go back to. Shared flags tell whether
 * the view still follows its content (foelgAapning_), is being fitted to it (tilpasser_) or zoomed
 * (zoomer_). Fits take effect after SetupWindow, which the first show runs.
 */
#include "ui/gui/window/GrafiskVindu.h"

#include "platform/MessageBox.h"
#include "platform/RecordingDC.h"
#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/Version.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/window/Linjal.h"
#include "ui/gui/window/NavigationTools.h"
#include "ui/presets/Oppsett.h"
#include "ui/window/VisningsValg.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>

namespace GrafiskVindu {

namespace {

constexpr int kTimer = 50;         // ms between animation steps
constexpr int kRaskMaling = 50;    // animate only when the last paint was faster

platform::DeviceInfo enhet(const QWidget* w, QSize s) {
    platform::DeviceInfo d;
    d.widthPixels = s.width();
    d.heightPixels = s.height();
    d.dpiX = w->logicalDpiX();
    d.dpiY = w->logicalDpiY();
    return d;
}

// A DC of the client area for conversions only (nothing is drawn on it).
struct KlientDC {
    // Members are built in the order of their declaration, so dc has to stay declared above w,
    // which is constructed over it.
    KlientDC(const Vindu& v, QSize s) : dc(enhet(v.viewport(), s)), w(dc) { v.ForberedVerdensDC(w, s); }
    platform::RecordingDC dc;
    TWorldDC w;
};

// Adds width and height, as QRect's right and bottom are one pixel less: 800 x 350 at the origin
// gives the corners (0, 0) and (800, 350), not (799, 349).
WorldBox utsnitt(TWorldDC& w, QRect r) {
    platform::Point p[2] = {{r.left(), r.top()}, {r.left() + r.width(), r.top() + r.height()}};
    w.DPtoLP(p);
    return w.RektangelTilVerden(platform::Rect{p[0].x, p[0].y, p[1].x, p[1].y});
}

}  // namespace

platform::MenuDescription Vindu::StandardMenyoppsett() {
    return platform::ActionTable::Layout({CM_ZOOMINN, CM_ZOOMUT, CM_ZOOMHELTUT, CM_SENTRER, CM_GAATILBAKE, 0,
                                          CM_RUTENETT, 0, CM_EGENSKAPER});
}

Vindu::Vindu(QWidget* parent, Linjal* hLinjal, Linjal* vLinjal, Hjoerne* hjoerne, int hjelpekontekst,
             platform::MenuDescription menyoppsett)
    : QAbstractScrollArea(parent),
      hjelpekontekst_(hjelpekontekst),
      hLinjal_(hLinjal),
      vLinjal_(vLinjal),
      hjoerne_(hjoerne),
      menyoppsett_(menyoppsett.empty() ? StandardMenyoppsett() : std::move(menyoppsett)) {
    SettMaleklokke(nullptr);
    resize(800, 350);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // The window paints every pixel of its client area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    for (QWidget* w : {static_cast<QWidget*>(hLinjal), static_cast<QWidget*>(vLinjal), static_cast<QWidget*>(hjoerne)})
        if (w) w->setParent(viewport());
    // actionTriggered comes from the user's handling of a bar, not from setValue, so
    // OppdaterRullefelt can move the thumbs without starting a scroll. The end of a thumb drag is
    // no action; sliderReleased supplies it.
    for (int felt = 0; felt < 2; ++felt) {
        QScrollBar* sb = felt == 0 ? horizontalScrollBar() : verticalScrollBar();
        sb->setRange(0, 1000);
        connect(sb, &QAbstractSlider::actionTriggered, this, [this, felt](int handling) { RullFelt(felt, handling); });
        connect(sb, &QAbstractSlider::sliderReleased, this,
                [this, felt, sb] { Rull(felt, SB_THUMBPOSITION, sb->sliderPosition()); });
    }
    ByggHandlinger();
    SettVerktoey(nullptr);
}

Vindu::~Vindu() { timer_.stop(); }

// Null stands for a new ViewTool, so painting and input use verktoey_ without a test. The old tool
// is deactivated while it still exists, and the new one activated when verktoey_ already points to
// it.
void Vindu::SettVerktoey(std::unique_ptr<Tool> verktoey) {
    if (!verktoey) verktoey = std::make_unique<ViewTool>(*this);
    if (verktoey_) verktoey_->Deactivate();
    verktoey_ = std::move(verktoey);
    verktoey_->Activate();
}

void Vindu::ByggHandlinger() {
    using platform::ActionEntry;
    using K = QKeySequence;
    handlinger_ = {
        {CM_ZOOMINN, "Zoom &inn", {K(Qt::CTRL | Qt::Key_I), K(Qt::KeypadModifier | Qt::Key_Plus)}, "",
         [this] { CmZoomInn(); }},
        {CM_ZOOMUT, "Zoom &ut", {K(Qt::CTRL | Qt::Key_U), K(Qt::KeypadModifier | Qt::Key_Minus)}, "",
         [this] { CmZoomUt(); }},
        {CM_ZOOMHELTUT, "Zoom &helt ut", {K(Qt::CTRL | Qt::Key_H)}, "", [this] { CmZoomHeltUt(); }},
        {CM_SENTRER, "Se&ntrer", {}, "", [this] { CmSentrer(); }},
        {CM_MAALESTOKK, "Mål&estokk...", {K(Qt::CTRL | Qt::Key_M)}, "", [this] { VisMaalestokkDlg(false); }},
        {CM_SENTERDLG, "", {K(Qt::CTRL | Qt::Key_O)}, "", [this] { CmSenterDlg(); }},
        {CM_RUTENETT, "&Rutenett", {K(Qt::CTRL | Qt::Key_R)}, "", [this] { CmRutenett(); },
         [this](platform::CommandEnabler& e) {
             e.Enable(true);
             e.SetCheck(GiEgenskaper().rutenettPaa);
         }},
        {CM_RUTENETTDLG, "", {K(Qt::CTRL | Qt::Key_N)}, "", [this] { CmRutenettDlg(); }},
        {CM_SNARVEGMENY, "", {K(Qt::Key_Menu), K(Qt::SHIFT | Qt::Key_F10), K(Qt::ALT | Qt::Key_F10)}, "",
         [this] { VisSnarvegmeny(); }},
        {CM_EGENSKAPER, "&Egenskaper...", {K(Qt::CTRL | Qt::Key_E)}, "", [this] { CmEgenskaper(); }},
        ActionEntry(CM_GAATILBAKE, "Gå tilbake", {K(Qt::Key_Backspace)}, "", [this] { CmGaaTilbake(); },
                    [this](platform::CommandEnabler& e) { e.Enable(historie_.KanGaaTilbake()); })
            .ShortcutText("Tilbaketast"),
    };
    handlinger_.Bind(*this);
    for (const ActionEntry& h : handlinger_.Entries())
        for (QShortcut* s : handlinger_.InstallAccelerators(this, h.id)) snarveier_[h.id].push_back(s);
}

// Adds a command or replaces the one with the same id. The old shortcuts go first: two enabled
// shortcuts on one key are ambiguous to Qt, and neither would run its command. The id is copied
// because handling is moved away.
void Vindu::LeggTilHandling(platform::ActionEntry handling) {
    const int id = handling.id;
    for (const QPointer<QShortcut>& s : snarveier_[id]) delete s.data();
    snarveier_[id].clear();
    RemoveCommand(id);
    handlinger_.Add(std::move(handling));
    handlinger_.Bind(*this, id);
    for (QShortcut* s : handlinger_.InstallAccelerators(this, id)) snarveier_[id].push_back(s);
}

// ------------------------------------------------------------------ set-up

void Vindu::SetupWindow() {
    if (oppsatt_) return;
    oppsatt_ = true;
    if (!egenskaper_) LagEgenskaper();
    LagLinjaler();
    // The rulers get their sizes before StartVisning and the fit, since a fit measures the area
    // they leave free.
    OppdaterLinjaler(true);
    horizontalScrollBar()->setRange(0, 1000);
    verticalScrollBar()->setRange(0, 1000);
    referansepunkt = viewport()->rect().center();
    referansepunkt = QPoint(viewport()->width() / 2, viewport()->height() / 2);
    // A window asked to open on its content does so whatever its first view was.
    const bool foelg = foelgAapning_;
    // SettSenter and SettMaalestokk clear foelgAapning_ outside a fit, and StartVisning may come
    // through them; hence the copy before it and the flag set again after it.
    StartVisning();
    if (foelg) {
        foelgAapning_ = true;
        TilpassAapningsomfang();
    }
    if (hjoerne_) {
        // The corner gets the denominators: a scale of 0.01 is passed as 1 / 0.01 = 100.
        hjoerne_->SettMaalestokk(1.0 / egenskaper_->maalestokk.x.verdi, 1.0 / egenskaper_->maalestokk.y.verdi);
        hjoerne_->update();
    }
    OppdaterLinjaler(true);
}

void Vindu::showEvent(QShowEvent* e) {
    if (!oppsatt_) SetupWindow();
    QAbstractScrollArea::showEvent(e);
}

void Vindu::LagLinjaler() {
    if (!hLinjal_) hLinjal_ = new Linjal(this, 0, 24);
    if (!vLinjal_) vLinjal_ = new Linjal(this, 1, 32);
    if (!hjoerne_) hjoerne_ = new Hjoerne(this);
}

std::unique_ptr<Egenskaper> Vindu::NyeEgenskaper() const { return std::make_unique<Egenskaper>(); }

void Vindu::SettStandardEgenskaper() {
    Egenskaper& e = GiEgenskaper();
    e.linjalerPaa = true;
    e.maalestokk = XYMaalestokk(0.01, 0.01);
    e.rutenettPaa = true;
    e.rutenett.SettAlternativ(0, true);
    e.rutenett.SettAlternativ(1, false);
    e.rutenett.SettAlternativ(2, false);
    e.rutenett.SettAlternativ(3, true);
    for (int i = 0; i < RutenettSystemTegner::kAntallStreker; ++i)
        e.rutenett.GiStrekTegner(i).SettPenn(Penn(platform::PS_DOT, platform::RGB(192, 192, 192), 0));
}

void Vindu::AnvendStandardoppsett(Egenskaper& e, const std::function<bool(const Egenskaper&)>& tar) {
    const auto [senterX, senterY] = SenterArter();
    const std::optional<std::string> utenfor = LesStandardoppsett(e, senterX, senterY, tar);
    if (!utenfor) return;
    // Once for the preset as it stands: every window of the kind that opens reads it
    // again, and a window may make its properties more than once.
    static std::set<std::pair<std::string, Oppsett::Kjennetegn>> sagt;
    // emplace fails when this pair of tag and preset mark has been told about. The set is static,
    // so the windows share it; a preset with another mark gives a new message.
    if (!sagt.emplace(e.Tag(), Oppsett::GiKjennetegn(Oppsett::kStandard, e.Tag())).second) return;
    const std::string tittel = platform::fromQt(windowTitle());
    const std::string hva = "standardoppsettet" + (tittel.empty() ? std::string() : " til \xAB" + tittel + "\xBB");
    platform::MessageBox(StandardvisningMelding(hva, {*utenfor}), tkl::ProductName(),
                         platform::MB_OK | platform::MB_ICONWARNING, this);
}

void Vindu::LagEgenskaper() {
    // Set before the defaults are put in, so that a SettStandardEgenskaper that
    // reads the properties finds this object.
    egenskaper_ = NyeEgenskaper();
    SettStandardEgenskaper();
}

// Properties made on first use are the window kind's standard ones, as at set-up:
// a window positioned or asked about before its first show starts like any other.
Egenskaper& Vindu::GiEgenskaper() {
    if (!egenskaper_) LagEgenskaper();
    return *egenskaper_;
}

const Egenskaper& Vindu::GiEgenskaper() const {
    // Const readers such as ForberedVerdensDC can come before set-up, hence the const_cast to make
    // the properties here too.
    if (!egenskaper_) const_cast<Vindu*>(this)->LagEgenskaper();
    return *egenskaper_;
}

// Replaces the whole set; null leaves the old one. References got from GiEgenskaper before this
// call are no longer valid after it. The new view is a chosen one, so the window stops following
// its content. Without rulers there is nothing to refresh yet.
void Vindu::SettEgenskaper(std::unique_ptr<Egenskaper> e) {
    if (!e) return;
    foelgAapning_ = false;
    egenskaper_ = std::move(e);
    if (LinjalerFinnes()) {
        hjoerne_->SettMaalestokk(1.0 / egenskaper_->maalestokk.x.verdi, 1.0 / egenskaper_->maalestokk.y.verdi);
        hjoerne_->update();
        viewport()->update();
        OppdaterLinjaler(true);
        VisningEndret();
    }
}

XYMaalestokk Vindu::GiMaalestokk() const { return GiEgenskaper().maalestokk; }

void Vindu::VisHjelp() {
    if (hjelpekontekst_ != 0) tkl::HelpApp::ShowContext(hjelpekontekst_);
}

void Vindu::Aktiver() {
    setFocus(Qt::OtherFocusReason);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* mdi = qobject_cast<QMdiSubWindow*>(w)) {
            mdi->raise();
            if (mdi->mdiArea()) mdi->mdiArea()->setActiveSubWindow(mdi);
            break;
        }
    }
}

bool Vindu::Synlig() const { return !isHidden() && !window()->isMinimized(); }

// --------------------------------------------------------------- mapping

void Vindu::ForberedVerdensDC(TWorldDC& w, QSize klient) const {
    // The middle of the client area becomes the origin and shows the view's centre: e.senter falls
    // on pixel (400, 175) of 800 x 350. Since painting and the conversions below both use this
    // mapping, a clicked point agrees with the drawn one.
    w.SetViewportOrg(platform::Point{klient.width() / 2, klient.height() / 2});
    w.SetMapMode(Valg().GiMapMode());
    const Egenskaper& e = GiEgenskaper();
    w.SettMaalestokk(e.maalestokk);
    w.origo = e.senter;
}

// Goes from pixels through logical units to world, by the centre and scale of this moment, which
// during an animation are those of the current step. VerdenTilKlient goes the opposite way.
Punkt Vindu::KlientTilVerden(QPoint p) const {
    KlientDC k(*this, viewport()->size());
    platform::Point q{p.x(), p.y()};
    k.w.DPtoLP(std::span<platform::Point>(&q, 1));
    return k.w.TilVerden(q);
}

QPoint Vindu::VerdenTilKlient(const Punkt& p) const {
    KlientDC k(*this, viewport()->size());
    platform::Point q = k.w.TilEnhet(p);
    k.w.LPtoDP(std::span<platform::Point>(&q, 1));
    return QPoint(q.x, q.y);
}

WorldBox Vindu::GiVerdensutsnitt() const {
    KlientDC k(*this, viewport()->size());
    return utsnitt(k.w, viewport()->rect());
}

QRect Vindu::FriFlate() const {
    const bool linjaler = LinjalerFinnes() && GiEgenskaper().linjalerPaa;
    // The clamps leave at least one pixel free, as BeregnTilpassing divides by these sizes. Rulers
    // of 32 and 24 pixels in 800 x 350 leave 768 x 326 at (32, 24); in a viewport 20 wide, the
    // left edge stops at 19 and the width is 1.
    const int venstre = linjaler ? std::clamp(vLinjal_->width(), 0, std::max(0, viewport()->width() - 1)) : 0;
    const int topp = linjaler ? std::clamp(hLinjal_->height(), 0, std::max(0, viewport()->height() - 1)) : 0;
    return QRect(venstre, topp, std::max(1, viewport()->width() - venstre), std::max(1, viewport()->height() - topp));
}

WorldBox Vindu::GiFrittUtsnitt() const {
    KlientDC k(*this, viewport()->size());
    return utsnitt(k.w, FriFlate());
}

double Vindu::LogiskPerPikselX() const {
    KlientDC k(*this, viewport()->size());
    return static_cast<double>(k.w.GetWindowExt().cx) / k.w.GetViewportExt().cx;
}

double Vindu::LogiskPerPikselY() const {
    KlientDC k(*this, viewport()->size());
    return static_cast<double>(k.w.GetWindowExt().cy) / k.w.GetViewportExt().cy;
}

double Vindu::Faktor() const {
    KlientDC k(*this, QSize(1, 1));
    return k.w.Faktor();
}

// ------------------------------------------------------------ primitives

bool Vindu::SettMaalestokk(const XYMaalestokk& s, bool animer) {
    // A refused scale changes nothing, not even foelgAapning_. True means accepted, though an
    // animated change has then only been started.
    if (!GyldigMaalestokk(s)) return false;
    if (!tilpasser_) foelgAapning_ = false;
    // A window whose last paint took 50 ms or more could not keep up with the 50 ms steps, so it
    // gets the new scale at once.
    if (Valg().GiAnimasjon() && animer && sisteMaletid < kRaskMaling) {
        // Flag 2 animates the scale, flag 1 the centre. When SettSenter and SettMaalestokk follow
        // each other, the second finds steg_ at 1, adds its flag and leaves the timer running, so
        // both share one animation.
        animerer_ |= 2u;
        startMaalestokk_ = GiMaalestokk();
        maalMaalestokk_ = s;
        if (steg_ == 0) timer_.start(kTimer, this);
        steg_ = 1;
        return true;
    }
    GiEgenskaper().maalestokk = s;
    if (LinjalerFinnes() && Synlig()) {
        hjoerne_->SettMaalestokk(1.0 / s.x.verdi, 1.0 / s.y.verdi);
        hjoerne_->update();
        hLinjal_->update();
        vLinjal_->update();
        viewport()->update();
        VisningEndret();
    }
    return true;
}

void Vindu::StoppAnimasjon() {
    animerer_ = 0;
    zoomGlir_ = false;
    steg_ = 0;
    timer_.stop();
}

// Limits each coordinate to the range of its own road quantity; NaN and infinities pass through
// unchanged.
Punkt Vindu::InnenforSenterArter(const Punkt& p) const {
    const auto [x, y] = SenterArter();
    const auto hold = [](PSL::RoadQuantity art, double v) {
        const PSL::RoadRangeRow& r = PSL::RoadRangeOf(art);
        return std::isfinite(v) ? std::clamp(v, r.smallest, r.largest) : v;
    };
    return Punkt{hold(x, p.x), hold(y, p.y)};
}

// Has four ways: a window without rulers or not shown just stores the centre; an animated call
// starts the timer; one without full refresh goes to FlyttSenter; the rest repaints everything and
// reports the centre through SenterEndret, unless a fit or zoom is under way.
void Vindu::SettSenter(const Punkt& oensket, bool fullOppfrisking, bool animer) {
    const Punkt p = InnenforSenterArter(oensket);
    if (!tilpasser_) foelgAapning_ = false;
    if (!LinjalerFinnes() || !Synlig()) {
        GiEgenskaper().senter = p;
        return;
    }
    if (Valg().GiAnimasjon() && animer && sisteMaletid < kRaskMaling) {
        animerer_ |= 1u;
        // The Zoom object that set zoomer_ is gone when the timer steps come, so the fact is kept
        // for AnimasjonsSteg.
        zoomGlir_ = zoomer_;
        startSenter_ = GiSenter();
        maalSenter_ = p;
        if (steg_ == 0) timer_.start(kTimer, this);
        steg_ = 1;
        return;
    }
    // A running animation would pull the view back toward its old target at the next step. The
    // last step of AnimasjonsSteg also comes this way.
    if (steg_ > 0) StoppAnimasjon();
    if (!fullOppfrisking) {
        FlyttSenter(p);
        return;
    }
    GiEgenskaper().senter = p;
    hLinjal_->update();
    vLinjal_->update();
    viewport()->update();
    VisningEndret();
    // Fitting a window to its content, or zooming it, is no place to tell the
    // others about.
    if (!tilpasser_ && !zoomer_) SenterEndret(p);
}

// Moves the centre and returns how far it went. A move shorter than the view on both axes can
// reuse the picture on the screen; a longer one leaves nothing of it in view and repaints it all.
Vektor Vindu::FlyttSenter(const Punkt& oensket) {
    const Punkt p = InnenforSenterArter(oensket);
    Egenskaper& e = GiEgenskaper();
    const Vektor d = p - e.senter;
    const WorldBox V = GiVerdensutsnitt();
    if (std::fabs(d.x) < V.Width() && std::fabs(d.y) < V.Height()) {
        // A short move: whole pixels only, the picture scrolled.
        const double k = Faktor();
        const double ex = LogiskPerPikselX() / k;
        const double ey = LogiskPerPikselY() / k;
        int fx = 0, fy = 0;
        const Vektor flytt = PikselFlytt(d, e.maalestokk, ex, ey, &fx, &fy);
        // The centre follows the pixels scrolled, not p; set to p, it would put the newly drawn
        // strip out of line with the old picture. It may therefore stop a fraction of a pixel
        // short.
        e.senter = e.senter + flytt;
        if (fx != 0 || fy != 0) {
            // A centre 10 pixels further right shifts the picture 10 to the left, hence the minus
            // signs. With a rectangle given, Qt scrolls the pixels but not the child widgets, so
            // rulers lying in the viewport stay where they are.
            viewport()->scroll(-fx, -fy, viewport()->rect());
            VisningEndret();
            if (fx != 0 && hLinjal_) hLinjal_->Rull(-fx);
            if (fy != 0 && vLinjal_) vLinjal_->Rull(-fy);
        }
        return flytt;
    }
    e.senter = p;
    if (d.x != 0 && hLinjal_) hLinjal_->update();
    if (d.y != 0 && vLinjal_) vLinjal_->update();
    viewport()->update();
    VisningEndret();
    return d;
}

void Vindu::timerEvent(QTimerEvent* e) {
    if (e->timerId() == timer_.timerId() && steg_ > 0)
        AnimasjonsSteg();
    else
        QAbstractScrollArea::timerEvent(e);
}

// Holds the window's centre changes from being told while a zoom runs.
class Vindu::Zoom {
public:
    // The former value is put back, not false, so an inner Zoom does not end an outer one.
    explicit Zoom(Vindu& vindu) : vindu_(vindu), foer_(vindu.zoomer_) { vindu.zoomer_ = true; }
    ~Zoom() { vindu_.zoomer_ = foer_; }
    Zoom(const Zoom&) = delete;
    Zoom& operator=(const Zoom&) = delete;

private:
    Vindu& vindu_;
    bool foer_;
};

// Shows step n at t = n / 4: 0.25, 0.5, 0.75 and finally 1. Step, flags and centres are copied
// first, because SettSenter in the last step calls StoppAnimasjon, which clears steg_ and
// animerer_ while the scale part still needs the flags.
void Vindu::AnimasjonsSteg() {
    if (steg_ <= 0) return;
    const int n = steg_;
    const unsigned flagg = animerer_;
    const double t = n * 0.25;
    const Punkt startSenter = startSenter_, maalSenter = maalSenter_;
    // The end of a glide a zoom started is the zoom's.
    std::optional<Zoom> zoom;
    if (zoomGlir_ && (flagg & 1u)) zoom.emplace(*this);
    if (flagg & 2u) {
        if (flagg & 1u) {
            const Punkt c = Interpoler(startSenter, maalSenter, t);
            if (n == 4) {
                SettSenter(c, true, false);
                steg_ = 0;
            } else {
                // Between the ends the centre is merely stored; SettMaalestokk below repaints for
                // both.
                GiEgenskaper().senter = c;
            }
        }
        SettMaalestokk(Interpoler(startMaalestokk_, maalMaalestokk_, t), false);
    } else if (flagg & 1u) {
        const Punkt c = Interpoler(startSenter, maalSenter, t);
        if (n == 4) {
            SettSenter(c, true, false);
            steg_ = 0;
        } else {
            const Vektor flyttet = FlyttSenter(c);
            if (flyttet.x == 0 && flyttet.y == 0) {
                // Less than a pixel per step: finish at once, and at the target, not
                // short of it.
                SettSenter(maalSenter, true, false);
                steg_ = 0;
            }
        }
    }
    if (steg_ == 4)
        steg_ = 0;
    else if (steg_ >= 1 && steg_ <= 3)
        ++steg_;
    if (steg_ == 0) {
        animerer_ = 0;
        zoomGlir_ = false;
        timer_.stop();
    }
}

// While a glide runs, this is its end point. Scrolling builds on it, so two quick presses move two
// steps and do not start over from a half-way centre.
Punkt Vindu::MaalSenter() const { return (steg_ > 0 && (animerer_ & 1u)) ? maalSenter_ : GiSenter(); }

XYMaalestokk Vindu::MaalMaalestokk() const {
    return (steg_ > 0 && (animerer_ & 2u)) ? maalMaalestokk_ : GiMaalestokk();
}

// From a target of 0.01, two zooms by 2.0 give 0.02 and then 0.04, even if the second comes during
// the animation of the first.
XYMaalestokk Vindu::SkalertMaalestokk(double f) const { return Skaler(MaalMaalestokk(), f); }

XYMaalestokk Vindu::BeregnTilpassing(const WorldBox& boks, Punkt* senter) const {
    // The rulers stand over the viewport's top and left edges: the box is fitted to
    // the part they leave free, and its middle is put in that part's middle.
    const QRect fri = FriFlate();
    KlientDC k(*this, viewport()->size());
    platform::Point p[2] = {{0, 0}, {fri.width(), fri.height()}};
    k.w.DPtoLP(p);
    const double f = k.w.Faktor();
    const double W = std::abs(p[1].x - p[0].x) / f;
    const double H = std::abs(p[1].y - p[0].y) / f;
    const XYMaalestokk s = TilpasserHverAkse()
                               ? GrafiskVindu::BeregnTilpassingHverAkse(boks, GiMaalestokk(), W, H, senter)
                               : GrafiskVindu::BeregnTilpassing(boks, GiMaalestokk(), W, H, senter);
    // Written as !(... > 0) so that NaN sizes count as empty too. An empty box gets no shift for
    // the rulers.
    const bool tom = !(boks.x1 - boks.x0 > 0) && !(boks.y1 - boks.y0 > 0);
    // With a left ruler of 32 pixels, 0.00025 of paper per pixel and a scale of 0.01, the centre
    // goes 0.5 * 32 * 0.00025 / 0.01 = 0.4 world units left. In y it goes up, which brings the
    // content down from under the top ruler.
    if (senter && !tom && s.x.verdi > 0 && s.y.verdi > 0) {
        // The viewport's middle is half the rulers left of and above the free part's.
        senter->x -= 0.5 * fri.left() * (W / fri.width()) / s.x.verdi;
        senter->y += 0.5 * fri.top() * (H / fri.height()) / s.y.verdi;
    }
    return s;
}

void Vindu::ZoomTil(const WorldBox& boks) {
    Zoom zoom(*this);
    Punkt c{0.0, 0.0};
    const XYMaalestokk s = BeregnTilpassing(boks, &c);
    SettSenter(c, false, true);
    SettMaalestokk(s, true);
}

void Vindu::ZoomHeltUt() { ZoomTil(GiInnholdsomfang()); }

// Before set-up only the flag takes effect, and SetupWindow makes the fit. After that each resize
// fits again, until a pan or zoom clears the flag.
void Vindu::TilpassVedAapning() {
    foelgAapning_ = true;
    TilpassAapningsomfang();
}

bool Vindu::TilpassSomVedAapning() {
    if (!foelgAapning_ || !oppsatt_) return false;
    TilpassAapningsomfang();
    // Going back would lead to a view of what is no longer there.
    historie_.Toem();
    return true;
}

void Vindu::FoelgHvisAltVises() {
    if (!oppsatt_ || viewport()->width() <= 0 || viewport()->height() <= 0) return;
    // The content itself, not the opening box with its labels' room: a view stored
    // in a larger window, shown in a smaller one, holds the content but may have
    // lost its labels' room, which the opening fit gives back.
    const WorldBox b = GiInnholdsomfang();
    const WorldBox v = GiFrittUtsnitt();
    // Room for rounding: a view of 100 by 50 gets 1e-6 * 150 = 0.00015 on each side, so that a box
    // touching the edges still counts as inside.
    const double slakk = 1e-6 * (v.Width() + v.Height());
    if (b.Width() > 0.0 && b.x0 >= v.x0 - slakk && b.x1 <= v.x1 + slakk && b.y0 >= v.y0 - slakk &&
        b.y1 <= v.y1 + slakk)
        foelgAapning_ = true;
}

bool Vindu::ViserAlleredeVedAapning(const Punkt& p) const {
    if (!foelgAapning_) return false;
    const WorldBox v = GiVerdensutsnitt();
    return p.x >= v.x0 && p.x <= v.x1 && p.y >= v.y0 && p.y <= v.y1;
}

void Vindu::TilpassAapningsomfang() {
    if (!foelgAapning_ || !oppsatt_ || viewport()->width() <= 0 || viewport()->height() <= 0) return;
    const WorldBox boks = GiAapningsomfang();
    // Empty content leaves both the view and foelgAapning_ as they are, so a later resize can
    // still fit. Extent in one direction is enough to go on.
    if (!(boks.Width() > 0.0) && !(boks.Height() > 0.0)) return;
    // While this is set, SettMaalestokk and SettSenter neither clear foelgAapning_ nor report the
    // centre. Ferdig resets it on each way out, exceptions included.
    tilpasser_ = true;
    struct Ferdig {
        bool& flagg;
        ~Ferdig() { flagg = false; }
    } ferdig{tilpasser_};
    if (steg_ > 0) StoppAnimasjon();
    Punkt c{0.0, 0.0};
    const XYMaalestokk s = BeregnTilpassing(boks, &c);
    SettMaalestokk(s, false);
    SettSenter(c, true, false);
}

// ------------------------------------------------------------- recording

// A scale the window refuses is no view change, so it leaves no entry in the view
// history: a zoom to it is neither run nor recorded, and a zoom and pan is
// recorded with its centre part only. (Run as it is, its scale part is refused
// again and the centre still moves.)

namespace {

ZoomAndPanCommand utenAvvistMaalestokk(ZoomAndPanCommand c) {
    if (!GyldigMaalestokk(c.nyMaalestokk)) c.nyMaalestokk = c.gammelMaalestokk;
    return c;
}

}  // namespace

// Runs a copy and hands that same copy to the history. A command without change is dropped, so
// going back does not stop at an identical view. The old centre has to be in the command already,
// as the run overwrites it.
void Vindu::UtfoerPan(const PanCommand& c) {
    if (!c.ErEndring()) return;
    auto kopi = c.Kopi();
    kopi->Utfoer();
    historie_.LeggTil(std::move(kopi));
}
void Vindu::UtfoerZoom(const ZoomCommand& c) {
    if (!c.ErEndring() || !GyldigMaalestokk(c.nyMaalestokk)) return;
    auto kopi = c.Kopi();
    kopi->Utfoer();
    historie_.LeggTil(std::move(kopi));
}
void Vindu::UtfoerZoomOgPan(const ZoomAndPanCommand& c) {
    if (!c.ErEndring()) return;
    c.Kopi()->Utfoer();
    RegistrerZoomOgPan(c);
}
// Records without running, for callers that move the view themselves, as thumb tracking does.
void Vindu::RegistrerPan(const PanCommand& c) {
    if (c.ErEndring()) historie_.LeggTil(c.Kopi());
}
void Vindu::RegistrerZoom(const ZoomCommand& c) {
    if (c.ErEndring() && GyldigMaalestokk(c.nyMaalestokk)) historie_.LeggTil(c.Kopi());
}
void Vindu::RegistrerZoomOgPan(const ZoomAndPanCommand& c) {
    const ZoomAndPanCommand r = utenAvvistMaalestokk(c);
    if (r.ErEndring()) historie_.LeggTil(r.Kopi());
}

// --------------------------------------------------------------- commands

void Vindu::CmZoomInn() {
    Zoom zoom(*this);
    // The old scale and centre are those shown now, while the new scale builds on the target of a
    // running animation. The reference point is converted to world before the scale changes.
    UtfoerZoomOgPan(ZoomAndPanCommand(*this, SkalertMaalestokk(2.0), KlientTilVerden(referansepunkt), GiMaalestokk(),
                                      GiSenter()));
}

void Vindu::CmZoomUt() {
    Zoom zoom(*this);
    UtfoerZoomOgPan(ZoomAndPanCommand(*this, SkalertMaalestokk(0.5), KlientTilVerden(referansepunkt), GiMaalestokk(),
                                      GiSenter()));
}

void Vindu::CmZoomHeltUt() {
    Zoom zoom(*this);
    Punkt c{0.0, 0.0};
    const XYMaalestokk s = BeregnTilpassing(GiInnholdsomfang(), &c);
    UtfoerZoomOgPan(ZoomAndPanCommand(*this, s, c, GiMaalestokk(), GiSenter()));
}

void Vindu::CmSentrer() { UtfoerPan(PanCommand(*this, KlientTilVerden(referansepunkt), GiSenter())); }

void Vindu::CmRutenett() {
    Egenskaper& e = GiEgenskaper();
    e.rutenettPaa = !e.rutenettPaa;
    viewport()->update();
}

void Vindu::VisSnarvegmeny() {
    referansepunkt = QPoint(viewport()->width() / 2, viewport()->height() / 2);
    VisKontekstmeny(referansepunkt);
}

QMenu* Vindu::VisKontekstmeny(QPoint klientpunkt) {
    referansepunkt = klientpunkt;
    markoerPunkt_ = klientpunkt;
    const QRect omraade(klientpunkt.x() - 11, klientpunkt.y() - 11, 23, 23);
    markoer_ = true;
    viewport()->update(omraade);
    QMenu* m = handlinger_.ShowContextMenu(menyoppsett_, viewport()->mapToGlobal(klientpunkt), this);
    if (m) {
        QPointer<QWidget> vp(viewport());
        connect(m, &QMenu::aboutToHide, this, [this, vp, omraade] {
            // Closing the menu clears the marker and asks for a repaint. referansepunkt moves back
            // to the middle in that paint, not here, so a command chosen in the menu can still
            // read the clicked point.
            markoer_ = false;
            if (vp) vp->update(omraade);
        });
    }
    return m;
}

void Vindu::contextMenuEvent(QContextMenuEvent* e) { VisKontekstmeny(e->pos()); }

// ----------------------------------------------------------------- scrolling

void Vindu::BeregnRullesenter(Punkt& senter, int felt, int kode, int posisjon) const {
    senter = GrafiskVindu::BeregnRullesenter(senter, felt, kode, posisjon, GiRulleomfang(), GiVerdensutsnitt());
}

void Vindu::Rull(int felt, int kode, int posisjon) {
    Punkt c = MaalSenter();
    switch (kode) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        BeregnRullesenter(c, felt, kode, posisjon);
        UtfoerPan(PanCommand(*this, c, GiSenter()));
        break;
    case SB_THUMBTRACK:
        // The first track event of a drag sets gestTeller to 0, and SB_THUMBPOSITION puts it back
        // to -1 at the release.
        if (!tommelSporing_) {
            historie_.gestTeller = 0;
            tommelSporing_ = true;
        }
        BeregnRullesenter(c, felt, kode, posisjon);
        // Recorded before the move, while GiSenter still gives the centre this step starts from.
        RegistrerPan(PanCommand(*this, c, GiSenter()));
        FlyttSenter(c);
        break;
    case SB_THUMBPOSITION:
        tommelSporing_ = false;
        historie_.gestTeller = -1;
        // Sets the centre reached by tracking once more, now with full refresh: FlyttSenter does
        // not call SenterEndret, so this is where the scroll is reported.
        SettSenter(GiSenter(), true, false);
        break;
    default:
        break;
    }
}

void Vindu::RullFelt(int felt, int handling) {
    QScrollBar* sb = felt == 0 ? horizontalScrollBar() : verticalScrollBar();
    switch (handling) {
    case QAbstractSlider::SliderSingleStepSub: Rull(felt, SB_LINEUP, 0); break;
    case QAbstractSlider::SliderSingleStepAdd: Rull(felt, SB_LINEDOWN, 0); break;
    case QAbstractSlider::SliderPageStepSub: Rull(felt, SB_PAGEUP, 0); break;
    case QAbstractSlider::SliderPageStepAdd: Rull(felt, SB_PAGEDOWN, 0); break;
    // When Qt sends the action, sliderPosition is already new while value still holds the old one.
    // Jumps to either end fall to the default and are ignored.
    case QAbstractSlider::SliderMove: Rull(felt, SB_THUMBTRACK, sb->sliderPosition()); break;
    default: break;
    }
}

void Vindu::OppdaterRullefelt() {
    const WorldBox E = GiRulleomfang();
    const WorldBox V = GiVerdensutsnitt();
    const Punkt c = GiSenter();
    for (int felt = 0; felt < 2; ++felt) {
        const RullefeltInfo r = BeregnRullefelt(felt == 1, E, V, c);
        rullefelt_[felt] = r;
        QScrollBar* sb = felt == 0 ? horizontalScrollBar() : verticalScrollBar();
        // The bars are only made to show a view that already exists; with signals on, the scroll
        // area would take the new values for a scroll.
        const QSignalBlocker blokk(sb);
        if (r.side < 0) {
            sb->setEnabled(false);
            continue;
        }
        sb->setEnabled(true);
        // The bar's range is that of its thumb's top: [minimum, maksimum - side].
        sb->setRange(r.minimum, std::max(r.minimum, r.maksimum - r.side));
        // With minimum 0, maksimum 1000 and side 200 the range above is 0 to 800.
        sb->setPageStep(std::max(1, r.side));
        if (!sb->isSliderDown()) sb->setValue(r.posisjon);
    }
}

// -------------------------------------------------------------------- paint

void Vindu::SettMaleklokke(Maleklokke klokke) {
    maleklokke_ = klokke ? std::move(klokke) : Maleklokke([] {
        using namespace std::chrono;
        return static_cast<std::int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    });
}

void Vindu::paintEvent(QPaintEvent* e) {
    const std::int64_t start = maleklokke_();
    const QSize klient = viewport()->size();
    {
        QPainter painter(viewport());
        painter.fillRect(e->rect(), platform::toQColor(platform::kSystemColourFlag | platform::COLOR_WINDOW));
        const QRegion& region = e->region();
        auto tegn = [&](const QRect& r) {
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            {
                platform::QtDC dc(painter);
                TWorldDC w(dc);
                ForberedVerdensDC(w, klient);
                TegnInnhold(w, false, r);
                verktoey_->PaintOverlay(w, r);
            }
            painter.restore();
        };
        // A diagonal scroll uncovers two strips whose common bounding box is nearly the whole
        // window, so two or three rectangles are drawn one by one. Other regions get a single pass
        // over their bounding box.
        if (region.rectCount() == 2 || region.rectCount() == 3) {
            for (const QRect& r : region) tegn(r);
        } else {
            tegn(e->rect());
        }
        if (markoer_) {
            // The marker of the context menu's reference point, inverted.
            platform::QtDC dc(painter);
            dc.SetROP2(platform::R2_NOT);
            dc.SelectBrush(platform::Brush::null());
            const int x = markoerPunkt_.x(), y = markoerPunkt_.y();
            dc.Ellipse(platform::Rect{x - 10, y - 10, x + 10, y + 10});
            const int d[4][4] = {{x - 10, y, x - 2, y}, {x, y - 10, x, y - 2}, {x + 10, y, x + 2, y}, {x, y + 10, x, y + 2}};
            for (const auto& l : d) {
                dc.MoveTo(platform::Point{l[0], l[1]});
                dc.LineTo(platform::Point{l[2], l[3]});
            }
        }
    }
    // The block above has ended the painter, so no painting is open when the bars change. Since
    // each paint comes through here, the bars follow the view.
    OppdaterRullefelt();
    sisteMaletid = static_cast<int>(std::min<std::int64_t>(maleklokke_() - start, INT_MAX));
}

void Vindu::TegnInnhold(TWorldDC& dc, bool, const QRect&) {
    const Egenskaper& e = GiEgenskaper();
    if (e.rutenettPaa) {
        const WorldBox V = utsnitt(dc, viewport()->rect());
        if (V.Width() > 0 && V.Height() > 0) {
            RutenettSystemTegner& g = const_cast<Egenskaper&>(e).rutenett;
            g.TegnLinjer(dc, V, e.maalestokk);
        }
    }
    // While the shortcut menu is open, its commands act on the clicked point, so a
    // paint in the meantime leaves it alone.
    if (!markoer_) referansepunkt = QPoint(viewport()->width() / 2, viewport()->height() / 2);
}

void Vindu::resizeEvent(QResizeEvent* e) {
    const int hBredde = hLinjal_ ? hLinjal_->width() : 0;
    const int vHoeyde = vLinjal_ ? vLinjal_->height() : 0;
    QAbstractScrollArea::resizeEvent(e);
    // The layout comes before the fit, which measures the free area from the ruler sizes. A
    // minimized window skips both, so its view is not fitted to a size nobody sees.
    if (!window()->isMinimized() && oppsatt_) OppdaterLinjaler(true);
    if (oppsatt_ && foelgAapning_ && !window()->isMinimized()) TilpassAapningsomfang();
    if (hLinjal_ && hLinjal_->width() != hBredde) hLinjal_->update();
    if (vLinjal_ && vLinjal_->height() != vHoeyde) vLinjal_->update();
    viewport()->update();
    VisningEndret();
}

// -------------------------------------------------------------------- rulers

Linjal* Vindu::HLinjal() const { return hLinjal_; }
Linjal* Vindu::VLinjal() const { return vLinjal_; }
Hjoerne* Vindu::GiHjoerne() const { return hjoerne_; }

bool Vindu::LinjalerFinnes() const { return hLinjal_ && vLinjal_ && hjoerne_; }

void Vindu::BeregnLinjaltykkelse(int& th, int& tv) const {
    const Egenskaper& e = GiEgenskaper();
    const RutenettSystemTegner& g = e.rutenett;
    int h = 0;
    for (int i = 0; i < RutenettSystemTegner::kAntallStreker; ++i) {
        const RutenettTegner& t = g.GiStrekTegner(i);
        const bool paa = ((g.alternativer >> i) & 1u) != 0;
        const bool merket = (t.alternativer & 1u) != 0;
        // The tallest font among line drawers both switched on and labelled decides; with none,
        // both rulers become 8 pixels.
        if (paa && merket && t.GiSkrift().GiHoeyde() > h) h = t.GiSkrift().GiHoeyde();
    }
    if (h == 0) {
        th = tv = 8;
        return;
    }
    // A one-pixel image with the screen's resolution gives a surface to measure text on outside
    // painting. Qt wants dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
    QImage bilde(1, 1, QImage::Format_ARGB32_Premultiplied);
    bilde.setDotsPerMeterX(static_cast<int>(std::lround(viewport()->logicalDpiX() / 0.0254)));
    bilde.setDotsPerMeterY(static_cast<int>(std::lround(viewport()->logicalDpiY() / 0.0254)));
    platform::QtDC qdc(bilde);
    TWorldDC w(qdc);
    ForberedVerdensDC(w, viewport()->size());
    // Font heights and margins are tenths of a millimetre of paper.
    const long long k = std::max(1LL, std::llround(w.Faktor() / 10000.0));
    platform::Font f;
    f.face = "Arial";
    f.height = -static_cast<int>(h * k);
    f.weight = 400;
    w.SelectFont(f);
    const platform::Size ext = w.GetTextExtent("0000.00");
    const platform::Size vp = w.GetViewportExt();
    const platform::Size win = w.GetWindowExt();
    // The minus fits a y axis whose window and viewport extents have opposite signs. With ext.cy
    // 300, k 10 and the extents 3500 and -350, this is -((300 + 400) * -350 / 3500) = 70 pixels.
    th = static_cast<int>(-((ext.cy + 40 * k) * vp.cy / win.cy));
    // With bit 3 set, the vertical ruler is as thick as the horizontal one; otherwise it takes the
    // width of the sample text and a margin of 1 mm.
    tv = ((g.alternativer >> 3) & 1u) ? th : static_cast<int>((ext.cx + 10 * k) * vp.cx / win.cx);
}

// With nyUtlegging the three parts are placed edge to edge: for tv 32 and th 24, the corner takes
// 32 x 24 pixels, the top ruler begins at x = 32 and the left one at y = 24. Without it the sizes
// stay, and visibility is set.
void Vindu::OppdaterLinjaler(bool nyUtlegging) {
    if (!LinjalerFinnes()) return;
    if (nyUtlegging) {
        int th = 8, tv = 8;
        BeregnLinjaltykkelse(th, tv);
        hLinjal_->SettTykkelse(th);
        vLinjal_->SettTykkelse(tv);
        const int W = viewport()->width(), H = viewport()->height();
        hjoerne_->setGeometry(0, 0, tv, th);
        hLinjal_->setGeometry(tv, 0, std::max(0, W - tv), th);
        vLinjal_->setGeometry(0, th, tv, std::max(0, H - th));
    }
    const bool vis = GiEgenskaper().linjalerPaa;
    for (QWidget* w : {static_cast<QWidget*>(hjoerne_), static_cast<QWidget*>(hLinjal_), static_cast<QWidget*>(vLinjal_)}) {
        w->setVisible(vis);
        if (vis) w->update();
    }
}

// --------------------------------------------------------------- keyboard

void Vindu::keyPressEvent(QKeyEvent* e) {
    if (verktoey_->Key(*e)) return;
    const auto mod = e->modifiers();
    const bool shift = mod & Qt::ShiftModifier, ctrl = mod & Qt::ControlModifier, alt = mod & Qt::AltModifier;
    if (alt) {
        switch (e->key()) {
        case Qt::Key_Left: historie_.GaaTilbake(); return;
        case Qt::Key_Right: historie_.GaaFremover(); return;
        case Qt::Key_F10: VisSnarvegmeny(); return;
        default: QAbstractScrollArea::keyPressEvent(e); return;
        }
    }
    switch (e->key()) {
    case Qt::Key_Left: Rull(0, shift ? SB_PAGEUP : SB_LINEUP, 0); return;
    case Qt::Key_Right: Rull(0, shift ? SB_PAGEDOWN : SB_LINEDOWN, 0); return;
    case Qt::Key_Up: Rull(1, shift ? SB_PAGEUP : SB_LINEUP, 0); return;
    case Qt::Key_Down: Rull(1, shift ? SB_PAGEDOWN : SB_LINEDOWN, 0); return;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const WorldBox E = GiRulleomfang();
        const Punkt c = GiSenter();
        UtfoerPan(PanCommand(*this, Punkt{e->key() == Qt::Key_Home ? E.x0 : E.x1, c.y}, c));
        return;
    }
    case Qt::Key_Menu: VisSnarvegmeny(); return;
    case Qt::Key_F1: VisHjelp(); return;
    case Qt::Key_F7:
        if (ctrl) {
            GiEgenskaper().rutenett.VekslAlternativ(3);
            // The grid's options can alter the ruler thickness, so this needs a new layout;
            // showing or hiding the rulers does not.
            OppdaterLinjaler(true);
        } else if (shift) {
            GiEgenskaper().linjalerPaa = !GiEgenskaper().linjalerPaa;
            OppdaterLinjaler(false);
        }
        return;
    default:
        // Other keys belong to the parent window.
        e->ignore();
        return;
    }
}

// -------------------------------------------------------------------- mouse

void Vindu::wheelEvent(QWheelEvent* e) {
    if (!verktoey_->Wheel(*e)) Hjul(e->angleDelta().y(), e->position().toPoint());
    // Accepted even when nothing was zoomed, so the parent does not get the same turn of the
    // wheel.
    e->accept();
}

// Zooms about the pointer without animation; a point outside the viewport does nothing. It starts
// from the targets of a running animation, so quick turns add up. The step is recorded first,
// because GiMaalestokk and GiSenter must still give the old view.
void Vindu::Hjul(int delta, QPoint p) {
    if (!viewport()->rect().contains(p)) return;
    const XYMaalestokk s = MaalMaalestokk();
    const Punkt C = MaalSenter();
    const XYMaalestokk nyS = Skaler(s, HjulFaktor(delta));
    const Punkt P = KlientTilVerden(p);
    const Punkt nyC = HjulSenter(C, P, s, nyS);
    Zoom zoom(*this);
    RegistrerZoomOgPan(ZoomAndPanCommand(*this, nyS, nyC, GiMaalestokk(), GiSenter()));
    SettMaalestokk(nyS, false);
    SettSenter(nyC, true, false);
}

// The mouse goes to the tool; what it leaves gets Qt's handling (a right press
// then ends in the shortcut menu).
void Vindu::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton || e->button() == Qt::RightButton) Aktiver();
    if (!verktoey_->Press(*e)) QAbstractScrollArea::mousePressEvent(e);
}

void Vindu::mouseMoveEvent(QMouseEvent* e) {
    if (!verktoey_->Move(*e)) QAbstractScrollArea::mouseMoveEvent(e);
}

void Vindu::mouseReleaseEvent(QMouseEvent* e) {
    if (!verktoey_->Release(*e)) QAbstractScrollArea::mouseReleaseEvent(e);
}

// The tool is not asked about a double click, though the first press of the pair has already gone
// to it.
void Vindu::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        CmEgenskaper();
    else
        QAbstractScrollArea::mouseDoubleClickEvent(e);
}

// These four need the namespace prefix: inside the class, the member of the same name hides the
// free function.
void Vindu::VisMaalestokkDlg(bool vertikalFoerst) { GrafiskVindu::VisMaalestokkDlg(*this, vertikalFoerst); }
void Vindu::CmSenterDlg() { GrafiskVindu::CmSenterDlg(*this); }
void Vindu::CmRutenettDlg() { GrafiskVindu::CmRutenettDlg(*this); }
void Vindu::CmEgenskaper() { GrafiskVindu::CmEgenskaper(*this); }

}  // namespace GrafiskVindu
