// Walks the whole program's menus on the running shell: every item of the main menu
// and of every view's shortcut menu, with no project and on the sample project.
// Each item must reach a handler, its enabler must agree with the table of the main
// menu below, and triggering it (dialogs accepted, file dialogs writing into a
// temporary folder, help and reports through stub openers, printing to a recording
// printer) must end without an error and without an unexpected message box.
#include "app/gui/TavoEksport.h"
#include "app/gui/TavoImport.h"
#include "app/gui/TavoRapport.h"
#include "app/gui/TavoVerktoey.h"

#include "app/gui/Visninger.h"
#include "ui/gui/services/Visningsregister.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "platform/Paths.h"
#include "platform/RecordingPrinter.h"
#include "platform/gui/RoutedActions.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/Kontekstmenyer.h"
#include "tests/app/gui/Menyvandring.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/Shell.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <map>
#include <set>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

using menyvandring::ErFeil;
using menyvandring::ModalSvarer;
using menyvandring::StubAapner;

// When a main-menu command is enabled, as the program's table gives it.
enum class Naar {
    Alltid,
    ParsellAapen,
    ParsellEndret,
    Horisontal,
    Vertikal,
    Tverrprofiler,
    Ledningspunkter,
    Utskrivbar,
    Angre,
    GjoerOm,
    AktivtVindu,
    AktivVisning,
};

struct Rad {
    int id;
    const char* sti;  // the menu's and the item's texts, without the key
    const char* tast;
    Naar naar;
};

// The main menu: every command with its place, key and enabler. Items answered by
// the views themselves (cut, copy, paste, freeze) are listed apart.
const Rad kHovedmeny[] = {
    {24331, "&Fil/&Ny", "Ctrl+N", Naar::Alltid},
    {24332, "&Fil/Å&pne...", "Ctrl+O", Naar::Alltid},
    {24333, "&Fil/&Lagre", "Ctrl+S", Naar::ParsellEndret},
    {24334, "&Fil/Lagre &som...", "", Naar::ParsellAapen},
    {210, "&Fil/&Import/&Kart...", "", Naar::ParsellAapen},
    {211, "&Fil/&Import/&Tverrprofiler...", "", Naar::ParsellAapen},
    {212, "&Fil/&Import/&Horisontalkurvatur...", "", Naar::ParsellAapen},
    {213, "&Fil/&Import/&Vertikalkurvatur...", "", Naar::ParsellAapen},
    {214, "&Fil/&Import/&Normalprofil...", "", Naar::ParsellAapen},
    {215, "&Fil/&Import/&Ledninger...", "", Naar::ParsellAapen},
    {220, "&Fil/&Eksport/&Tverrprofiler...", "", Naar::Tverrprofiler},
    {221, "&Fil/&Eksport/&Horisontalkurvatur...", "", Naar::Horisontal},
    {222, "&Fil/&Eksport/&Vertikalkurvatur...", "", Naar::Vertikal},
    {223, "&Fil/&Eksport/&Normalprofil...", "", Naar::ParsellAapen},
    {224, "&Fil/&Eksport/&Ledninger...", "", Naar::Ledningspunkter},
    {225, "&Fil/&Eksport/&Konstruksjon...", "", Naar::Tverrprofiler},
    {226, "&Fil/&Eksport/&Rapport...", "", Naar::ParsellAapen},
    {230, "&Fil/&Forhåndsvisning", "", Naar::Utskrivbar},
    {240, "&Fil/&Utskrift...", "Ctrl+P", Naar::Utskrivbar},
    {260, "&Fil/A&dministrativ informasjon...", "", Naar::ParsellAapen},
    {24321, "&Rediger/&Angre", "Ctrl+Z", Naar::Angre},
    {24329, "&Rediger/&Gjør om", "Ctrl+Y", Naar::GjoerOm},
    {562, "&Rediger/Kommando&historie...", "", Naar::Alltid},
    {280, "&Vis/&Profilinndeling", "", Naar::ParsellAapen},
    {281, "&Vis/Tverrprofil&data", "", Naar::Tverrprofiler},
    {283, "&Vis/&Vertikalkurvatur", "", Naar::ParsellAapen},
    {282, "&Vis/&Horisontalkurvatur", "", Naar::ParsellAapen},
    {285, "&Vis/&Normalprofil", "", Naar::ParsellAapen},
    {286, "&Vis/No&rmalprofilparameter", "", Naar::ParsellAapen},
    {287, "&Vis/L&edninger", "", Naar::ParsellAapen},
    {288, "&Vis/Sti&kkrenner", "", Naar::ParsellAapen},
    {290, "&Vis/H&orisontalplan", "", Naar::ParsellAapen},
    {291, "&Vis/&Tverrprofil", "", Naar::Tverrprofiler},
    {292, "&Vis/&Lengdeprofil", "", Naar::ParsellAapen},
    {295, "&Vis/&Mengder", "", Naar::Tverrprofiler},
    {296, "&Vis/Ko&stnader", "", Naar::Tverrprofiler},
    {300, "V&erktøy/Opprett &tverrprofiler...", "", Naar::ParsellAapen},
    {569, "V&erktøy/Opprett &vertikalkurvatur...", "", Naar::Tverrprofiler},
    {571, "V&erktøy/Opprett &ledning...", "", Naar::Vertikal},
    {301, "V&erktøy/Lag &rapport...", "", Naar::ParsellAapen},
    {390, "V&erktøy/&Alternativer...", "", Naar::Alltid},
    {400, "Vi&ndu/&Nytt vindu", "", Naar::AktivVisning},
    {401, "Vi&ndu/Skjul &tittelfelt", "F7", Naar::AktivtVindu},
    {410, "Vi&ndu/Lagre &arrangement...", "Ctrl+F9", Naar::AktivVisning},
    {411, "Vi&ndu/&Vindusarrangement...", "F9", Naar::ParsellAapen},
    {412, "Vi&ndu/S&ett standard arrangement", "", Naar::ParsellAapen},
    {413, "Vi&ndu/T&ilpass arrangement", "Shift+F9", Naar::Alltid},
    {420, "Vi&ndu/S&ynkronisering", "Ctrl+F8", Naar::Alltid},
    {421, "Vi&ndu/&Riv løs vindu", "", Naar::AktivtVindu},
    {500, "&Hjelp/&Innhold", "", Naar::Alltid},
    {501, "&Hjelp/&Søk etter hjelp om...", "", Naar::Alltid},
    {502, "&Hjelp/&Kundestøtte", "", Naar::Alltid},
    {510, "&Hjelp/&Om Tavo Oxa...", "", Naar::Alltid},
    // The frame's and the views' own items of the same menu.
    {24310, "&Fil/&Avslutt", "Alt+F4", Naar::Alltid},
    {24362, "Vi&ndu/Ordne &side ved side", "", Naar::AktivtVindu},
    {24365, "Vi&ndu/&Lukk alle vinduer", "", Naar::AktivtVindu},
};
// Answered by the view that has the focus, so not by the application's table.
const std::set<int> kVisningenesEgne = {24322, 24323, 24324, 5401};

// Main-menu commands without a handler, each with its reason: the walk expects them
// disabled and skips them. Every command has one now, so the list is empty.
const std::map<int, const char*> kKjentManglende = {
};

// Views of the "Vis" menu that have no shortcut menu, each with its reason.
const std::map<int, const char*> kUtenSnarveimeny = {
    {296, "the cost view is a calculator grid with no commands of its own"},
};

// Shortcut-menu items whose outcome depends on where the menu was opened: the walk
// opens it at a widget's centre, where the item may be refused with its message.
const std::map<int, const char*> kStedsavhengige = {
    {1701, "a vertex at the window's centre may not fit the vertical alignment; refused with its message"},
};

// Texts compared without the mnemonic.
std::string UtenKey(std::string t) {
    const auto tab = t.find('\t');
    return tab == std::string::npos ? t : t.substr(0, tab);
}
std::string Tasten(const std::string& t) {
    const auto tab = t.find('\t');
    return tab == std::string::npos ? std::string() : t.substr(tab + 1);
}

struct Menypunkt {
    std::string sti;
    std::string tast;
    QAction* handling;
};

void Samle(QMenu* meny, const std::string& sti, std::vector<Menypunkt>& ut) {
    for (QAction* a : meny->actions()) {
        if (a->isSeparator()) continue;
        const std::string tekst = platform::fromQt(a->text());
        if (a->menu()) {
            Samle(a->menu(), sti + tekst + "/", ut);
            continue;
        }
        if (platform::RoutedCommandId(a) == 0) continue;  // the list of recent files
        ut.push_back({sti + UtenKey(tekst), Tasten(tekst), a});
    }
}

// The colours of a view's drawing: how many there are and the share of the pixels
// that the commonest one covers. A view that shows nothing but one fill (soil
// under a window centred far below the road) has one colour and its grid.
struct Farger {
    std::size_t antall = 0;
    double stoerste = 1.0;
};

Farger Fargetelling(const QImage& bilde) {
    std::unordered_map<QRgb, std::size_t> antall;
    const QImage b = bilde.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) ++antall[b.pixel(x, y)];
    std::size_t stoerst = 0;
    for (const auto& [farge, n] : antall) stoerst = std::max(stoerst, n);
    const double alle = static_cast<double>(b.width()) * b.height();
    return {antall.size(), alle > 0 ? static_cast<double>(stoerst) / alle : 1.0};
}

class MenuWalkTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // The program as it starts for a user: the splash, and New asking for the
        // project information.
        tavo::test::writeFile(ini_, "");
        medSplash_ = true;
        RegistrerProgrammetsVisninger();
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        // The feature-code registers lie beside the program, as the build puts them.
        const fs::path temakoder = platform::programFolder() / "Temakoder";
        fs::create_directories(temakoder);
        for (const auto& f : fs::directory_iterator(fs::path(TAVO_SOURCE_DIR) / "resources" / "sosi"))
            fs::copy_file(f.path(), temakoder / f.path().filename(), fs::copy_options::overwrite_existing);
        ut_ = mappe_ / "ut";
        fs::create_directories(ut_);
        prosjekt_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), prosjekt_);
        // File dialogs: an open dialog is cancelled, a save dialog writes into the
        // temporary folder under a name of its own.
        TCustomOpenSaveDialog::SetRunner([this](TCustomOpenSaveDialog& d) {
            QFileDialog* f = d.Dialog();
            if (f->acceptMode() != QFileDialog::AcceptSave) {
                f->reject();
                return;
            }
            const fs::path fil = ut_ / ("fil" + std::to_string(++lagret_));
            f->setDirectory(QString::fromStdString(ut_.string()));
            f->selectFile(QString::fromStdString(fil.filename().string()));
            static_cast<QDialog*>(f)->accept();
        });
    }
    void TearDown() override {
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }

    // Starts the program as main does, on the copy of the sample project or on none.
    void StartProgrammet(bool medProsjekt) {
        utskriftsvinduer_.emplace();
        Start(medProsjekt ? "\"" + prosjekt_.string() + "\"" : std::string(), [this](Tavo& t) {
            RapportTjenester tjenester;
            tjenester.aapne = [this](const fs::path& fil, const std::string&) {
                rapporter_.push_back(fil);
                return true;
            };
            t.SettRapporttjenester(tjenester);
            RegistrerProgrammetsVisninger();
            t.SettKrasjbehandler([this](const std::exception* e) { feil_.push_back(e ? e->what() : "?"); });
        });
        platform::CommandRouter::Instance().SetErrorHandler([this](const std::exception& e) { feil_.push_back(e.what()); });
    }

    std::vector<Menypunkt> Hovedmeny() {
        std::vector<Menypunkt> punkter;
        for (QAction* a : Frame()->menuBar()->actions())
            if (a->menu()) Samle(a->menu(), platform::fromQt(a->text()) + "/", punkter);
        return punkter;
    }

    bool Tilstand(Naar n) const {
        const Parsell* p = app_->GiParsell();
        QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
        switch (n) {
            case Naar::Alltid: return true;
            case Naar::ParsellAapen: return p;
            case Naar::ParsellEndret: return p && p->IsDirty();
            case Naar::Horisontal: return p && p->GiHorisontalkurvatur() && p->GiHorisontalkurvatur()->GiAntall() > 0;
            case Naar::Vertikal: return p && p->GiVertikalkurvatur() && p->GiVertikalkurvatur()->GiAntall() > 0;
            case Naar::Tverrprofiler: return p && p->GiProfilinndeling() && p->GiProfilinndeling()->GiAntall() > 0;
            case Naar::Ledningspunkter: return p && p->GiLedninger() && p->GiLedninger()->HarPunkter();
            case Naar::Utskrivbar:
                return p && const_cast<Parsell*>(p)->GiTegninger().KanSkrivesUt();
            case Naar::Angre: return Action::GlobalHistory::Instance()->CanUndo();
            case Naar::GjoerOm: return Action::GlobalHistory::Instance()->CanRedo();
            case Naar::AktivtVindu: return barn;
            case Naar::AktivVisning: return barn && barn->widget();
        }
        return false;
    }

    // Every main-menu item is in the table at its place with its key, and its
    // enabler agrees with the table in the present state.
    void SjekkHovedmeny(const std::string& tilstand) {
        std::map<int, const Rad*> tabell;
        for (const Rad& r : kHovedmeny) tabell[r.id] = &r;
        std::set<int> funnet;
        auto& router = platform::CommandRouter::Instance();
        for (const Menypunkt& m : Hovedmeny()) {
            const int id = platform::RoutedCommandId(m.handling);
            funnet.insert(id);
            if (kVisningenesEgne.count(id)) continue;
            const auto it = tabell.find(id);
            if (it == tabell.end()) {
                ADD_FAILURE() << "item " << m.sti << " (" << id << ") is not in the table";
                continue;
            }
            const Rad& r = *it->second;
            EXPECT_EQ(m.sti, r.sti) << id;
            EXPECT_EQ(m.tast, r.tast) << r.sti;
            const bool forventet = Tilstand(r.naar) && !kKjentManglende.count(id);
            EXPECT_EQ(router.IsEnabled(id, Frame()), forventet) << r.sti << ", " << tilstand;
        }
        for (const Rad& r : kHovedmeny) EXPECT_TRUE(funnet.count(r.id)) << r.sti << " is missing from the menu";
        for (int id : kVisningenesEgne) EXPECT_TRUE(funnet.count(id)) << id << " is missing from the menu";
    }

    // Runs a command as its menu item does; what it showed is checked by the caller.
    bool Kjoer(int id) {
        if (std::getenv("TAVO_TRACE")) std::fprintf(stderr, "command %d\n", id);
        // The cross-sections are computed first, as they are while a user reads the
        // menu: some commands work on computed results only.
        app_->StartIdle();
        for (int runde = 0; runde < 100000 && app_->IdleAktiv(); ++runde) QCoreApplication::processEvents();
        const bool kjoert = platform::CommandRouter::Instance().Route(id, Frame());
        QCoreApplication::processEvents();
        return kjoert;
    }


    fs::path prosjekt_;
    fs::path ut_;
    int lagret_ = 0;
    std::vector<fs::path> rapporter_;
    std::vector<std::string> feil_;
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

// With no project only the commands that need none are on.
TEST_F(MenuWalkTest, EnablersWithNoProject) {
    platform::ScriptedMessageBoxes bokser;
    StartProgrammet(false);
    if (app_->GiParsell()) app_->LukkParsell();
    ASSERT_EQ(app_->GiParsell(), nullptr);
    SjekkHovedmeny("no project");
    for (const Rad& r : kHovedmeny) {
        if (r.naar != Naar::Alltid) {
            EXPECT_FALSE(platform::CommandRouter::Instance().IsEnabled(r.id, Frame())) << r.sti;
        }
    }
    EXPECT_TRUE(bokser.Shown().empty());
}

// On the sample project: as opened, changed, with a view open, and after an undo.
TEST_F(MenuWalkTest, EnablersOnTheSampleProject) {
    platform::ScriptedMessageBoxes bokser;
    StartProgrammet(true);
    ASSERT_NE(app_->GiParsell(), nullptr);
    Parsell& p = *app_->GiParsell();
    // The sample has everything the menu can be enabled for.
    EXPECT_GT(p.GiProfilinndeling()->GiAntall(), 0u);
    EXPECT_GT(p.GiVertikalkurvatur()->GiAntall(), 0u);
    EXPECT_TRUE(p.GiLedninger()->HarPunkter());
    EXPECT_FALSE(p.IsDirty()) << "Lagre is off until the first change";
    SjekkHovedmeny("as opened");
    ASSERT_TRUE(Kjoer(Tavo::CM_NORMALPROFIL));
    ASSERT_NE(Frame()->Klient()->activeSubWindow(), nullptr);
    SjekkHovedmeny("with a view");
    p.SetDirty();
    SjekkHovedmeny("changed");
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// Every main-menu command, triggered on the sample project with its dialogs
// accepted, then once more with them cancelled, and with no project.
TEST_F(MenuWalkTest, EveryMainMenuCommandRuns) {
    platform::ScriptedMessageBoxes bokser;
    StubAapner aapner;
    StartProgrammet(true);
    ASSERT_NE(app_->GiParsell(), nullptr);
    // The help pages, in the test's own help folder.
    const fs::path hjelp = tkl::HelpApp::HelpFolder(app_->HelpFile());
    fs::create_directories(hjelp);
    for (const char* side : {"index.html", "search.html"}) tavo::test::writeFile(hjelp / side, "<html></html>");
    // Commands whose effect ends the walk come last or not at all: Avslutt closes
    // the program, Ny replaces the project.
    const std::set<int> tilSist = {24331, 24310};
    for (bool godta : {true, false}) {
        if (!godta) {
            // The second round starts again from the sample as shipped.
            app_->LukkParsell();
            const fs::path igjen = mappe_ / "runde2.psl";
            fs::copy_file(Eksempel(), igjen);
            ASSERT_TRUE(app_->NyttDokument(igjen));
        }
        ModalSvarer svarer;
        svarer.godta = godta;
        for (const Rad& r : kHovedmeny) {
            if (tilSist.count(r.id) || kKjentManglende.count(r.id)) continue;
            if (!platform::CommandRouter::Instance().IsEnabled(r.id, Frame())) {
                // Only an enabler that the state explains may keep a command off.
                EXPECT_FALSE(Tilstand(r.naar)) << r.sti << " is off";
                continue;
            }
            bokser.Clear();
            feil_.clear();
            SCOPED_TRACE(std::string(r.sti) + (godta ? ", accepted" : ", cancelled"));
            svarer.avvist.clear();
            svarer.vist.clear();
            EXPECT_TRUE(Kjoer(r.id)) << "no handler";
            if (std::getenv("TAVO_TRACE"))
                for (const std::string& v : svarer.vist) std::fprintf(stderr, "  shown: %s\n", platform::toUtf8(v).c_str());
            if (std::getenv("TAVO_TRACE"))
                for (const auto& b : bokser.Shown()) std::fprintf(stderr, "  box: %s\n", platform::toUtf8(b.caption).c_str());
            for (const std::string& f : feil_) ADD_FAILURE() << "error: " << f;
            // A dialog accepted as it stands may refuse its empty fields with a box.
            // The cross-section tool's default feature code is not among the sample
            // map's (code 100): the sections it adds between the sample's own get no
            // terrain, and the tool says so with a warning.
            const auto ventetAdvarsel = [&](const platform::MessageBoxRequest& b) {
                return r.id == 300 && godta && b.text.find("fikk ikke terreng") != std::string::npos;
            };
            if (svarer.avvist.empty())
                for (const auto& b : bokser.Shown())
                    if (ErFeil(b) && !ventetAdvarsel(b)) ADD_FAILURE() << "message box: " << b.caption << ": " << b.text;
            ASSERT_NE(app_->GiParsell(), nullptr);
            if (std::string(r.sti).rfind("&Vis/", 0) == 0) {
                QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
                EXPECT_TRUE(barn && barn->widget()) << "no view shows";
            }
            // Opened beside the station views before it, the cross-section window
            // shows the road profile of the sample, not one colour.
            if (godta && r.id == Tavo::CM_TVERRPROFIL) {
                QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
                auto* profil = barn ? dynamic_cast<GrafiskProfilView*>(barn->widget()) : nullptr;
                ASSERT_NE(profil, nullptr);
                ASSERT_TRUE(QTest::qWaitFor([&] { return profil->GiTverrprofilView() != nullptr; }));
                TverrprofilView* vindu = profil->GiTverrprofilView();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
                const QImage bilde = vindu->viewport()->grab().toImage();
                bilde.save(QString::fromStdString((tavo::test::artifactDir() / "menywandring-tverrprofil.png").string()));
                // The sample's road shows sky above and ground below (each about
                // half); a window centred under the ground is 85 % one fill.
                const Farger f = Fargetelling(bilde);
                EXPECT_LT(f.stoerste, 0.75) << "share of the commonest of " << f.antall << " colours";
            }
        }
    }
    // The effects the walk can see: the views opened, the help and support pages
    // opened, the report went to its opener, the exports wrote into the folder.
    EXPECT_GE(aapner.aapnet.size(), 3u) << "help contents, help search and the support page";
    EXPECT_FALSE(rapporter_.empty()) << "the report";
    std::size_t filer = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(ut_)) ++filer;
    EXPECT_GE(filer, 5u) << "the exports";

    // Ny: a new project; then with none every command that needs no project runs.
    bokser.Clear();
    ModalSvarer svarer;
    EXPECT_TRUE(Kjoer(24331));
    app_->LukkParsell();
    for (const Rad& r : kHovedmeny) {
        if (r.naar != Naar::Alltid || tilSist.count(r.id) || kKjentManglende.count(r.id)) continue;
        SCOPED_TRACE(std::string(r.sti) + ", no project");
        feil_.clear();
        EXPECT_TRUE(Kjoer(r.id)) << "no handler";
        for (const std::string& f : feil_) ADD_FAILURE() << "error: " << f;
    }
    for (const auto& b : bokser.Shown())
                if (ErFeil(b)) ADD_FAILURE() << "message box: " << b.caption << ": " << b.text;
}

// Every view the "Vis" menu opens, and every item of its shortcut menus: each is
// answered by a handler, and the enabled ones run without an error.
TEST_F(MenuWalkTest, EveryShortcutMenuItemOfEveryView) {
    platform::ScriptedMessageBoxes bokser;
    StubAapner aapner;
    StartProgrammet(true);
    ASSERT_NE(app_->GiParsell(), nullptr);
    auto& router = platform::CommandRouter::Instance();
    for (const Rad& r : kHovedmeny) {
        if (std::string(r.sti).rfind("&Vis/", 0) != 0 || kKjentManglende.count(r.id)) continue;
        SCOPED_TRACE(r.sti);
        Frame()->Klient()->closeAllSubWindows();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Kjoer(r.id));
        QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
        ASSERT_TRUE(barn && barn->widget()) << "no view opened";
        const std::vector<Kontekstfanger::Punkt> punkter = Kontekstmenyer(barn->widget());
        EXPECT_EQ(punkter.empty(), kUtenSnarveimeny.count(r.id) == 1) << "a shortcut menu found or missing";
        std::set<int> sett;
        ModalSvarer svarer;
        svarer.godta = false;
        for (const Kontekstfanger::Punkt& k : punkter) {
            if (!sett.insert(k.id).second || !k.opphav) continue;
            SCOPED_TRACE(k.tekst + " (" + std::to_string(k.id) + ")");
            platform::CommandEnabler e(k.id);
            EXPECT_TRUE(router.RouteEnabler(e, k.opphav)) << "nobody answers the item";
            if (!e.Enabled()) continue;
            bokser.Clear();
            feil_.clear();
            EXPECT_TRUE(router.Route(k.id, k.opphav)) << "no handler";
            QCoreApplication::processEvents();
            for (const std::string& f : feil_) ADD_FAILURE() << "error: " << f;
            if (!kStedsavhengige.count(k.id))
                for (const auto& b : bokser.Shown())
                    if (ErFeil(b)) ADD_FAILURE() << "message box: " << b.caption << ": " << b.text;
            if (!app_->GiParsell()) break;
        }
    }
}

// The torn-off window's own menu, on every view the "Vis" menu opens: its items, in
// place with their keys, are answered and run: "Sett tilbake vindu" docks the view
// again, "Lukk vindu" closes the window. Then all views torn off at once go with the
// project when a new one replaces it.
TEST_F(MenuWalkTest, TornOffWindowMenu) {
    platform::ScriptedMessageBoxes bokser;
    StartProgrammet(true);
    ASSERT_NE(app_->GiParsell(), nullptr);
    auto& router = platform::CommandRouter::Instance();
    const std::map<std::string, std::pair<int, std::string>> forventet = {
        {"Vi&ndu/&Sett tilbake vindu", {Tavo::CM_SETTTILBAKE, "F12"}},
        {"Vi&ndu/&Lukk vindu", {LoesVindu::kLukk, "Ctrl+F4"}},
    };
    const auto rivLoes = [&]() -> LoesVindu* {
        if (!Kjoer(Tavo::CM_RIVLOES)) return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::vector<LoesVindu*> loese = Frame()->LoesVinduer();
        return loese.size() == 1 ? loese[0] : nullptr;
    };
    for (const Rad& r : kHovedmeny) {
        if (std::string(r.sti).rfind("&Vis/", 0) != 0 || kKjentManglende.count(r.id)) continue;
        SCOPED_TRACE(r.sti);
        for (const auto& [sti, punkt] : forventet) {
            SCOPED_TRACE(sti);
            Frame()->Klient()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(Kjoer(r.id));
            QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
            ASSERT_TRUE(barn && barn->widget()) << "no view opened";
            QPointer<QWidget> visning = barn->widget();
            feil_.clear();
            QPointer<LoesVindu> loes = rivLoes();
            ASSERT_NE(loes, nullptr) << "not torn off";
            std::vector<Menypunkt> punkter;
            for (QAction* a : loes->Menylinje()->actions())
                if (a->menu()) Samle(a->menu(), platform::fromQt(a->text()) + "/", punkter);
            ASSERT_EQ(punkter.size(), forventet.size());
            QAction* handling = nullptr;
            for (const Menypunkt& m : punkter) {
                const auto it = forventet.find(m.sti);
                ASSERT_NE(it, forventet.end()) << m.sti << " is not expected";
                EXPECT_EQ(platform::RoutedCommandId(m.handling), it->second.first) << m.sti;
                EXPECT_EQ(m.tast, it->second.second) << m.sti;
                EXPECT_TRUE(router.IsEnabled(it->second.first, platform::RoutedCommandOrigin(m.handling))) << m.sti;
                if (m.sti == sti) handling = m.handling;
            }
            ASSERT_NE(handling, nullptr);
            handling->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            for (const std::string& f : feil_) ADD_FAILURE() << "error: " << f;
            EXPECT_TRUE(loes.isNull()) << "the torn-off window stays";
            if (punkt.first == Tavo::CM_SETTTILBAKE) {
                ASSERT_FALSE(visning.isNull());
                QMdiSubWindow* tilbake = Frame()->Klient()->activeSubWindow();
                EXPECT_TRUE(tilbake && tilbake->widget() == visning) << "not docked again";
            } else {
                EXPECT_TRUE(visning.isNull()) << "the view stays";
            }
        }
    }
    // Every view torn off, then a new project: none of them stays.
    Frame()->Klient()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::size_t revet = 0;
    for (const Rad& r : kHovedmeny) {
        if (std::string(r.sti).rfind("&Vis/", 0) != 0 || kKjentManglende.count(r.id)) continue;
        ASSERT_TRUE(Kjoer(r.id)) << r.sti;
        ASSERT_TRUE(Kjoer(Tavo::CM_RIVLOES)) << r.sti;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Frame()->LoesVinduer().size(), ++revet) << r.sti;
    }
    feil_.clear();
    ModalSvarer svarer;
    ASSERT_TRUE(Kjoer(Tavo::CM_FILNY));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame()->LoesVinduer().empty());
    for (const std::string& f : feil_) ADD_FAILURE() << "error: " << f;
    for (const auto& b : bokser.Shown())
        if (ErFeil(b)) ADD_FAILURE() << "message box: " << b.caption << ": " << b.text;
}

// The commands of the table that have no menu item: the height-curve import follows
// the project, "nothing" and the putting back of a detached window (none here) run
// without an effect, and the generated crash reaches the crash handler with its text.
TEST_F(MenuWalkTest, CommandsWithoutAMenuItem) {
    platform::ScriptedMessageBoxes bokser;
    StartProgrammet(true);
    auto& router = platform::CommandRouter::Instance();
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_IMPORTLENGDEPROFIL, Frame()));
    EXPECT_TRUE(Kjoer(Tavo::CM_INGENTING));
    EXPECT_TRUE(Kjoer(Tavo::CM_SETTTILBAKE));
    EXPECT_TRUE(feil_.empty());
    EXPECT_TRUE(Kjoer(Tavo::CM_KRASJ));
    ASSERT_EQ(feil_.size(), 1u);
    EXPECT_EQ(feil_[0], "Tavo::CmFilGenererKrasj: Bruker ga kommando om krasj!");
    app_->LukkParsell();
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_IMPORTLENGDEPROFIL, Frame()));
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_INGENTING, Frame()));
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_SETTTILBAKE, Frame()));
    EXPECT_TRUE(bokser.Shown().empty());
}
