#include "tests/app/gui/TavoFixture.h"

#include "platform/Profile.h"
#include "platform/StartHeap.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/help/Shell.h"
#include "ui/gui/history/CommandHistoryDialog.h"

#include "app/gui/TavoApplication.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QThreadPool>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

using platform::fromQt;

namespace {

std::vector<std::string> Tekster(const QList<QAction*>& handlinger) {
    std::vector<std::string> t;
    for (QAction* a : handlinger) t.push_back(a->isSeparator() ? "-" : fromQt(a->text()));
    return t;
}

}  // namespace

// At start Qt's painting keeps to one thread; the pool has its full number again
// when the program first waits after the first project's windows are made.
TEST_F(TavoFixture, PaintingHelperThreadsReturnOnceTheStartIsDone) {
    QThreadPool* traader = QThreadPool::globalInstance();
    const int foer = traader->maxThreadCount();
    traader->setMaxThreadCount(4);
    TavoApplication::TegnUtenHjelpetraader();
    EXPECT_EQ(traader->maxThreadCount(), 1);
    QEventLoop loekke;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loekke,
                     [&] {
                         if (Frame() && Frame()->isVisible()) loekke.quit();
                     });
    Start();
    EXPECT_EQ(traader->maxThreadCount(), 1);
    loekke.exec();
    EXPECT_EQ(traader->maxThreadCount(), 4);
    traader->setMaxThreadCount(foer);
}

// (The sanitizer's allocator has no heap of the system's to reserve.)
#if !defined(__SANITIZE_ADDRESS__)
// The start's heap reserve holds the pictures of the first paint: it is given up
// once the program waits with the main window drawn.
TEST_F(TavoFixture, StartHeapReserveEndsOnceTheMainWindowIsDrawn) {
    ASSERT_TRUE(platform::BeginStartHeap(std::size_t{8} << 20));
    bool tegnetFoerSlutt = false;
    QEventLoop loekke;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loekke, [&] {
        if (!Frame() || !Frame()->windowHandle() || !Frame()->windowHandle()->isExposed()) return;
        tegnetFoerSlutt = platform::StartHeapActive() || tegnetFoerSlutt;
        loekke.quit();
    });
    Start();
    loekke.exec();
    EXPECT_TRUE(tegnetFoerSlutt);
    QTRY_VERIFY(!platform::StartHeapActive());
}
#endif

TEST_F(TavoFixture, MenuTreeAndTexts) {
    Start();
    using V = std::vector<std::string>;
    EXPECT_EQ(Tekster(Frame()->menuBar()->actions()),
              (V{"&Fil", "&Rediger", "&Vis", "V&erktøy", "Vi&ndu", "&Hjelp"}));
    EXPECT_EQ(Tekster(Meny("&Fil")->actions()),
              (V{"&Ny\tCtrl+N", "Å&pne...\tCtrl+O", "&Lagre\tCtrl+S", "Lagre &som...", "-", "&Import", "&Eksport",
                 "-", "A&dministrativ informasjon...", "-", "&Forhåndsvisning", "&Utskrift...\tCtrl+P", "-",
                 "&Avslutt\tAlt+F4"}));
    QMenu* import = Punkt(Meny("&Fil"), "&Import")->menu();
    EXPECT_EQ(Tekster(import->actions()), (V{"&Kart...", "&Tverrprofiler...", "&Horisontalkurvatur...",
                                               "&Vertikalkurvatur...", "&Normalprofil...", "&Ledninger..."}));
    QMenu* eksport = Punkt(Meny("&Fil"), "&Eksport")->menu();
    EXPECT_EQ(Tekster(eksport->actions()),
              (V{"&Tverrprofiler...", "&Horisontalkurvatur...", "&Vertikalkurvatur...", "&Normalprofil...",
                 "&Ledninger...", "&Konstruksjon...", "&Rapport..."}));
    EXPECT_EQ(Tekster(Meny("&Rediger")->actions()),
              (V{"&Angre\tCtrl+Z", "&Gjør om\tCtrl+Y", "-", "Klipp &ut\tCtrl+X", "&Kopier\tCtrl+C",
                 "&Lim inn\tCtrl+V", "-", "Kommando&historie..."}));
    EXPECT_EQ(Tekster(Meny("&Vis")->actions()),
              (V{"&Profilinndeling", "Tverrprofil&data", "&Vertikalkurvatur", "&Horisontalkurvatur",
                 "&Normalprofil", "No&rmalprofilparameter", "L&edninger", "Sti&kkrenner", "-", "H&orisontalplan",
                 "&Tverrprofil", "&Lengdeprofil", "-", "&Mengder", "Ko&stnader"}));
    EXPECT_EQ(Tekster(Meny("V&erktøy")->actions()),
              (V{"Opprett &tverrprofiler...", "Opprett &vertikalkurvatur...", "Opprett &ledning...", "-",
                 "Lag &rapport...", "-", "&Alternativer..."}));
    EXPECT_EQ(Tekster(Meny("Vi&ndu")->actions()),
              (V{"&Nytt vindu", "Ordne &side ved side", "&Lukk alle vinduer", "-", "Skjul &tittelfelt\tF7",
                 "&Frys vindu\tF8", "S&ynkronisering\tCtrl+F8", "-", "Lagre &arrangement...\tCtrl+F9",
                 "&Vindusarrangement...\tF9", "S&ett standard arrangement", "T&ilpass arrangement\tShift+F9", "-",
                 "&Riv løs vindu"}));
    EXPECT_EQ(Tekster(Meny("&Hjelp")->actions()),
              (V{"&Innhold", "&Søk etter hjelp om...", "&Kundestøtte", "-", "&Om Tavo Oxa..."}));
    // One action per command: the menu's and the tool bar's are the same object.
    EXPECT_EQ(Punkt(Meny("&Fil"), "&Ny"), platform::CommandRouter::Instance().Action(Tavo::CM_FILNY));
    EXPECT_TRUE(Frame()->Verktoeylinje()->actions().contains(Punkt(Meny("&Fil"), "&Ny")));
    // The pictures of the menu.
    EXPECT_FALSE(Punkt(Meny("&Fil"), "&Lagre")->icon().isNull());
    EXPECT_FALSE(Punkt(Meny("&Hjelp"), "&Innhold")->icon().isNull());
    // A picture of the open menu, to look at.
    platform::CommandRouter::Instance().UpdateAll();
    QMenu* fil = Meny("&Fil");
    fil->popup(Frame()->mapToGlobal(QPoint(0, 20)));
    QCoreApplication::processEvents();
    fil->grab().save(QString::fromStdString((tavo::test::artifactDir() / "tavo-fil-meny.png").string()));
    QMenu* vindu = Meny("Vi&ndu");
    fil->hide();
    vindu->popup(Frame()->mapToGlobal(QPoint(0, 20)));
    QCoreApplication::processEvents();
    vindu->grab().save(QString::fromStdString((tavo::test::artifactDir() / "tavo-vindu-meny.png").string()));
    vindu->hide();
}

TEST_F(TavoFixture, AcceleratorsComeFromTheTable) {
    Start();
    struct Tast {
        int id;
        QKeySequence tast;
    };
    const Tast taster[] = {
        {Tavo::CM_FILNY, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Tavo::CM_FILAAPNE, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Tavo::CM_FILLAGRE, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Tavo::CM_UTSKRIFT, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {Tavo::CM_ANGRE, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Tavo::CM_GJOEROM, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {Tavo::CM_TITTELFELT, QKeySequence(Qt::Key_F7)},
        {Tavo::CM_FRYSVINDU, QKeySequence(Qt::Key_F8)},
        {Tavo::CM_SYNKRONISERING, QKeySequence(Qt::CTRL | Qt::Key_F8)},
        {Tavo::CM_LAGREARRANGEMENT, QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {Tavo::CM_VINDUSARRANGEMENT, QKeySequence(Qt::Key_F9)},
        {Tavo::CM_TILPASSARRANGEMENT, QKeySequence(Qt::SHIFT | Qt::Key_F9)},
        {Tavo::CM_AVSLUTT, QKeySequence(Qt::ALT | Qt::Key_F4)},
    };
    for (const Tast& t : taster) {
        const auto& keys = app_->Handlinger().Get(t.id).keys;
        ASSERT_EQ(keys.size(), 1u) << t.id;
        EXPECT_EQ(keys[0], t.tast) << t.id;
    }
    // Ctrl+F8 twice: the option flips and is written each time.
    const bool foer = app_->GiInnstillinger().GiVinduSynkronisering();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_F8, Qt::ControlModifier);
    EXPECT_NE(app_->GiInnstillinger().GiVinduSynkronisering(), foer);
    EXPECT_EQ(platform::Profile("Alternativer", ini_).GetInt("VinduSynkronisering", -1), foer ? 0 : 1);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(app_->GiInnstillinger().GiVinduSynkronisering(), foer);
    EXPECT_EQ(platform::Profile("Alternativer", ini_).GetInt("VinduSynkronisering", -1), foer ? 1 : 0);
    // The check mark follows the option.
    QAction* synk = platform::CommandRouter::Instance().Action(Tavo::CM_SYNKRONISERING);
    platform::CommandRouter::Instance().UpdateActions({synk});
    EXPECT_TRUE(synk->isEnabled());
    EXPECT_EQ(synk->isChecked(), foer);
}

TEST_F(TavoFixture, ToolBarInTheFramesOrder) {
    Start();
    QToolBar* bar = Frame()->Verktoeylinje();
    auto& router = platform::CommandRouter::Instance();
    std::vector<int> ider;
    int skiller = 0;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            ++skiller;
            ider.push_back(0);
            continue;
        }
        if (QWidget* w = bar->widgetForAction(a); dynamic_cast<TUndoRedoButton*>(w)) {
            ider.push_back(static_cast<TUndoRedoButton*>(w)->Angre() ? Tavo::CM_ANGRE : Tavo::CM_GJOEROM);
            continue;
        }
        bool funnet = false;
        for (const auto& e : app_->Handlinger().Entries())
            if (router.Action(e.id) == a) {
                ider.push_back(e.id);
                funnet = true;
            }
        EXPECT_TRUE(funnet) << fromQt(a->text());
    }
    EXPECT_EQ(ider, (std::vector<int>{24331, 24332, 24333, 0, 230, 240, 0, 24321, 24329, 0, 280, 281, 282, 283,
                                      285, 286, 287, 288, 295, 290, 291, 292, 0, 300, 301, 0, 411, 401}));
    EXPECT_EQ(skiller, 5);
    // Buttons follow the enablers: Ny is on, Lagre is off for an unchanged project.
    router.UpdateAll();
    EXPECT_TRUE(router.Action(Tavo::CM_FILNY)->isEnabled());
    EXPECT_FALSE(router.Action(Tavo::CM_FILLAGRE)->isEnabled());
    app_->GiParsell()->SetDirty();
    router.UpdateAll();
    EXPECT_TRUE(router.Action(Tavo::CM_FILLAGRE)->isEnabled());
}

TEST_F(TavoFixture, StatusPanesShowTheCalculation) {
    Start();
    TestKilde kilde({true, false, true});
    app_->SettTverrprofilkilde(&kilde);
    Frame()->OppdaterStatus();
    EXPECT_EQ(fromQt(Frame()->Rute(2)->text()), "Beregning: 67%");
    EXPECT_EQ(fromQt(Frame()->Rute(3)->text()), "Antall tverrprofiler: 3");
    kilde.gyldig[1] = true;
    Frame()->OppdaterStatus();
    EXPECT_EQ(fromQt(Frame()->Rute(2)->text()), "Beregning ferdig");
    // Without a project pane 2 empties and pane 3 keeps its last count.
    app_->LukkParsell();
    Frame()->OppdaterStatus();
    EXPECT_EQ(fromQt(Frame()->Rute(2)->text()), "");
    EXPECT_EQ(fromQt(Frame()->Rute(3)->text()), "Antall tverrprofiler: 3");
    app_->SettTverrprofilkilde(nullptr);
}

// The calculation pane says when the calculation has ended, and how many
// cross-sections it could not compute, rather than stay at a percentage as if it
// hung: the project's result is valid (its calculation took what it needs), or every
// cross-section is computed.
TEST_F(TavoFixture, StatusPaneSaysWhenTheCalculationHasEnded) {
    Start();
    struct Kilde : TestKilde {
        using TestKilde::TestKilde;
        bool ResultatGyldig() const override { return resultat; }
        bool resultat = false;
    };
    const struct {
        std::vector<bool> gyldig;
        bool resultat;
        const char* rute;
    } tilfeller[] = {
        {{true, false, true, false, true, true, false}, false, "Beregning: 58%"},
        {{true, false, true, false, true, true, false}, true, "Beregning ferdig: 3 tverrprofiler ikke beregnet"},
        {{true, false, true}, true, "Beregning ferdig: 1 tverrprofil ikke beregnet"},
        {{true, true, true}, true, "Beregning ferdig"},
        {{true, true, true}, false, "Beregning ferdig"},
    };
    for (const auto& t : tilfeller) {
        Kilde kilde(t.gyldig);
        kilde.resultat = t.resultat;
        app_->SettTverrprofilkilde(&kilde);
        Frame()->OppdaterStatus();
        EXPECT_EQ(fromQt(Frame()->Rute(2)->text()), t.rute);
    }
    app_->SettTverrprofilkilde(nullptr);
}

// Work shorter than 500 ms shows its text only; longer work shows the wait cursor
// and disables the frame until it ends.
TEST_F(TavoFixture, ProgressDisplayWaitsHalfASecond) {
    Start();
    auto& obs = Frame()->Observer();
    obs.Started();
    EXPECT_EQ(fromQt(Frame()->Melding()), "Vent, arbeid pågår");
    obs.MessageChanged("Pakker ut parsellfil");
    naa_ += std::chrono::milliseconds(500);
    obs.ProgressChanged(40);
    EXPECT_EQ(fromQt(Frame()->Melding()), "Pakker ut parsellfil: 40 %");
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_FALSE(obs.WaitCursorShown());
    naa_ += std::chrono::milliseconds(1);
    obs.ProgressChanged(41);
    EXPECT_FALSE(Frame()->isEnabled());
    EXPECT_TRUE(obs.WaitCursorShown());
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    obs.Finished();
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_EQ(fromQt(Frame()->Melding()), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Short work that starts and ends many times in a row (the pens of a window's
// settings, read one by one) paints the message area at once only the first time
// in an interval; the text it ends with is painted when the event loop turns, and
// a text after the interval is painted at once again.
TEST_F(TavoFixture, ShortWorkInARowPaintsTheMessageAreaOncePerInterval) {
    Start();
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    auto* melding = Frame()->statusBar()->findChild<QLabel*>("Melding");
    ASSERT_NE(melding, nullptr);
    QCoreApplication::processEvents();
    struct Maling : QObject {
        int antall = 0;
        QString tekst;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                ++antall;
                tekst = static_cast<QLabel*>(o)->text();
            }
            return false;
        }
    } maling;
    melding->installEventFilter(&maling);
    naa_ += std::chrono::seconds(1);
    for (int i = 0; i < 50; ++i) tkl::busy::Section kort(0, 100);
    EXPECT_EQ(maling.antall, 1);
    EXPECT_EQ(fromQt(maling.tekst), "Vent, arbeid pågår");
    EXPECT_EQ(fromQt(Frame()->Melding()), "");
    QTRY_COMPARE(maling.antall, 2);
    EXPECT_EQ(fromQt(maling.tekst), "");

    naa_ += TavoFrame::kMeldingIntervall;
    tkl::busy::Section arbeid("Beregner", 100, 100);
    EXPECT_EQ(maling.antall, 3);
    EXPECT_EQ(fromQt(maling.tekst), "Vent, arbeid pågår");
    melding->removeEventFilter(&maling);
}

TEST_F(TavoFixture, ViewsGetAnArrangedChildWithTheirIcon) {
    Start();
    auto* visning = new QWidget;
    visning->resize(5000, 200);
    QMdiSubWindow* barn = app_->EvNyVisning(visning, "class LengdeprofilView");
    ASSERT_NE(barn, nullptr);
    EXPECT_EQ(static_cast<ArrangertVindu*>(barn)->Klassenavn(), "class LengdeprofilView");
    EXPECT_FALSE(barn->windowIcon().isNull());
    // Cut to the client's width.
    EXPECT_LE(barn->geometry().right(), Frame()->Klient()->viewport()->rect().right());
    // A class without an icon gets no child.
    auto* indre = new QWidget;
    EXPECT_EQ(app_->EvNyVisning(indre, "class KartLagskilleView"), nullptr);
    delete indre;
    // After a maximised child a new one opens maximised.
    barn->showMaximized();
    QMdiSubWindow* ny = app_->EvNyVisning(new QWidget, "class HorisontalplanView");
    ASSERT_NE(ny, nullptr);
    EXPECT_TRUE(ny->isMaximized());
    // Hidden title bars stay hidden through a tiling.
    Frame()->Klient()->setActiveSubWindow(ny);
    Frame()->Klient()->SettTittelfelt(false);
    EXPECT_FALSE(Frame()->Klient()->HarTittelfelt());
    Frame()->Klient()->Flislegg();
    EXPECT_FALSE(Frame()->Klient()->HarTittelfelt());
    QCoreApplication::processEvents();
    QImage bilde = Frame()->grab().toImage();
    bilde.save(QString::fromStdString((tavo::test::artifactDir() / "tavo-frame.png").string()));
}

// An error thrown by a command handler never crosses the event loop: the crash
// handling gets it.
TEST_F(TavoFixture, ErrorsOfCommandsGoToTheCrashHandling) {
    Start();
    std::string feil;
    app_->SettKrasjbehandler([&](const std::exception* e) { feil = e ? e->what() : "?"; });
    platform::CommandRouter::Instance().Route(Tavo::CM_KRASJ, Frame());
    EXPECT_EQ(feil, "Tavo::CmFilGenererKrasj: Bruker ga kommando om krasj!");
}

// During long work no window takes input; Escape cancels the work. The progress is
// shown, and the event loop turned, a few times a second, not at every step.
TEST_F(TavoFixture, LongWorkTakesNoInputButEscape) {
    using namespace std::chrono_literals;
    Start();
    auto& obs = Frame()->Observer();
    auto* melding = Frame()->statusBar()->findChild<QLabel*>("Melding");
    ASSERT_NE(melding, nullptr);
    obs.Started();
    obs.MessageChanged("Beregner");
    naa_ += 600ms;
    obs.ProgressChanged(10);
    ASSERT_TRUE(obs.WaitCursorShown());
    EXPECT_EQ(platform::fromQt(melding->text()), "Beregner: 10 %");
    // A key meant for the frame is swallowed.
    bool synk = app_->GiInnstillinger().GiVinduSynkronisering();
    QWidget* mottaker = Frame()->Klient();
    QCoreApplication::postEvent(mottaker, new QKeyEvent(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier));
    QCoreApplication::postEvent(mottaker, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F8, Qt::ControlModifier));
    naa_ += 250ms;
    EXPECT_NO_THROW(obs.ProgressChanged(20));
    EXPECT_EQ(app_->GiInnstillinger().GiVinduSynkronisering(), synk);
    EXPECT_EQ(platform::fromQt(melding->text()), "Beregner: 20 %");
    // Escape cancels at the next progress step that turns the loop: steps within a
    // quarter of a second of the last one shown neither show nor turn it.
    QCoreApplication::postEvent(mottaker, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    naa_ += 249ms;
    EXPECT_NO_THROW(obs.ProgressChanged(25));
    EXPECT_EQ(platform::fromQt(melding->text()), "Beregner: 20 %");
    naa_ += 1ms;
    EXPECT_THROW(obs.ProgressChanged(30), tkl::busy::Cancellation);
    obs.Finished();
    EXPECT_TRUE(Frame()->isEnabled());
    // Afterwards keys reach the frame again.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_F8,
                    Qt::ControlModifier);
    EXPECT_NE(app_->GiInnstillinger().GiVinduSynkronisering(), synk);
}

namespace {

class RecordingOpener : public tkl::ShellOpener {
public:
    bool Execute(std::string_view, const std::filesystem::path& file, std::string_view,
                 const std::filesystem::path&) override {
        opened.push_back(file);
        return true;
    }
    std::vector<std::filesystem::path> opened;
};

}  // namespace

// F1 on a menu item opens the help page of its command.
TEST_F(TavoFixture, F1OnAMenuItemShowsItsHelp) {
    Start();
    // The fixture gives each test its own help folder.
    const std::filesystem::path hjelp = tkl::HelpApp::HelpFolder(app_->HelpFile());
    std::filesystem::create_directories(hjelp);
    tavo::test::writeFile(hjelp / "80.html", "<html></html>");
    RecordingOpener opener;
    tkl::SetShellOpener(&opener);
    QMenu* fil = Meny("&Fil");
    fil->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    fil->setActiveAction(Punkt(fil, "&Ny"));
    QTest::keyClick(fil, Qt::Key_F1);
    tkl::SetShellOpener(nullptr);
    fil->hide();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], hjelp / "80.html");
}

// The splash shows at start unless "Splash" is 0.
TEST_F(TavoFixture, SplashUnlessSwitchedOff) {
    for (const auto& [innhold, vist] : {std::pair<std::string, int>{"", 1}, {"[Alternativer]\nSplash=0\n", 0}}) {
        tavo::test::writeFile(ini_, innhold);
        int splash = 0;
        app_ = std::make_unique<Tavo>(ini_);
        app_->SettSplash([&](QWidget* eier) {
            EXPECT_EQ(eier, app_->GiFrame());
            ++splash;
        });
        app_->InitApplication();
        app_->InitMainWindow(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(splash, vist) << innhold;
        EXPECT_NE(app_->GiParsell(), nullptr);
        app_.reset();
    }
}

// A grid inside the frame keeps its own Ctrl+C: the frame does not claim the key.
TEST_F(TavoFixture, ClipboardKeysStayWithTheGrids) {
    Start();
    auto* vindu = new QWidget;
    struct Rutenett : QWidget, platform::CommandTarget {
        int kopiert = 0;
        explicit Rutenett(QWidget* p) : QWidget(p) {
            setFocusPolicy(Qt::StrongFocus);
            SetCommand(Tavo::CM_KOPIER, [this] { ++kopiert; });
            platform::CommandRouter::Instance().InstallAccelerators(
                this, {platform::Accelerator{QKeySequence(Qt::CTRL | Qt::Key_C), Tavo::CM_KOPIER}});
        }
    };
    auto* rutenett = new Rutenett(vindu);
    QMdiSubWindow* barn = app_->EvNyVisning(vindu, "class ProfilinndelingView");
    ASSERT_NE(barn, nullptr);
    rutenett->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(rutenett, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(rutenett->kopiert, 1);
}
