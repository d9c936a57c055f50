#include "app/gui/TavoFrame.h"

#include "app/gui/Arrangement.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoApplication.h"
#include "app/gui/TavoHjelp.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/Version.h"
#include <QVBoxLayout>
#include <chrono>
#include <tuple>
#include "project/state/VindusTilstand.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/gui/window/Aapningsplass.h"
#include "ui/window/Synkronisering.h"
#include "platform/MessageBox.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "platform/gui/Icon.h"
#include "ui/gui/history/CommandHistoryDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QKeySequence>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using platform::toQt;

// ---------------------------------------------------------------------------------------
// ArrangertVindu and KlientVindu

ArrangertVindu::ArrangertVindu(QWidget* visning, std::string klassenavn) : klassenavn_(std::move(klassenavn)) {
    setAttribute(Qt::WA_DeleteOnClose);
    if (visning) setWidget(visning);
}

void ArrangertVindu::HuskNormal() {
    if (!isMaximized() && !isMinimized() && isVisible()) normal_ = geometry();
}

void ArrangertVindu::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    HuskNormal();
}

void ArrangertVindu::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    HuskNormal();
}

QRect ArrangertVindu::NormalRektangel() const {
    return normal_.isValid() ? normal_ : geometry();
}

void ArrangertVindu::SettNormalRektangel(const QRect& r) {
    normal_ = r;
    if (!isMaximized() && !isMinimized()) setGeometry(r);
}

std::string ArrangertVindu::SomTekst() const {
    VindusTilstand t;
    t.visning = isMaximized() ? VindusTilstand::kMaksimert
                              : isMinimized() ? VindusTilstand::kMinimert : VindusTilstand::kNormal;
    const QRect r = NormalRektangel();
    t.venstre = r.left();
    t.hoeyre = r.left() + r.width();
    t.topp = r.top();
    t.bunn = r.top() + r.height();
    const auto* grafisk = dynamic_cast<const GrafiskVindu::Vindu*>(widget());
    // The station the user left a window that follows stations at; a graphic window
    // keeps its own view in its properties.
    if (auto* sync = dynamic_cast<SyncWindow*>(widget()); sync && !grafisk) {
        SyncProfilnummer stasjon;
        if (sync->Svar(stasjon)) t.profilnummer = stasjon.profilnummer;
    }
    // The quantities keep the table the user left them on.
    if (const auto* mengder = dynamic_cast<const MengdeberegningView*>(widget()))
        if (const int fane = mengder->Faner()->currentIndex(); fane > 0) t.fane = fane;
    // A cross-section viewer keeps the properties of the window it shows.
    if (const auto* profil = dynamic_cast<const GrafiskProfilView*>(widget()))
        return t.SomTekst(nullptr, &profil->GiEgenskaper());
    return t.SomTekst(grafisk ? &grafisk->GiEgenskaper() : nullptr);
}

namespace {

// What the window's stored view keeps, as only the window knows it.
Visningsarter ArterAv(QWidget* visning) {
    Visningsarter arter;
    if (const GrafiskVindu::Vindu* grafisk = dynamic_cast<GrafiskVindu::Vindu*>(visning))
        std::tie(arter.senterX, arter.senterY) = grafisk->SenterArter();
    // A cross-section viewer makes its window only when it is shown, after its state
    // is read: its window kind's centre is known without one.
    if (dynamic_cast<GrafiskProfilView*>(visning))
        std::tie(arter.senterX, arter.senterY) = TverrprofilVindu::Senterarter();
    if (const auto* mengder = dynamic_cast<const MengdeberegningView*>(visning))
        arter.faner = static_cast<std::int32_t>(mengder->Faner()->count());
    return arter;
}

}  // namespace

std::optional<std::string> ArrangertVindu::LesTekst(const std::string& tekst) {
    VindusTilstand t;
    auto* grafisk = dynamic_cast<GrafiskVindu::Vindu*>(widget());
    std::unique_ptr<GrafiskVindu::Egenskaper> egenskaper;
    if (grafisk) {
        std::unique_ptr<Persistent::Class> kopi = grafisk->GiEgenskaper().Clone();
        egenskaper.reset(dynamic_cast<GrafiskVindu::Egenskaper*>(kopi.get()));
        if (egenskaper) kopi.release();
    }
    auto* profil = dynamic_cast<GrafiskProfilView*>(widget());
    std::unique_ptr<TverrprofilVinduEgenskaper> profilEgenskaper;
    if (profil) profilEgenskaper = std::make_unique<TverrprofilVinduEgenskaper>(profil->GiEgenskaper());
    t.LesTekst(tekst, egenskaper.get(), profilEgenskaper.get());
    const GrafiskVindu::Egenskaper* visningen = egenskaper ? egenskaper.get() : profilEgenskaper.get();
    // A window whose title ends with the station it shows (a cross-section window) is
    // named by its kind: it has shown no station yet, and the one it will show comes
    // later.
    std::string navn = platform::fromQt(widget() ? widget()->windowTitle() : windowTitle());
    if (const std::size_t rom = navn.rfind(' '); rom != std::string::npos && tkl::ParseDecimal(navn.substr(rom + 1)))
        navn.erase(rom);
    std::optional<std::string> utenfor = t.UtenforOmraade(navn, visningen, ArterAv(widget()));
    if (utenfor) {
        // Placed as it was, on the view it opens on.
        egenskaper.reset();
        profilEgenskaper.reset();
        t.profilnummer.reset();
        t.fane.reset();
    }
    if (t.hoeyre - t.venstre > 0 && t.bunn - t.topp > 0)
        SettNormalRektangel(QRect(t.venstre, t.topp, t.hoeyre - t.venstre, t.bunn - t.topp));
    if (t.visning == VindusTilstand::kMaksimert)
        showMaximized();
    else if (t.visning == VindusTilstand::kMinimert)
        showMinimized();
    else
        showNormal();
    if (grafisk && egenskaper) {
        grafisk->SettEgenskaper(std::move(egenskaper));
        grafisk->update();
        grafisk->FoelgHvisAltVises();
    }
    if (profil && profilEgenskaper) {
        profil->SettEgenskaper(*profilEgenskaper);
        if (GrafiskVindu::Vindu* v = profil->GiTverrprofilView()) v->FoelgHvisAltVises();
    }
    if (auto* mengder = dynamic_cast<MengdeberegningView*>(widget()); mengder && t.fane) mengder->VelgTabell(*t.fane);
    // Where the user left it, and nowhere the others would take it.
    PlasserVedAapning(widget(), t.profilnummer);
    return utenfor;
}

void KlientVindu::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    Tavo* app = Tavo::Instans();
    if (app && app->GiParsell() && app->GiInnstillinger().GiTilpassArrangement()) TilpassVinduer(*this);
}

const platform::ActionTable& LoesVindu::Handlinger() {
    using platform::ActionEntry;
    static const platform::ActionTable tabell{
        ActionEntry(Tavo::CM_SETTTILBAKE, Ressurstekst(Tavo::CM_SETTTILBAKE), {QKeySequence(Qt::Key_F12)}),
        ActionEntry(kLukk, Ressurstekst(kLukk), {QKeySequence(Qt::CTRL | Qt::Key_F4)}),
    };
    return tabell;
}

LoesVindu::LoesVindu(QWidget* eier, QWidget* visning, std::string klassenavn)
    : QWidget(eier, Qt::Window), visning_(visning), klassenavn_(std::move(klassenavn)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Named as the view, so that it can be told from the main window.
    const QString navn = visning->windowTitle();
    setWindowTitle(navn.isEmpty() ? platform::toQt(tkl::ProductName())
                                  : navn + " - " + platform::toQt(tkl::ProductName()));
    setWindowIcon(platform::Icon("tavo"));
    SetCommand(Tavo::CM_SETTTILBAKE, [this] {
        if (Tavo* app = Tavo::Instans()) app->SettTilbake(*this);
    });
    SetCommand(kLukk, [this] { close(); });
    auto* oppsett = new QVBoxLayout(this);
    oppsett->setContentsMargins(0, 0, 0, 0);
    menylinje_ = new QMenuBar(this);
    QMenu* vindu = Handlinger().BuildMenu(platform::ActionTable::Layout({Tavo::CM_SETTTILBAKE, kLukk}), this,
                                          menylinje_);
    vindu->setTitle(platform::toQt(Ressurstekst(19106)));
    menylinje_->addMenu(vindu);
    oppsett->setMenuBar(menylinje_);
    oppsett->addWidget(visning);
    Handlinger().InstallAccelerators(this);
    platform::CommandRouter::Instance().YieldToNearerShortcuts(this);
    visning->show();
}

QWidget* LoesVindu::TaVisning() {
    QWidget* v = visning_;
    visning_ = nullptr;
    if (v) {
        layout()->removeWidget(v);
        v->setParent(nullptr);
    }
    return v;
}

bool ArrangertVindu::HarTittelfelt() const { return !(windowFlags() & Qt::FramelessWindowHint); }

void ArrangertVindu::SettTittelfelt(bool vis) {
    if (vis == HarTittelfelt()) return;
    const bool synlig = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, !vis);
    if (synlig) show();
}

KlientVindu::KlientVindu(QWidget* parent) : QMdiArea(parent) {
    setBackground(QBrush(QColor(201, 211, 226)));
    setObjectName("KlientVindu");
    setFocusPolicy(Qt::StrongFocus);
}

bool KlientVindu::HarTittelfelt() const {
    auto* aktiv = dynamic_cast<ArrangertVindu*>(activeSubWindow());
    return !aktiv || aktiv->HarTittelfelt();
}

void KlientVindu::SettTittelfelt(bool vis) {
    for (QMdiSubWindow* w : subWindowList())
        if (auto* a = dynamic_cast<ArrangertVindu*>(w)) a->SettTittelfelt(vis);
}

void KlientVindu::Flislegg() {
    if (HarTittelfelt()) {
        tileSubWindows();
        return;
    }
    // Tiling lays windows out by their frames: show the title bars while it runs.
    SettTittelfelt(true);
    struct Skjul {
        KlientVindu* k;
        ~Skjul() { k->SettTittelfelt(false); }
    } skjul{this};
    tileSubWindows();
}

// ---------------------------------------------------------------------------------------
// TavoFrame

namespace {

// The tool bar, in order; 0 is a separator; the undo and redo buttons drop down.
constexpr int kVerktoeyFoer[] = {Tavo::CM_FILNY, Tavo::CM_FILAAPNE, Tavo::CM_FILLAGRE, 0,
                                 Tavo::CM_FORHAANDSVISNING, Tavo::CM_UTSKRIFT, 0};
constexpr int kVerktoeyEtter[] = {0,
                                  Tavo::CM_PROFILINNDELING, Tavo::CM_TVERRPROFILDATA, Tavo::CM_HORISONTALKURVATUR,
                                  Tavo::CM_VERTIKALKURVATUR, Tavo::CM_NORMALPROFIL,
                                  Tavo::CM_NORMALPROFILPARAMETER, Tavo::CM_LEDNINGER, Tavo::CM_STIKKRENNER,
                                  Tavo::CM_MENGDER, Tavo::CM_HORISONTALPLAN, Tavo::CM_TVERRPROFIL,
                                  Tavo::CM_LENGDEPROFIL, 0,
                                  Tavo::CM_OPPRETTTVERRPROFILER, Tavo::CM_LAGRAPPORT, 0,
                                  Tavo::CM_VINDUSARRANGEMENT, Tavo::CM_TITTELFELT};

// The drop-down buttons send their command themselves; they follow the enabler of
// the command's one action.
void FoelgHandling(QWidget* knapp, QAction* handling) {
    knapp->setEnabled(handling->isEnabled());
    knapp->setToolTip(handling->toolTip());
    QObject::connect(handling, &QAction::changed, knapp, [knapp, handling] {
        knapp->setEnabled(handling->isEnabled());
        knapp->setToolTip(handling->toolTip());
    });
}

// While long work runs with the wait cursor up, the frame lets the event loop turn
// at each progress step so that windows repaint, but no window takes input: keys
// and mouse are swallowed, except Escape, which cancels the work.
//
// Progress is shown a few times a second, not at every percent: a turn of the loop
// repaints every window that waits for it, which for a large project costs far more
// than the work between two steps (a save became twenty times slower than the
// writing itself).
class RammeObserver : public tkl::busy::StatusObserver, public QObject {
public:
    static constexpr std::chrono::milliseconds kIntervall{250};

    RammeObserver(tkl::busy::StatusDisplay& display, Clock klokke)
        : StatusObserver(display, klokke),
          klokke_(klokke ? std::move(klokke) : Clock([] { return std::chrono::steady_clock::now(); })) {}

    void Started() override {
        StatusObserver::Started();
        start_ = klokke_();
        vist_ = false;
    }

    void ProgressChanged(int percent) override {
        const auto naa = klokke_();
        // The step that brings the wait cursor up is never held back.
        const bool venteTid = !WaitCursorShown() && naa - start_ > kWaitDelay;
        if (vist_ && naa - sist_ < kIntervall && !venteTid) return;
        vist_ = true;
        sist_ = naa;
        StatusObserver::ProgressChanged(percent);
        // Not from inside a paint (a print preview page drawing a project that is
        // still being computed): the loop would paint into the painting window.
        if (!WaitCursorShown() || iLoekke_ || TavoApplication::Maler()) return;
        iLoekke_ = true;
        avbryt_ = false;
        qApp->installEventFilter(this);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        qApp->removeEventFilter(this);
        iLoekke_ = false;
        if (avbryt_) throw tkl::busy::Cancellation();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) avbryt_ = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

private:
    Clock klokke_;
    std::chrono::steady_clock::time_point start_{};
    std::chrono::steady_clock::time_point sist_{};
    bool vist_ = false;
    bool iLoekke_ = false;
    bool avbryt_ = false;
};

}  // namespace

TavoFrame::TavoFrame(Tavo& app, const std::string& tittel, tkl::busy::StatusObserver::Clock klokke)
    : app_(app),
      tittel_(tittel),
      klient_(new KlientVindu(this)),
      klokke_(klokke ? klokke : tkl::busy::StatusObserver::Clock([] { return std::chrono::steady_clock::now(); })) {
    setObjectName("TavoFrame");
    setWindowTitle(toQt(tittel));
    setWindowIcon(platform::Icon("tavo"));
    setCentralWidget(klient_);
    setAcceptDrops(true);
    LagMeny();
    LagVerktoeylinje();
    LagStatuslinje();
    observer_ = std::make_unique<RammeObserver>(*this, std::move(klokke));
    // The keys of the main menu. Cut, copy and paste are the grids' own: each grid
    // has these keys itself, and a second shortcut on the same key would make both
    // ambiguous, so that neither fired.
    for (const platform::ActionEntry& e : app_.Handlinger().Entries())
        if (e.id != Tavo::CM_KLIPPUT && e.id != Tavo::CM_KOPIER && e.id != Tavo::CM_LIMINN)
            app_.Handlinger().InstallAccelerators(this, e.id);
    // A view's own key (a table's Ctrl+S, a plan's Ctrl+O) wins where the focus is
    // in that view; everywhere else the main menu's key runs.
    platform::CommandRouter::Instance().YieldToNearerShortcuts(this);
    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(1000);
    connect(statusTimer_, &QTimer::timeout, this, [this] {
        try {
            OppdaterStatus();
            app_.StartIdle();
        } catch (const std::exception& e) {
            app_.Krasj(&e);
        }
    });
    statusTimer_->start();
    // The application's step after start runs once the frame is up and the event
    // loop delivers it.
    QTimer::singleShot(0, this, [this] {
        try {
            app_.EtterOppstart();
        } catch (const std::exception& e) {
            app_.Krasj(&e);
        }
        TavoApplication::HjelpetraaderVedNesteVenting();
        TavoApplication::EndStartHeapOnceDrawn(*this);
    });
}

TavoFrame::~TavoFrame() {
    statusTimer_->stop();
    observer_.reset();
}

void TavoFrame::LagMeny() {
    const platform::ActionTable& t = app_.Handlinger();
    auto& router = platform::CommandRouter::Instance();
    auto leggTil = [&](QMenu* meny, std::initializer_list<int> ider) {
        for (int id : ider) {
            if (id == 0) {
                meny->addSeparator();
                continue;
            }
            const platform::ActionEntry& e = t.Get(id);
            QAction* a = router.Action(id);
            a->setText(toQt(e.MenuText()));
            a->setToolTip(toQt(e.text).remove('&'));
            if (!e.icon.empty()) a->setIcon(platform::Icon(e.icon));
            a->setIconVisibleInMenu(true);
            meny->addAction(a);
        }
    };
    auto popup = [&](QMenu* foreldre, int tekst) {
        QMenu* m = foreldre ? foreldre->addMenu(toQt(Ressurstekst(tekst))) : menuBar()->addMenu(toQt(Ressurstekst(tekst)));
        router.WatchMenu(m);
        m->installEventFilter(this);
        return m;
    };
    filMeny_ = popup(nullptr, 19100);
    leggTil(filMeny_, {Tavo::CM_FILNY, Tavo::CM_FILAAPNE, Tavo::CM_FILLAGRE, Tavo::CM_FILLAGRESOM, 0});
    QMenu* import = popup(filMeny_, 19101);
    leggTil(import, {Tavo::CM_IMPORTKART, Tavo::CM_IMPORTTVERRPROFILER, Tavo::CM_IMPORTHORISONTAL,
                     Tavo::CM_IMPORTVERTIKAL, Tavo::CM_IMPORTNORMALPROFIL, Tavo::CM_IMPORTLEDNINGER});
    QMenu* eksport = popup(filMeny_, 19102);
    leggTil(eksport, {Tavo::CM_EKSPORTTVERRPROFILER, Tavo::CM_EKSPORTHORISONTAL, Tavo::CM_EKSPORTVERTIKAL,
                      Tavo::CM_EKSPORTNORMALPROFIL, Tavo::CM_EKSPORTLEDNINGER, Tavo::CM_EKSPORTKONSTRUKSJON,
                      Tavo::CM_EKSPORTRAPPORT});
    leggTil(filMeny_, {0, Tavo::CM_ADMINFO, 0, Tavo::CM_FORHAANDSVISNING, Tavo::CM_UTSKRIFT});
    nyligeStart_ = filMeny_->addSeparator();
    leggTil(filMeny_, {Tavo::CM_AVSLUTT});

    QMenu* rediger = popup(nullptr, 19103);
    leggTil(rediger, {Tavo::CM_ANGRE, Tavo::CM_GJOEROM, 0, Tavo::CM_KLIPPUT, Tavo::CM_KOPIER, Tavo::CM_LIMINN, 0,
                      Tavo::CM_KOMMANDOHISTORIE});
    QMenu* vis = popup(nullptr, 19104);
    leggTil(vis, {Tavo::CM_PROFILINNDELING, Tavo::CM_TVERRPROFILDATA, Tavo::CM_VERTIKALKURVATUR,
                  Tavo::CM_HORISONTALKURVATUR, Tavo::CM_NORMALPROFIL, Tavo::CM_NORMALPROFILPARAMETER,
                  Tavo::CM_LEDNINGER, Tavo::CM_STIKKRENNER, 0, Tavo::CM_HORISONTALPLAN, Tavo::CM_TVERRPROFIL,
                  Tavo::CM_LENGDEPROFIL, 0, Tavo::CM_MENGDER, Tavo::CM_KOSTNADER});
    QMenu* verktoey = popup(nullptr, 19105);
    leggTil(verktoey, {Tavo::CM_OPPRETTTVERRPROFILER, Tavo::CM_OPPRETTVERTIKAL, Tavo::CM_OPPRETTLEDNING, 0,
                       Tavo::CM_LAGRAPPORT, 0, Tavo::CM_ALTERNATIVER});
    QMenu* vindu = popup(nullptr, 19106);
    vinduMeny_ = vindu;
    connect(vindu, &QMenu::aboutToShow, this, [this] { OppdaterVinduliste(); });
    connect(klient_, &QMdiArea::subWindowActivated, this, [this] { OppdaterVinduliste(); });
    leggTil(vindu, {Tavo::CM_NYTTVINDU, Tavo::CM_ORDNE, Tavo::CM_LUKKALLE, 0, Tavo::CM_TITTELFELT,
                    Tavo::CM_FRYSVINDU, Tavo::CM_SYNKRONISERING, 0, Tavo::CM_LAGREARRANGEMENT,
                    Tavo::CM_VINDUSARRANGEMENT, Tavo::CM_STANDARDARRANGEMENT, Tavo::CM_TILPASSARRANGEMENT, 0,
                    Tavo::CM_RIVLOES});
    QMenu* hjelp = popup(nullptr, 19107);
    leggTil(hjelp, {Tavo::CM_HJELPINNHOLD, Tavo::CM_HJELPSOEK, Tavo::CM_KUNDESTOETTE, 0, Tavo::CM_OM});
    OppdaterNyligeFiler();
}

void TavoFrame::LagVerktoeylinje() {
    verktoey_ = addToolBar(toQt("Verktøylinje"));
    verktoey_->setObjectName("Verktoeylinje");
    verktoey_->setMovable(false);
    verktoey_->setIconSize(QSize(20, 20));
    const platform::ActionTable& t = app_.Handlinger();
    auto& router = platform::CommandRouter::Instance();
    auto fyll = [&](const int* ider, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (ider[i] == 0) {
                verktoey_->addSeparator();
                continue;
            }
            const platform::ActionEntry& e = t.Get(ider[i]);
            QAction* a = router.Action(ider[i]);
            a->setText(toQt(e.MenuText()));
            a->setToolTip(toQt(e.text).remove('&'));
            if (!e.icon.empty()) a->setIcon(platform::Icon(e.icon));
            a->setEnabled(false);  // until the enablers have run
            verktoey_->addAction(a);
        }
    };
    fyll(kVerktoeyFoer, std::size(kVerktoeyFoer));
    auto* angre = new TUndoButtonGadget(verktoey_);
    angre->setObjectName("Angre");
    FoelgHandling(angre, router.Action(Tavo::CM_ANGRE));
    verktoey_->addWidget(angre);
    auto* gjoerOm = new TRedoButtonGadget(verktoey_);
    gjoerOm->setObjectName("GjoerOm");
    FoelgHandling(gjoerOm, router.Action(Tavo::CM_GJOEROM));
    verktoey_->addWidget(gjoerOm);
    fyll(kVerktoeyEtter, std::size(kVerktoeyEtter));
}

void TavoFrame::LagStatuslinje() {
    melding_ = new QLabel(this);
    melding_->setObjectName("Melding");
    beregning_ = new QLabel(this);
    beregning_->setObjectName("Rute2");
    beregning_->setMinimumWidth(130);
    antall_ = new QLabel(this);
    antall_->setObjectName("Rute3");
    antall_->setMinimumWidth(170);
    statusBar()->addWidget(melding_, 1);
    statusBar()->addPermanentWidget(beregning_);
    statusBar()->addPermanentWidget(antall_);
    // Menu hints go to the message area too.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& tekst) {
        if (!tekst.isEmpty()) melding_->setText(tekst);
    });
}

QLabel* TavoFrame::Rute(int id) const {
    return id == kBeregning ? beregning_ : id == kTverrprofiler ? antall_ : nullptr;
}

QString TavoFrame::Melding() const { return melding_->text(); }

QMenu* TavoFrame::Meny(const std::string& tekst) const {
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == toQt(tekst)) return a->menu();
    return nullptr;
}

void TavoFrame::OppdaterStatus() {
    constexpr int kFerdig = 665;             // "Beregning ferdig"
    constexpr int kFerdigUtenEtt = 666;      // "Beregning ferdig: %s tverrprofil ikke beregnet"
    constexpr int kFerdigUtenFlere = 668;    // "Beregning ferdig: %s tverrprofiler ikke beregnet"
    const int n = app_.GiBeregningsgrad();
    // A calculation that has ended says so, with the cross-sections it could not
    // compute, instead of a percentage that never moves and looks as if it hung.
    const int ikkeBeregnet = n >= 0 ? app_.GiIkkeBeregnetNaarFerdig() : -1;
    if (n < 0)
        beregning_->setText(QString());
    else if (ikkeBeregnet == 0)
        beregning_->setText(toQt(Ressurstekst(kFerdig)));
    else if (ikkeBeregnet > 0)
        beregning_->setText(toQt(tavo_app::Format(Ressurstekst(ikkeBeregnet == 1 ? kFerdigUtenEtt : kFerdigUtenFlere),
                                                  std::to_string(ikkeBeregnet))));
    else
        beregning_->setText(toQt(Ressurstekst(660) + ": " + std::to_string(n) + "%"));
    const int antall = app_.GiAntallTverrprofiler();
    if (antall >= 0) antall_->setText(toQt(Ressurstekst(661) + ": " + std::to_string(antall)));
}

void TavoFrame::OppdaterMenybilder() {
    // The icons are drawn anew for the palette in use.
    const platform::ActionTable& t = app_.Handlinger();
    for (const platform::ActionEntry& e : t.Entries())
        if (!e.icon.empty()) platform::CommandRouter::Instance().Action(e.id)->setIcon(platform::Icon(e.icon));
    klient_->setBackground(QBrush(QColor(201, 211, 226)));
    update();
}

void TavoFrame::OppdaterNyligeFiler() {
    for (QAction* a : nyligeHandlinger_) {
        filMeny_->removeAction(a);
        delete a;
    }
    nyligeHandlinger_.clear();
    const auto& filer = app_.GiNyligeFiler().Filer();
    QAction* foer = filMeny_->actions().value(filMeny_->actions().indexOf(nyligeStart_) + 1);
    const std::vector<std::string> tekster = NyligeFiler::Menytekster(filer);
    for (std::size_t i = 0; i < filer.size(); ++i) {
        auto* a = new QAction(toQt(tekster[i]), filMeny_);
        const std::filesystem::path fil = filer[i];
        connect(a, &QAction::triggered, this, [this, fil] {
            try {
                app_.AapneParsell(fil);
            } catch (const std::exception& e) {
                app_.Krasj(&e);
            }
        });
        filMeny_->insertAction(foer, a);
        nyligeHandlinger_.push_back(a);
    }
    if (!filer.empty()) {
        QAction* skille = new QAction(filMeny_);
        skille->setSeparator(true);
        filMeny_->insertAction(foer, skille);
        nyligeHandlinger_.push_back(skille);
    }
}

void TavoFrame::OppdaterVinduliste() {
    if (!vinduMeny_) return;
    for (QAction* a : vindusHandlinger_) {
        vinduMeny_->removeAction(a);
        a->deleteLater();
    }
    vindusHandlinger_.clear();
    const QList<QMdiSubWindow*> vinduer = klient_->subWindowList(QMdiArea::CreationOrder);
    if (vinduer.isEmpty()) return;
    auto* skille = new QAction(vinduMeny_);
    skille->setSeparator(true);
    vinduMeny_->addAction(skille);
    vindusHandlinger_.push_back(skille);
    QMdiSubWindow* aktiv = klient_->activeSubWindow();
    for (qsizetype i = 0; i < vinduer.size(); ++i) {
        QMdiSubWindow* vindu = vinduer[i];
        QString tekst = vindu->windowTitle();
        if (tekst.isEmpty() && vindu->widget()) tekst = vindu->widget()->windowTitle();
        tekst.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine are chosen by their digit, as the menu convention has it.
        const QString nummer = QString::number(i + 1);
        auto* a = new QAction((i < 9 ? QStringLiteral("&") : QString()) + nummer + QLatin1Char(' ') + tekst, vinduMeny_);
        a->setCheckable(true);
        a->setChecked(vindu == aktiv);
        QPointer<QMdiSubWindow> maal(vindu);
        connect(a, &QAction::triggered, this, [this, maal] {
            if (!maal) return;
            if (maal->isMinimized()) maal->showNormal();
            klient_->setActiveSubWindow(maal);
            if (maal->widget()) maal->widget()->setFocus();
        });
        vinduMeny_->addAction(a);
        vindusHandlinger_.push_back(a);
    }
}

void TavoFrame::SettDokumenttittel(const std::string& tittel) {
    setWindowTitle(toQt(tittel.empty() ? tittel_ : tittel_ + " - " + tittel));
}

std::vector<LoesVindu*> TavoFrame::LoesVinduer() const {
    // LoesVindu has no meta-object of its own: qobject_cast cannot tell it apart.
    std::vector<LoesVindu*> vinduer;
    for (QObject* barn : children())
        if (auto* v = dynamic_cast<LoesVindu*>(barn); v && v->isVisible()) vinduer.push_back(v);
    return vinduer;
}

void TavoFrame::LukkLoesVinduer() {
    for (LoesVindu* v : LoesVinduer()) v->close();
}

void TavoFrame::SetStatusText(const std::string& text) {
    // The label asks for its paint at the next turn of the event loop itself.
    melding_->setText(toQt(platform::ShownText(text)));
    const auto naa = klokke_();
    if (meldingMalt_ && naa - *meldingMalt_ < kMeldingIntervall) return;
    meldingMalt_ = naa;
    melding_->repaint();
}

void TavoFrame::SetWaitCursor(bool on) {
    if (on == ventemarkoer_) return;
    ventemarkoer_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool TavoFrame::IsMainWindowEnabled() const { return isEnabled(); }

void TavoFrame::EnableMainWindow(bool enable) {
    // A disabled frame loses the keyboard focus; it goes back where it was, so the
    // keys of the menu answer again at once.
    if (!enable) fokus_ = QApplication::focusWidget();
    setEnabled(enable);
    if (enable) {
        if (fokus_ && isAncestorOf(fokus_))
            fokus_->setFocus();
        else
            klient_->setFocus();
        fokus_ = nullptr;
    }
}

void TavoFrame::closeEvent(QCloseEvent* event) {
    bool lukk = false;
    try {
        lukk = app_.CanClose();
    } catch (const std::exception& e) {
        app_.Krasj(&e);
    }
    if (lukk)
        event->accept();
    else
        event->ignore();
}

void TavoFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TavoFrame::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    Slipp(*event->mimeData());
}

void TavoFrame::Slipp(const QMimeData& data) {
    std::vector<std::filesystem::path> filer;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) filer.push_back(platform::fromQtPath(url.toLocalFile()));
    try {
        app_.EvDropFiles(filer);
    } catch (const std::exception& e) {
        app_.Krasj(&e);
    }
}

void TavoFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ThemeChange) {
        OppdaterMenybilder();
        // Every view is built again in the new look.
        if (event->type() == QEvent::ThemeChange) app_.GjenskapVinduer();
    }
}


bool TavoFrame::eventFilter(QObject* watched, QEvent* event) {
    // F1 on a menu item shows the help of its command.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* meny = qobject_cast<QMenu*>(watched); meny && meny->activeAction()) {
            for (const platform::ActionEntry& e : app_.Handlinger().Entries()) {
                if (platform::CommandRouter::Instance().Action(e.id) == meny->activeAction()) {
                    app_.ShowHelp(e.id, tkl::HelpApp::kCommand);
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
