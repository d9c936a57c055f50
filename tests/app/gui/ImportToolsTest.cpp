// The import commands of File/Import and the creation tools of the Tools menu, tried
// from the menus as a new user would, with the file dialogs, option dialogs and
// message boxes scripted: the settings they keep, the recent theme codes, the
// messages of a map without data, a damaged DXF and a damaged SOSI file (with the
// line where it stopped), damaged VIPS files, and that a cancel or a failure leaves
// the project and the command history as they were. The tools on the sample project: 300 refused for a clothoid
// before any dialog, asking for a missing map, generating cross-sections that one
// undo takes back, counting those left without terrain with the map's codes; 569 replacing the vertical alignment in one step, refusing a too
// small distance before anything is deleted.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/report/RecordingDoc.h"
#include "app/gui/Arrangement.h"
#include "app/gui/TavoImport.h"
#include "app/gui/TavoVerktoey.h"
#include "alignment/horizontal/elements/Element.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/map/Kart.h"
#include "pipes/model/Ledninger.h"
#include "platform/Paths.h"
#include "platform/RecordingDC.h"
#include "platform/gui/CommandRouter.h"
#include "project/commands/ParsellHandling.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "project/state/Vindusarrangement.h"
#include "project/imports/gui/ImportDialoger.h"
#include "project/tools/gui/VerktoeyDialoger.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "app/gui/Visninger.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/sosi/IStream.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/presets/Oppsett.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/world/SynligTekst.h"
#include "ui/world/TWorldDC.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const char* kDxfKart =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n2001\n10\n0.0\n20\n0.0\n30\n10.0\n11\n10.0\n21\n0.0\n31\n12.0\n"
    "0\nLINE\n8\n3000\n10\n0.0\n20\n5.0\n30\n10.0\n11\n10.0\n21\n5.0\n31\n12.0\n"
    "0\nENDSEC\n0\nEOF\n";

std::string SosiHode() {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 0.01\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n";
}

// What the import of a centre line with a clothoid adds to its message.
constexpr const char* kKlotoideMerknad =
    "Merk: senterlinjen har klotoider. Verkt\xF8y | Opprett tverrprofiler, Fil | Eksport | Konstruksjon og eksport av "
    "horisontalkurvaturen til DXF st\xF8tter ikke klotoider.";

QWidget* Kontroll(QWidget* w, int id) { return tkl::owl::GetDlgItem(w, id); }
void Klikk(QWidget* w, int id) { static_cast<QAbstractButton*>(Kontroll(w, id))->click(); }

class ImportToolsTest : public ImportFixture {
protected:
    Parsell& P() { return *app_->GiParsell(); }
    Action::History& Historie() { return *Action::GlobalHistory::Instance(); }
    // One undoable change, so that a failure can be seen to leave the history alone.
    void EnKommando() {
        const std::size_t foer = Historie().Size();
        ParsellHandling::SettKorreksjonsfaktorer k(P(), {1.1, 1.0, 1.4});
        Historie().Execute(k);
        ASSERT_EQ(Historie().Size(), foer + 1);
        steg_ = Historie().Size();
    }
    // The steps of the history after EnKommando: an import before it is a step of its own.
    std::size_t steg_ = 0;
    void Import(const char* tekst) { Kjoer(Punkt(Meny("&Fil"), "&Import")->menu(), tekst); }
    // The sample terrain's contours as the map and a straight 400 m road over them.
    void TerrengOgRettVeg() {
        Kart::LesDxf(*P().GiKart(), fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf",
                     Kart::LesTemakodeIntervaller("4000-5999"), 0.1, false);
        std::vector<std::unique_ptr<hkurv::Element>> veg;
        veg.push_back(
            std::make_unique<hkurv::Rettlinje>(hkurv::Point(597890, 6612150), hkurv::Point(598290, 6612150), 0, 400));
        P().GiHorisontalkurvatur()->ErstattAlle(std::move(veg));
    }
    void Verktoey(const char* tekst) { Kjoer(Meny("V&erkt\xF8y"), tekst); }
    fs::path Fil(const char* navn, const std::string& innhold) {
        tavo::test::writeFile(mappe_ / navn, innhold);
        return mappe_ / navn;
    }
    // The sample project, opened from a copy.
    void Eksempel() {
        const fs::path kopi = mappe_ / "eksempelveg.psl";
        fs::copy_file(tavo::test::dataDir().parent_path().parent_path() / "examples" / "eksempelveg.psl", kopi,
                      fs::copy_options::overwrite_existing);
        app_->AapneParsell(kopi);
        ASSERT_EQ(P().GetDocPath(), kopi);
    }
    std::string Ini() const { return tavo::test::readFile(ini_); }
    std::vector<double> Vpi() {
        std::vector<double> s;
        for (unsigned i = 0; i < P().GiVertikalkurvatur()->GiAntall(); ++i) s.push_back(P().GiVertikalkurvatur()->Element(i).x);
        return s;
    }

    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

TEST_F(ImportToolsTest, MapFromTheMenuKeepsTheRecentThemeCodes) {
    const fs::path kart = Fil("kart.dxf", kDxfKart);
    // The clock stands still: the edit and the import come as close as they can.
    Historie().SetTickSource([] { return 1000u; });
    struct Klokke {
        ~Klokke() { Action::GlobalHistory::Instance()->SetTickSource(nullptr); }
    } klokke;
    EnKommando();
    // The user picks the second recent text ("2001") in the options and opens the file.
    TCustomOpenSaveDialog::SetRunner([kart](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(kart.parent_path().string()));
        d.Dialog()->selectNameFilter(d.Dialog()->nameFilters()[1]);
        emit d.Dialog()->filterSelected(d.Dialog()->nameFilters()[1]);
        EXPECT_EQ(platform::fromQt(d.Alternativtekst()->text()),
                  "Temakoder (Lag): \"0-9999\", Maks avvik: 0.10, Supplering: Nei");
        modaltest::VedNesteModal([](QWidget* w) {
            auto* dlg = dynamic_cast<KartImportDlg::AlternativerDlg*>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->Temakoder()->setCurrentIndex(1);
            Klikk(dlg, StandardDialog::IDOK);
        });
        d.AlternativKnapp()->click();
        EXPECT_EQ(platform::fromQt(d.Alternativtekst()->text()),
                  "Temakoder (Lag): \"2001\", Maks avvik: 0.10, Supplering: Nei");
        modaltest::Bilde(d.Dialog(), "import-kart-fildialog");
        d.Dialog()->selectFile("kart.dxf");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Import("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av kart");
    // What was read: the curves, their points and their codes.
    // The line of code 3000 that was not taken is said.
    EXPECT_EQ(bokser.Shown()[0].text, "Kart er vellykket importert.\n1 kurve med 2 punkter.\nTemakode: 2001.\n"
                                      "1 objekt p\xE5 lag med andre temakoder er ikke tatt med.");
    EXPECT_TRUE(bokser.Shown()[0].flags & platform::MB_ICONINFORMATION);
    EXPECT_EQ(P().GiKart()->GiAntall(), 1u);  // only the layer of code 2001
    // The import asked nothing: it is a step of its own after the edit, which stays.
    ASSERT_EQ(Historie().Size(), 2u);
    EXPECT_EQ(Historie().At(1).Description(), "import av kart");
    EXPECT_NE(Ini().find("[Import av kart]\nSiste filtype=2\nTemakoder1=2001\nTemakoder2=0-9999\nTemakoder3=2001\n"
                         "Temakoder4=2000-2999\nMaksAvvik=0.1\nSupplering=0\n"),
              std::string::npos)
        << Ini();
}

// The message says what the map gave: runs of feature codes as ranges.
TEST_F(ImportToolsTest, TheMapImportTellsItsCurvesPointsAndCodes) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (const char* kode : {"2003", "2001", "2002", "3000", "2001"})
        dxf += std::string("0\nLINE\n8\n") + kode + "\n10\n0.0\n20\n0.0\n30\n1.0\n11\n10.0\n21\n0.0\n31\n2.0\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    Velg(Fil("koder.dxf", dxf));
    Import("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Kart er vellykket importert.\n5 kurver med 10 punkter.\nTemakoder: 2001-2003, 3000.");
}

// A new project shows its windows after its first imports: the plan once there is
// a map, the standard arrangement (plan, longitudinal profile, cross-section,
// quantities) once there is an alignment.
TEST_F(ImportToolsTest, ANewProjectShowsItsWindowsAfterItsFirstImports) {
    if (Oppsett::Finnes(Oppsett::kStandard, "VARR")) Oppsett::Slett(Oppsett::kStandard, "VARR");
    RegistrerProgrammetsVisninger();
    Frame()->resize(1400, 900);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    ASSERT_TRUE(Frame()->Klient()->subWindowList().isEmpty());
    auto visninger = [this] {
        std::vector<std::string> navn;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            navn.push_back(b->widget() ? b->widget()->objectName().toStdString() : std::string());
        return navn;
    };
    // A dropped file that is refused, and one whose options are cancelled, bring
    // nothing in: no window opens for them.
    app_->EvDropFiles({Fil("skadet.tit", "dette er ingen senterlinje\n")});
    modaltest::VedNesteModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    app_->EvDropFiles({Fil("avbrutt.dxf", kDxfKart)});
    QCoreApplication::processEvents();
    EXPECT_TRUE(visninger().empty());
    Velg(Fil("kart.dxf", kDxfKart));
    Import("&Kart...");
    QCoreApplication::processEvents();
    EXPECT_EQ(visninger(), std::vector<std::string>{"HorisontalplanView"});
    const fs::path tit = Fil("veg.tit", tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    app_->EvDropFiles({tit});  // dropped on the main window
    QCoreApplication::processEvents();
    EXPECT_EQ(visninger(), (std::vector<std::string>{"HorisontalplanView", "LengdeprofilView", "GrafiskProfilView",
                                                     "MengdeberegningView"}));
    // Tiled: side by side, none over another.
    const QList<QMdiSubWindow*> barn = Frame()->Klient()->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < barn.size(); ++i)
        for (int j = i + 1; j < barn.size(); ++j)
            EXPECT_FALSE(barn[i]->geometry().intersects(barn[j]->geometry())) << i << " " << j;
    Frame()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "ny-parsell-etter-import.png").string()));
    // Windows the user chose are left alone.
    Frame()->Klient()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_PROFILINNDELING, Frame()));
    app_->EvDropFiles({tit});
    QCoreApplication::processEvents();
    EXPECT_EQ(visninger(), std::vector<std::string>{"ProfilinndelingView"});
}

// A standard arrangement with one window's text that cannot be read (a damaged
// file): Fil/Ny says once that it cannot be used, and the new project still shows
// the standard windows after its first imports, as without one.
TEST_F(ImportToolsTest, ADamagedStandardArrangementIsSaidAndTheStandardWindowsCome) {
    RegistrerProgrammetsVisninger();
    Frame()->resize(1400, 900);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_HORISONTALPLAN, Frame()));
    Vindusarrangement skadet = TaArrangement(*Frame()->Klient());
    ASSERT_EQ(skadet.Vinduer().size(), 1u);
    skadet.LeggTil("class LengdeprofilView", "PMCW 1\nikke et tall\n");
    Oppsett::LagreStandard(skadet);
    struct Fjern {
        ~Fjern() { Oppsett::Slett(Oppsett::kStandard, "VARR"); }
    } fjern;
    auto visninger = [this] {
        std::vector<std::string> navn;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            navn.push_back(b->widget() ? b->widget()->objectName().toStdString() : std::string());
        return navn;
    };
    auto korrupt = [this] {
        int n = 0;
        for (const auto& b : bokser.Shown())
            if (b.caption == "Korrupt vindusarrangement") {
                ++n;
                EXPECT_EQ(b.text, "Det oppsto en feil ved gjenoppretting av standardarrangementet.\nDette oppsettet kan "
                                  "derfor ikke benyttes, og standardvinduene brukes i stedet.");
                EXPECT_EQ(b.flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
            }
        return n;
    };
    MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_N);
    EXPECT_EQ(korrupt(), 1) << "Fil/Ny";
    EXPECT_TRUE(visninger().empty()) << "half the arrangement stays";
    Velg(Fil("kart.dxf", kDxfKart));
    Import("&Kart...");
    QCoreApplication::processEvents();
    EXPECT_EQ(visninger(), std::vector<std::string>{"HorisontalplanView"});
    app_->EvDropFiles({Fil("veg.tit", tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"))});
    QCoreApplication::processEvents();
    EXPECT_EQ(visninger(), (std::vector<std::string>{"HorisontalplanView", "LengdeprofilView", "GrafiskProfilView",
                                                     "MengdeberegningView"}));
    EXPECT_EQ(korrupt(), 1) << "said once";
}

// A saved project whose own window arrangement has a window that cannot be read:
// opening it says so, naming the project, and shows the standard windows.
TEST_F(ImportToolsTest, AProjectsDamagedArrangementIsSaidAndTheStandardWindowsCome) {
    if (Oppsett::Finnes(Oppsett::kStandard, "VARR")) Oppsett::Slett(Oppsett::kStandard, "VARR");
    RegistrerProgrammetsVisninger();
    Frame()->resize(1400, 900);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    app_->EvDropFiles({Fil("veg.tit", tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"))});
    QCoreApplication::processEvents();
    Frame()->Klient()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const fs::path veg = mappe_ / "veg.psl";
    Velg(veg);
    ASSERT_TRUE(app_->CmFilLagreSom());
    app_->CmFilNy();
    ASSERT_TRUE(P().GetDocPath().empty());
    Vindusarrangement skadet;
    skadet.LeggTil("class LengdeprofilView", "PMCW 1\nikke et tall\n");
    Oppsett::Lagre(ArrangementNavnForFil(veg), skadet);
    const std::size_t foer = bokser.Shown().size();
    app_->AapneParsell(veg);
    QCoreApplication::processEvents();
    ASSERT_EQ(P().GetDocPath(), veg);
    ASSERT_EQ(bokser.Shown().size(), foer + 1);
    EXPECT_EQ(bokser.Shown()[foer].caption, "Korrupt vindusarrangement");
    EXPECT_EQ(bokser.Shown()[foer].text,
              "Det oppsto en feil ved gjenoppretting av vindusarrangementet til \xABveg.psl\xBB.\nDette oppsettet kan "
              "derfor ikke benyttes, og standardvinduene brukes i stedet.");
    std::vector<std::string> navn;
    for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
        navn.push_back(b->widget() ? b->widget()->objectName().toStdString() : std::string());
    EXPECT_EQ(navn, (std::vector<std::string>{"HorisontalplanView", "LengdeprofilView", "GrafiskProfilView",
                                              "MengdeberegningView"}));
    Oppsett::Slett(ArrangementNavnForFil(veg), "VARR");
}

TEST_F(ImportToolsTest, AMapWithoutDataOfTheCodesLeavesProjectAndHistory) {
    const fs::path kart = Fil("kart.dxf", kDxfKart);
    Velg(kart);
    Import("&Kart...");
    ASSERT_EQ(P().GiKart()->GiAntall(), 2u);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Kart er vellykket importert.\n2 kurver med 4 punkter.\nTemakoder: 2001, 3000.");
    EnKommando();
    // Supplementing with codes the file does not have.
    const owl::TProfile profil = InnstillingsProfil(18010);
    profil.WriteString("Temakoder1", "9000");
    profil.WriteInt("Supplering", 1);
    bokser.Clear();
    Velg(kart);
    Import("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Feil ved import av kart.\nFilen \"" + kart.string() +
                  "\": Kartet er lest, men ingen data er importert.\nSjekk at filen er korrekt og at den "
                  "inneholder data med angitte temakoder. Se Fil | Import | Kart, Alternativer.\n"
                  "2 objekter p\xE5 lag med andre temakoder er ikke tatt med.\n\nKartet er ikke endret.");
    EXPECT_TRUE(bokser.Shown()[0].flags & platform::MB_ICONWARNING);
    EXPECT_EQ(P().GiKart()->GiAntall(), 2u);
    EXPECT_EQ(Historie().Size(), steg_);

    // A damaged DXF names the element where reading stopped.
    bokser.Clear();
    Velg(Fil("skadet.dxf", std::string(kDxfKart).substr(0, 90) + "\n0\nLINE\n8\n2001\n10\nx\n"));
    Import("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_TRUE(std::regex_match(bokser.Shown()[0].text, std::regex("Feil ved import av kart\\.\n(.|\n)+\n\n"
                                                                     "Feilen oppsto i element: [0-9]+\n\n"
                                                                     "Kartet er ikke endret\\.")))
        << bokser.Shown()[0].text;
    EXPECT_EQ(P().GiKart()->GiAntall(), 2u);
    EXPECT_EQ(Historie().Size(), steg_);

    // A cancelled dialog: nothing at all.
    bokser.Clear();
    Velg({});
    Import("&Kart...");
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(Historie().Size(), steg_);
}

// A refused SOSI map names the line where the reader stopped and shows that line's
// readable text: its number counted in the file, its characters without control
// characters, Windows line ends or bytes without a character (never raw bytes that a
// message box garbles, nor the "<00><00>..." of a run of NULs), a long line cut.
TEST_F(ImportToolsTest, ASosiErrorShowsTheLineWhereItStopped) {
    // An arc whose chord is longer than its diameter, soon after the head and after a
    // long comment; its object line with control characters, NULs and a long tail.
    const std::string bue = ".BUE 1:\n..LTEMA 5001\n..RADIUS 5\n..N\xD8\n0 0\n0 1100\n.SLUTT\n";
    std::string crlf = SosiHode() + bue;
    for (std::size_t i = 0; (i = crlf.find('\n', i)) != std::string::npos; i += 2) crlf.insert(i, "\r");
    struct Tilfelle {
        const char* hva;
        std::string innhold;
        long linje;
        std::string vist;
    };
    const Tilfelle tilfeller[] = {
        {"after the head", SosiHode() + bue, 9, ".BUE 1:"},
        {"after a long comment", SosiHode() + "!" + std::string(150, 'x') + "\n" + bue, 10, ".BUE 1:"},
        {"control characters and NULs on the line",
         SosiHode() + ".BUE 1: \x01\x1B\x7F\x81 \xE6\xF8\xE5\tslutt" + std::string(40, '\0') +
             bue.substr(7),
         9, ".BUE 1:  \xE6\xF8\xE5 slutt"},
        {"Windows line ends", crlf, 9, ".BUE 1:"},
        {"a long line", SosiHode() + ".BUE 1: " + std::string(300, 'y') + bue.substr(7), 9,
         ".BUE 1: " + std::string(112, 'y') + "..."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = Fil("feil.sos", t.innhold);
        // The reader's own message.
        std::string melding;
        try {
            Kart k;
            std::istringstream in(t.innhold);
            Kart::LesSosi(k, in, Kart::LesTemakodeIntervaller("0-9999"), app_->GiTemakodeMappe(), 0.1, false);
        } catch (const tkl::sosi::Error& e) {
            melding = e.what();
        }
        ASSERT_FALSE(melding.empty());
        bokser.Clear();
        Velg(fil);
        Import("&Kart...");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        EXPECT_EQ(tekst, "Feil ved import av kart.\nFilen \"" + fil.string() + "\": " + melding + "\n\nLinje " +
                             std::to_string(t.linje) + ": " + t.vist + "\n\nKartet er ikke endret.");
        for (const char c : tekst) {
            const auto b = static_cast<unsigned char>(c);
            EXPECT_TRUE(b >= 0x20 || b == '\n') << "byte " << int(b) << " in\n" << tekst;
        }
        EXPECT_EQ(P().GiKart()->GiAntall(), 0u);
    }
}

TEST_F(ImportToolsTest, VerticalAlignmentByExtension) {
    const fs::path data = tavo::test::dataDir() / "alignment" / "vertical";
    struct Tilfelle {
        const char* kilde;
        const char* navn;
    };
    // ".IND" in capitals is VIPS with key words; an unknown extension is NYLP.
    for (const Tilfelle& t : {Tilfelle{"sample.ind", "V.IND"}, Tilfelle{"sample.nyl", "v.xyz"},
                              Tilfelle{"sample.inv", "v.inv"}}) {
        const fs::path fil = Fil(t.navn, tavo::test::readFile(data / t.kilde));
        Vertikalkurvatur forventet;
        {
            std::ifstream in(data / t.kilde);
            const std::string e = std::string(t.kilde).substr(std::string(t.kilde).rfind('.'));
            if (e == ".ind") forventet.ImporterVIPS(in, true);
            else if (e == ".inv") forventet.ImporterVIPS(in, false);
            else forventet.ImporterNYLP(in);
        }
        bokser.Clear();
        Velg(fil);
        Import("&Vertikalkurvatur...");
        ASSERT_EQ(bokser.Shown().size(), 1u) << t.navn;
        EXPECT_EQ(bokser.Shown()[0].caption, "Import av vertikalkurvatur");
        EXPECT_EQ(bokser.Shown()[0].text, "Vertikalkurvatur er vellykket importert.") << t.navn;
        ASSERT_EQ(P().GiVertikalkurvatur()->GiAntall(), forventet.GiAntall()) << t.navn;
        for (unsigned i = 0; i < forventet.GiAntall(); ++i)
            EXPECT_EQ(P().GiVertikalkurvatur()->Element(i).y, forventet.Element(i).y) << t.navn << " " << i;
    }
    // A damaged file: the alignment and the history stay.
    const unsigned foer = P().GiVertikalkurvatur()->GiAntall();
    EnKommando();
    bokser.Clear();
    Velg(Fil("skadet.nyl", "dette er ikke NYLP\n"));
    Import("&Vertikalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil ved import av vertikalkurvatur.\n", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_EQ(P().GiVertikalkurvatur()->GiAntall(), foer);
    EXPECT_EQ(Historie().Size(), steg_);
}

// The sample's vertical alignment exported as VIPS and damaged as editors and cut
// copies damage files, imported through File/Import/Vertikalkurvatur: a byte order
// mark is passed over and the file read whole; a file whose first record is damaged
// or missing, or that is cut after its first line, is refused with its line, and the
// alignment and the history stay exactly as they were (never one VPI "imported").
TEST_F(ImportToolsTest, ADamagedVipsFileIsRefusedAndTheAlignmentStays) {
    Eksempel();
    Vertikalkurvatur& kurvatur = *P().GiVertikalkurvatur();
    ASSERT_GE(kurvatur.GiAntall(), 3u);
    std::ostringstream ut;
    kurvatur.EksporterVIPS(ut);
    const std::string vips = ut.str();
    std::vector<std::string> linjer;
    {
        std::istringstream in(vips);
        for (std::string l; std::getline(in, l);) linjer.push_back(l);
    }
    const auto sammen = [](std::vector<std::string> l) {
        std::string r;
        for (const std::string& x : l) r += x + "\n";
        return r;
    };
    std::vector<std::string> nan = linjer;
    nan[0].replace(0, nan[0].find(' '), "nan");
    std::vector<std::string> tom = linjer;
    tom[0].erase(0, tom[0].find(' '));
    struct Tilfelle {
        const char* hva;
        std::string innhold;
        long linje;        // 0: read whole
        std::string vist;  // the line refused, as the file writes it
    };
    const Tilfelle tilfeller[] = {
        {"a byte order mark", "\xEF\xBB\xBF" + vips, 0, ""},
        {"the first station nan", sammen(nan), 1, nan[0]},
        {"the first station empty", sammen(tom), 2, tom[1]},
        {"the first line removed", sammen({linjer.begin() + 1, linjer.end()}), 1, linjer[1]},
        {"cut after the first line", linjer[0] + "\n", 1, linjer[0]},
    };
    const std::string lydfri = testsupport::PslOf(kurvatur);
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EnKommando();
        const std::string foer = testsupport::PslOf(kurvatur);
        const fs::path fil = Fil("v.inv", t.innhold);
        bokser.Clear();
        Velg(fil);
        Import("&Vertikalkurvatur...");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        if (t.linje == 0) {
            EXPECT_EQ(tekst, "Vertikalkurvatur er vellykket importert.");
            // The VPIs of the file: the sample's own, the ends with radius 0.
            EXPECT_EQ(testsupport::PslOf(kurvatur), lydfri);
        } else {
            EXPECT_EQ(tekst, "Feil ved import av vertikalkurvatur.\nFilen \"" + fil.string() +
                                 "\": Lesefeil p\xE5 linje " + std::to_string(t.linje) + " (\xAB" + t.vist +
                                 "\xBB).\n\nVertikalkurvaturen er ikke endret.");
            EXPECT_EQ(testsupport::PslOf(kurvatur), foer);
            EXPECT_EQ(Historie().Size(), steg_);
        }
        Historie().Clear();
    }
}

TEST_F(ImportToolsTest, TypicalSectionPipesAndTheLongitudinalProfile) {
    // The typical section written out and read back after a change.
    std::ostringstream npd;
    P().GiNormalprofil()->Eksporter(npd);
    P().GiNormalprofil()->SettParameterVerdi(0, 0, 0.0, 9.5);
    Velg(Fil("n.npd", npd.str()));
    Import("&Normalprofil...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av normalprofil");
    EXPECT_EQ(bokser.Shown()[0].text, "Normalprofildata er vellykket importert.");

    const fs::path ldnr = tavo::test::dataDir() / "pipes" / "eksempel.ldnr";
    Ledninger forventet;
    {
        std::ifstream in(ldnr);
        forventet.ImporterLDNR(in);
    }
    bokser.Clear();
    Velg(ldnr);
    Import("&Ledninger...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Ledninger er vellykket importert.");
    EXPECT_EQ(P().GiLedninger()->GiAntall(), forventet.GiAntall());

    EnKommando();
    bokser.Clear();
    Velg(Fil("skadet.ldnr", "LDNR 2\n9\n"));
    Import("&Ledninger...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil ved import av ledninger.\n", 0), 0u);
    EXPECT_EQ(P().GiLedninger()->GiAntall(), forventet.GiAntall());
    EXPECT_EQ(Historie().Size(), steg_);

    // 216 has no menu entry; its readers do not exist, and no alignment is imported.
    bokser.Clear();
    Velg(Fil("senter.sos", SosiHode() + ".SLUTT\n"));
    platform::CommandRouter::Instance().Route(Tavo::CM_IMPORTLENGDEPROFIL);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av lengdeprofil");
    EXPECT_EQ(bokser.Shown()[0].text, "Feil ved import av lengdeprofil.\nFilen \"" + (mappe_ / "senter.sos").string() +
                                          "\": Denne filtypen kan ikke leses ennå.\n\nParsellen er ikke endret.");
    EXPECT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 0u);
    EXPECT_EQ(Historie().Size(), steg_);
}

// A manhole named with the longest text a project holds comes in through
// Fil/Import/Ledninger into a project whose longitudinal profile is open, and the
// profile labels it with as much of the name as a line can show: measuring and
// shaping the whole name held every drawing of the window up for minutes.
TEST_F(ImportToolsTest, AManholeNamedWithTheLongestTextIsLabelledWithWhatALineCanShow) {
    std::vector<std::unique_ptr<hkurv::Element>> veg;
    veg.push_back(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(400, 0), 0, 400));
    P().GiHorisontalkurvatur()->ErstattAlle(std::move(veg));
    RegistrerProgrammetsVisninger();
    Frame()->resize(1280, 720);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_LENGDEPROFIL, Frame()));
    Vent();
    auto* profil = Finn<LengdeprofilView>();
    ASSERT_NE(profil, nullptr);

    // The sample pipes, the first manhole (K1, station 0) renamed.
    std::string ldnr = tavo::test::readFile(tavo::test::dataDir() / "pipes" / "eksempel.ldnr");
    const std::string navn(16777216, 'K');
    const std::size_t k1 = ldnr.find("\nK1\n");
    ASSERT_NE(k1, std::string::npos);
    ldnr.replace(k1 + 1, 2, navn);
    Velg(Fil("langt-navn.ldnr", ldnr));
    Import("&Ledninger...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    // Larger than a stored text may be, so it cannot be a step of the history: said.
    EXPECT_EQ(bokser.Shown()[0].text,
              "Ledninger er vellykket importert.\n\nImporten er for stor til at den kan angres, og endringene som ble "
              "gjort f\xF8r importen, kan heller ikke angres lenger.");
    ASSERT_EQ(P().GiLedninger()->Element(0).Element(0).GiNummer(), navn);
    profil->CmZoomHeltUt();
    Vent();

    // What a paint of the whole window writes.
    platform::RecordingDC opptak;
    TWorldDC dc(opptak);
    profil->ForberedVerdensDC(dc, profil->viewport()->size());
    opptak.clear();
    profil->TegnInnhold(dc, true, profil->viewport()->rect());
    std::vector<std::size_t> lengder;
    for (const auto& kall : opptak.calls())
        if (kall.kind == platform::RecordedCall::Kind::TextOut && kall.text.rfind("KKK", 0) == 0)
            lengder.push_back(kall.text.size());
    EXPECT_EQ(lengder, std::vector<std::size_t>{synligtekst::kMaksTegnPaaLinje});
}

TEST_F(ImportToolsTest, CentreLineWithItsOptionsAndDroppedDrawings) {
    const fs::path tit = tavo::test::dataDir() / "alignment" / "horizontal" / "golden.tit";
    // The options through "&Alternativ...": data control off.
    TCustomOpenSaveDialog::SetRunner([tit](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(tit.parent_path().string()));
        EXPECT_EQ(platform::fromQt(d.Alternativtekst()->text()), "Datakontroll er p\xE5");
        modaltest::VedNesteModal([](QWidget* w) {
            EXPECT_EQ(platform::fromQt(w->windowTitle()), "Alternativer for import av horisontalkurvatur");
            static_cast<QAbstractButton*>(Kontroll(w, 1113))->setChecked(false);
            Klikk(w, StandardDialog::IDOK);
        });
        d.AlternativKnapp()->click();
        EXPECT_EQ(platform::fromQt(d.Alternativtekst()->text()), "Datakontroll er av");
        d.Dialog()->selectFile("golden.tit");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Import("&Horisontalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    // The table holds a clothoid: said at once, with what cannot use it.
    EXPECT_EQ(bokser.Shown()[0].text, "Horisontalkurvatur er vellykket importert.\n\n" + std::string(kKlotoideMerknad));
    EXPECT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 3u);
    EXPECT_NE(Ini().find("[Import av horisontalkurvatur]\nKontroll=0\n"), std::string::npos) << Ini();

    // A dropped DXF asks for its layer first; a cancel imports nothing and still
    // counts as handled.
    const fs::path dxf = Fil("senter.dxf", kDxfKart);
    bokser.Clear();
    bool vist = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        vist = true;
        EXPECT_EQ(dynamic_cast<StandardDialog*>(w)->ResourceId(), 160);
        Klikk(w, StandardDialog::IDCANCEL);
    });
    EXPECT_TRUE(app_->AapneFil(dxf));
    EXPECT_TRUE(vist);
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 3u);
    // OK reads the layer's lines as the centre line.
    modaltest::VedNesteModal([](QWidget* w) {
        static_cast<QLineEdit*>(Kontroll(w, 1105))->setText("2001");
        Klikk(w, StandardDialog::IDOK);
    });
    EXPECT_TRUE(app_->AapneFil(dxf));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av horisontalkurvatur");
    EXPECT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 1u);
    EXPECT_NE(Ini().find("Lag=2001"), std::string::npos);

    // A file that cannot be read: the alignment and the history stay.
    EnKommando();
    bokser.Clear();
    Velg(Fil("skadet.tit", "10      1.000      x\n"));
    Import("&Horisontalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil ved import av horisontalkurvaturdata.\n", 0), 0u)
        << bokser.Shown()[0].text;
    EXPECT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 1u);
    EXPECT_EQ(Historie().Size(), steg_);
}

// A centre line dropped on the window that is refused, or whose layer or code holds
// nothing, says so and leaves the project byte for byte as it was: its alignment,
// its other parts, its changed flag and the command history.
TEST_F(ImportToolsTest, RefusedCentreLineLeavesTheProjectAsItWas) {
    Eksempel();
    EnKommando();
    const auto bytes = [this] {
        std::ostringstream o;
        P().SkrivTil(o, false);
        return o.str();
    };
    const std::string foer = bytes();
    const bool endret = P().IsDirty();
    const std::string feil = "Feil ved import av horisontalkurvaturdata.\n";
    const std::string ingen = "Fant ingen senterlinje i filen";
    const std::string dxfHode = "0\nSECTION\n2\nENTITIES\n";
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        const char* lag;  // asked for DXF and SOSI
        std::string melding;
    };
    const Tilfelle tilfeller[] = {
        {"tom.tit", "", "", ingen + ".\nHorisontalkurvaturen er ikke endret."},
        {"skadet.tit", "10 1 2 3\nikke en 10-tabell\n", "", feil},
        {"nul.tit", std::string("10      1.000\0     0.000", 24), "", feil},
        {"tomt-lag.dxf", kDxfKart, "9999", ingen + " p\xE5 laget eller med temakoden \xAB" "9999\xBB.\nHorisontalkurvaturen er ikke endret."},
        {"skadet.dxf", std::string(kDxfKart).substr(0, 90) + "\n0\nLINE\n8\n2001\n10\nx\n", "2001", feil},
        {"ikke-tall.dxf", dxfHode + "0\nLINE\n8\n7\n10\n0\n20\n0\n11\nnan\n21\n1e400\n0\nENDSEC\n0\nEOF\n", "7", feil},
        // A line without length carries nothing: passed over, and said, so the file
        // holds no centre line.
        {"uten-lengde.dxf", dxfHode + "0\nLINE\n8\n7\n10\n5\n20\n5\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n", "7",
         ingen + " p\xE5 laget eller med temakoden \xAB" "7\xBB.\nHorisontalkurvaturen er ikke endret.\n"
                 "1 segment uten lengde (gjentatt punkt) er hoppet over."},
        // A file that holds no object at all is told it has none, whatever code is asked for.
        {"tom-kode.sos", SosiHode() + ".SLUTT\n", "7001",
         "Filen har ingen objekter (ingen linjer, buer, punkter eller tekster), s\xE5 den har ingenting \xE5 "
         "importere.\nHorisontalkurvaturen er ikke endret."},
        {"skadet.sos", SosiHode() + ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n0 0\n0 x\n", "7001", feil},
    };
    for (const Tilfelle& t : tilfeller) {
        bokser.Clear();
        const std::string lag = t.lag;
        if (!lag.empty())
            modaltest::VedNesteModal([lag](QWidget* w) {
                static_cast<QLineEdit*>(Kontroll(w, 1105))->setText(QString::fromLatin1(lag.c_str()));
                Klikk(w, StandardDialog::IDOK);
            });
        EXPECT_TRUE(app_->AapneFil(Fil(t.navn, t.innhold))) << t.navn;
        ASSERT_EQ(bokser.Shown().size(), 1u) << t.navn;
        EXPECT_EQ(bokser.Shown()[0].text.rfind(t.melding, 0), 0u) << t.navn << ": " << bokser.Shown()[0].text;
        EXPECT_TRUE(bytes() == foer) << t.navn;
        EXPECT_EQ(P().IsDirty(), endret) << t.navn;
        EXPECT_EQ(Historie().Size(), steg_) << t.navn;
    }
}

TEST_F(ImportToolsTest, CrossSectionDataThatFailsLeavesTheTable) {
    Eksempel();
    const unsigned foer = P().GiProfilinndeling()->GiAntall();
    // The project's own terrain read back as the top of rock, chosen in the options.
    std::ostringstream prv;
    P().EksporterTverrprofilPrv(prv);
    const fs::path fil = Fil("terreng.prv", prv.str());
    TCustomOpenSaveDialog::SetRunner([fil](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(fil.parent_path().string()));
        modaltest::VedNesteModal([](QWidget* w) {
            static_cast<QAbstractButton*>(Kontroll(w, 1202))->setChecked(true);
            Klikk(w, StandardDialog::IDOK);
        });
        d.AlternativKnapp()->click();
        EXPECT_EQ(platform::fromQt(d.Alternativtekst()->text()), "Lagskille: Fjell");
        d.Dialog()->selectFile("terreng.prv");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Import("&Tverrprofiler...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Tverrprofildata er vellykket importert.");
    EXPECT_EQ(P().GiProfilinndeling()->GiAntall(), foer);
    EXPECT_NE(Ini().find("[Import av tverrprofildata]\nLagskille=2\n"), std::string::npos) << Ini();

    bokser.Clear();
    EnKommando();
    Velg(Fil("skadet.prv", "100 2 2 50.0 -10 49 -5\n"));
    Import("&Tverrprofiler...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av tverrprofildata");
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil ved import av tverrprofildata.\n", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_EQ(P().GiProfilinndeling()->GiAntall(), foer);
    EXPECT_EQ(Historie().Size(), steg_);
}

TEST_F(ImportToolsTest, CrossSectionsRefusedForAClothoidAndAskingForAMap) {
    Horisontalkurvatur* h = P().GiHorisontalkurvatur();
    h->LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 50, 0.0, 200.0, 100.0));
    bool dialog = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        dialog = true;
        static_cast<QDialog*>(w)->reject();
    });
    Verktoey("Opprett &tverrprofiler...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Tverrprofilering");
    EXPECT_EQ(bokser.Shown()[0].text, "Klotoider er ikke st\xF8ttet for denne funksjonen.\nSe Vis | Horisontalkurvatur.");
    EXPECT_TRUE(bokser.Shown()[0].flags & platform::MB_ICONINFORMATION);
    QApplication::processEvents();
    EXPECT_FALSE(dialog);

    // No clothoid, no map: asked, and No stops.
    h->ErstattAlle({});
    bokser.Clear();
    bokser.Answer(platform::IDNO);
    Verktoey("Opprett &tverrprofiler...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Kart er ikke definert.\nVil du importere kart n\xE5?");
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_YESNO, platform::MB_YESNO);
}

// The sample's contours carry the default terrain code 2001: the dialog's defaults
// (every 10 m, 25 m to each side) put new cross-sections between the sample's, each
// with terrain taken from the map across the whole width (not only the nearest
// contour beyond each side), and with it its quantities; one undo takes them back.
TEST_F(ImportToolsTest, CrossSectionsGeneratedOnTheSampleAndTakenBackByOneUndo) {
    Eksempel();
    const unsigned foer = P().GiProfilinndeling()->GiAntall();
    modaltest::VedNesteModal([](QWidget* w) {
        modaltest::Bilde(w, "verktoey-161-i-programmet");
        Klikk(w, StandardDialog::IDOK);
    });
    Verktoey("Opprett &tverrprofiler...");
    const unsigned etter = P().GiProfilinndeling()->GiAntall();
    EXPECT_GT(etter, foer);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Tverrprofilering er utf\xF8rt.");
    ASSERT_EQ(Historie().Size(), 1u);
    EXPECT_EQ(Historie().At(0).Tag(), "CPTP");

    // A new section between two of the sample's: contours crossed on both sides
    // within the 25 m.
    for (unsigned i = 0; i < etter; ++i) {
        auto* t = dynamic_cast<EnkeltTverrprofil*>(&P().GiProfilinndeling()->Element(i));
        ASSERT_NE(t, nullptr);
        if (t->GiProfilnummer() != 110.0) continue;
        ASSERT_TRUE(t->GiLagskille(0)->Beregn());
        const auto* punkter = t->GiLagskille(0)->GiRegistrertePunkter();
        ASSERT_NE(punkter, nullptr);
        unsigned venstre = 0, hoeyre = 0;
        for (const auto& q : *punkter) {
            venstre += q.x < -1.0 && q.x > -25.0;
            hoeyre += q.x > 1.0 && q.x < 25.0;
        }
        EXPECT_GE(venstre, 2u);
        EXPECT_GE(hoeyre, 2u);
    }

    // Every section, old and new, has its quantities.
    MengdeberegningView mengder(P());
    mengder.show();
    QCoreApplication::processEvents();
    MengdeTableBox& tabell = *mengder.Tabell();
    ASSERT_EQ(tabell.GiAntallRader(), static_cast<int>(etter));
    for (int r = 0; r <= tabell.GiAntallRader(); ++r) {
        const std::string tekst = tabell.GetCellText(r, 1);
        EXPECT_TRUE(!tekst.empty() && tekst != "-") << "row " << r << ": " << tekst;
    }

    app_->CmAngre();
    EXPECT_EQ(P().GiProfilinndeling()->GiAntall(), foer);
}

TEST_F(ImportToolsTest, VerticalAlignmentFromTheCrossSectionsInOneStep) {
    Eksempel();
    const std::vector<double> gamle = Vpi();
    ASSERT_FALSE(gamle.empty());
    std::vector<double> tverrprofiler;
    for (unsigned i = 0; i < P().GiProfilinndeling()->GiAntall(); ++i)
        tverrprofiler.push_back(P().GiProfilinndeling()->Profilnummer(i));

    // The alignment exists: the question, answered No, stops.
    modaltest::VedNesteModal([](QWidget* w) { Klikk(w, StandardDialog::IDOK); });
    bokser.Answer(platform::IDNO);
    Verktoey("Opprett &vertikalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Oppretting av vertikalkurvatur");
    EXPECT_EQ(Vpi(), gamle);

    // A too small fixed distance: refused in the dialog, as a spacing, before it
    // closes and before anything is asked or deleted.
    bokser.Clear();
    bool aapen = false;
    modaltest::VedNesteModal([&aapen](QWidget* w) {
        Klikk(w, OpprettVertikalkurvatur::OpprettVertikalkurvaturDlg::kFastAvstand);
        static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, 1113))->setText("0.00");
        Klikk(w, StandardDialog::IDOK);
        aapen = w->isVisible();
        if (aapen) Klikk(w, StandardDialog::IDCANCEL);
    });
    Verktoey("Opprett &vertikalkurvatur...");
    EXPECT_TRUE(aapen);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Avstanden 0.00 m er utenfor det \xAB" "Fast avstand\xBB tar (fra 0.01 til 10000 m).");
    EXPECT_EQ(Vpi(), gamle);
    EXPECT_TRUE(Historie().IsEmpty());

    // One point per cross-section, in one step of the history.
    bokser.Clear();
    modaltest::VedNesteModal([](QWidget* w) {
        Klikk(w, OpprettVertikalkurvatur::OpprettVertikalkurvaturDlg::kTverrprofiler);
        Klikk(w, StandardDialog::IDOK);
    });
    bokser.Answer(platform::IDYES);
    Verktoey("Opprett &vertikalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[1].text, "Vertikalkurvatur er vellykket opprettet.");
    EXPECT_EQ(Vpi(), tverrprofiler);
    EXPECT_EQ(Historie().Size(), 1u);
    app_->CmAngre();
    EXPECT_EQ(Vpi(), gamle);
}

}  // namespace

// Cross-sections along a straight road across the example map (its lines carry the
// codes 4002, 5001 and 5003) at 20 m with the default terrain code 2001: none gets a
// terrain, and the tool says so and names the map's codes instead of reporting
// success; the status bar, once the background calculation has tried them, says that
// they cannot be computed rather than a percentage that never moves.
TEST_F(ImportToolsTest, CrossSectionsLeftWithoutTerrainAreCountedWithTheMapsCodes) {
    Kart::LesDxf(*P().GiKart(), fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf",
                 Kart::LesTemakodeIntervaller("4000-5999"), 0.1, false);
    ASSERT_GT(P().GiKart()->GiAntall(), 0u);
    // From 110 m west of the map's origin to 290 m east of it, 150 m north.
    std::vector<std::unique_ptr<hkurv::Element>> veg;
    veg.push_back(std::make_unique<hkurv::Rettlinje>(hkurv::Point(597890, 6612150), hkurv::Point(598290, 6612150), 0, 400));
    P().GiHorisontalkurvatur()->ErstattAlle(std::move(veg));
    const auto utenTerreng = [&] {
        unsigned n = 0;
        for (unsigned i = 0; i < P().GiProfilinndeling()->GiAntall(); ++i) {
            const auto& t = dynamic_cast<const EnkeltTverrprofil&>(P().GiProfilinndeling()->Element(i));
            n += !t.GiLagskille(kTerreng) || !t.GiLagskille(kTerreng)->HarPunkter();
        }
        return n;
    };
    const auto opprett = [&](const char* koder) {
        bokser.Clear();
        modaltest::VedNesteModal([koder](QWidget* w) {
            static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerrengkoder))->setText(koder);
            static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand))
                ->setText("20");
            Klikk(w, StandardDialog::IDOK);
        });
        Verktoey("Opprett &tverrprofiler...");
        EXPECT_EQ(P().GiProfilinndeling()->GiAntall(), 21u);  // 0, 20, ..., 400
    };

    opprett("2001");
    EXPECT_EQ(utenTerreng(), 21u);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Tverrprofilering");
    EXPECT_EQ(bokser.Shown()[0].text,
              "Ingen av de 21 tverrprofilene fikk terreng: kartet har ingen linjer med temakodene 2001 der "
              "tverrprofilene ligger.\nKartet har temakodene 4002, 5001, 5003.\n"
              "Ingen av de 21 tverrprofilene kan beregnes: prosjektet har ingen vertikalkurvatur. Se Vis | "
              "Vertikalkurvatur.");
    EXPECT_TRUE(bokser.Shown()[0].flags & platform::MB_ICONWARNING);

    // The codes stand in the message as typed: a "%s" among them is no place for the
    // map's codes, which keep their own.
    opprett("2001 %s");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Ingen av de 21 tverrprofilene fikk terreng: kartet har ingen linjer med temakodene 2001 %s der "
              "tverrprofilene ligger.\nKartet har temakodene 4002, 5001, 5003.\n"
              "Ingen av de 21 tverrprofilene kan beregnes: prosjektet har ingen vertikalkurvatur. Se Vis | "
              "Vertikalkurvatur.");

    // The background calculation tries them and gives up on each.
    app_->StartIdle();
    for (int i = 0; i < 1000 && app_->IdleAktiv(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(app_->IdleAktiv());
    Frame()->OppdaterStatus();
    EXPECT_EQ(platform::fromQt(Frame()->Rute(TavoFrame::kBeregning)->text()),
              "Beregning ferdig: 21 tverrprofiler ikke beregnet");
}

// A generation that succeeds on a project where the sections still cannot be
// computed says why in its message, once: the status bar later only counts them.
// Each cause is named with where to mend it.
TEST_F(ImportToolsTest, CrossSectionsThatCannotBeComputedSayWhy) {
    TerrengOgRettVeg();
    const std::string vertikal =
        "Ingen av de 21 tverrprofilene kan beregnes: prosjektet har ingen vertikalkurvatur. Se Vis | Vertikalkurvatur.";
    // The sections the map's contours do not reach, named as lying outside the map.
    const std::string utenTerreng =
        "10 av 21 tverrprofiler kan ikke beregnes (profil 0.00, 20.00, 40.00, 60.00, 80.00 og 5 til): de ligger "
        "utenfor kartet: ingen kartlinje gir terrenget innenfor profilbredden. Se Fil | Import | Kart.\n";
    struct Tilfelle {
        const char* hva;
        bool terreng;  // else the top of rock
        std::function<void()> foer;
        std::string melding;
    };
    const Tilfelle tilfeller[] = {
        {"no vertical alignment", true, [] {}, "Tverrprofilering er utf\xF8rt.\n" + utenTerreng + vertikal},
        {"a typical section that ends at 100", true,
         [&] {
             P().GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
             P().GiNormalprofil()->SettUtstrekning(0, 100);
         },
         "Tverrprofilering er utf\xF8rt.\n" + utenTerreng +
             "15 av 21 tverrprofiler kan ikke beregnes (profil 120.00, 140.00, 160.00, 180.00, 200.00 og 10 "
             "til): de ligger utenfor normalprofilets utstrekning. Se Vis | Normalprofil.\n" +
             vertikal},
        {"no terrain taken", false, [&] { P().GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAutomatisk); },
         "Tverrprofilering er utf\xF8rt.\nIngen av de 21 tverrprofilene kan beregnes: de har ikke terreng. Se "
         "Verkt\xF8y | Opprett tverrprofiler.\n" +
             vertikal},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        t.foer();
        bokser.Clear();
        const bool terreng = t.terreng;
        modaltest::VedNesteModal([terreng](QWidget* w) {
            auto* terrengboks = static_cast<QCheckBox*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerreng));
            auto* fjellboks = static_cast<QCheckBox*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kFjell));
            if (terrengboks->isChecked() != terreng) QTest::mouseClick(terrengboks, Qt::LeftButton);
            if (fjellboks->isChecked() == terreng) QTest::mouseClick(fjellboks, Qt::LeftButton);
            // The sections of the case before go: each case makes its own.
            auto* supplere = static_cast<QCheckBox*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kSupplere));
            if (supplere->isChecked()) QTest::mouseClick(supplere, Qt::LeftButton);
            static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerrengkoder))->setText("5001");
            static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kFjellkoder))->setText("5001");
            static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand))
                ->setText("20");
            QTest::mouseClick(static_cast<QAbstractButton*>(Kontroll(w, StandardDialog::IDOK)), Qt::LeftButton);
        });
        Verktoey("Opprett &tverrprofiler...");
        ASSERT_EQ(P().GiProfilinndeling()->GiAntall(), 21u);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, t.melding);
        EXPECT_TRUE(bokser.Shown()[0].flags & platform::MB_ICONWARNING);
    }
}

// A map whose contours reach the straight road only 190 m from its start: the
// sections before them cross no map line and get no terrain (none made up from the centre line's
// last crossing). The tool names them; the quantities window and the quantities
// report name them as the sections their totals leave out.
TEST_F(ImportToolsTest, SectionsBeyondTheMapGetNoTerrainAndAreNamed) {
    TerrengOgRettVeg();
    Vertikalkurvatur& v = *P().GiVertikalkurvatur();
    for (double x : {0.0, 400.0}) {
        auto vp = std::make_unique<Vinkelpunkt>(hkurv::Point(x, 100.0), 0.0);
        unsigned at = v.GiAntall();
        ASSERT_TRUE(v.Tilfoey(vp, at));
    }
    P().GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAutomatisk);
    bokser.Clear();
    modaltest::VedNesteModal([](QWidget* w) {
        static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerrengkoder))->setText("5001");
        static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand))
            ->setText("20");
        Klikk(w, StandardDialog::IDOK);
    });
    Verktoey("Opprett &tverrprofiler...");
    ASSERT_EQ(P().GiProfilinndeling()->GiAntall(), 21u);
    std::vector<double> uten;
    for (unsigned i = 0; i < P().GiProfilinndeling()->GiAntall(); ++i) {
        const auto& t = dynamic_cast<const EnkeltTverrprofil&>(P().GiProfilinndeling()->Element(i));
        if (!t.GiLagskille(kTerreng)) uten.push_back(t.GiProfilnummer());
    }
    EXPECT_EQ(uten, (std::vector<double>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180}));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    const std::string hvorfor = "10 av 21 tverrprofiler kan ikke beregnes (profil 0.00, 20.00, 40.00, 60.00, 80.00 og "
                                "5 til): de ligger utenfor kartet: ingen kartlinje gir terrenget innenfor "
                                "profilbredden. Se Fil | Import | Kart.";
    EXPECT_EQ(bokser.Shown()[0].text, "Tverrprofilering er utf\xF8rt.\n" + hvorfor);

    const std::string merknad = "Mengdene tar ikke med tverrprofilene som ikke kan beregnes:";
    // The note names every one of them; the message above names a few.
    const std::string alle = "10 av 21 tverrprofiler kan ikke beregnes (profil 0.00, 20.00, 40.00, 60.00, 80.00, "
                             "100.00, 120.00, 140.00, 160.00, 180.00): de ligger utenfor kartet: ingen kartlinje gir "
                             "terrenget innenfor profilbredden. Se Fil | Import | Kart.";
    MengdeberegningView mengder(P());
    mengder.show();
    QCoreApplication::processEvents();
    mengder.Tabell()->GetCellText(0, 1);
    EXPECT_TRUE(mengder.Merknad()->isVisible());
    EXPECT_EQ(platform::fromQt(mengder.Merknad()->text()), merknad + "\n" + alle);
    // The rows of those sections show no quantities; the others do.
    for (int r = 0; r < mengder.Tabell()->GiAntallRader(); ++r)
        EXPECT_EQ(mengder.Tabell()->GetCellText(r, 1) == "-", r <= 9) << "row " << r;

    Report::RecordingDoc rapport;
    P().GenererMengdeRapport(rapport, false);
    const auto& logg = rapport.Logg();
    const auto ved = std::find(logg.begin(), logg.end(), "Tekst: " + merknad);
    ASSERT_NE(ved, logg.end()) << testing::PrintToString(logg);
    // The cause in a paragraph of its own.
    EXPECT_EQ(std::vector<std::string>(ved, std::min(ved + 4, logg.end())),
              (std::vector<std::string>{"Tekst: " + merknad, "AvsluttAvsnitt", "StartAvsnitt", "Tekst: " + alle}));

    // The calculation has ended with those sections left: the status bar says so,
    // instead of a percentage that stays.
    Frame()->OppdaterStatus();
    EXPECT_EQ(platform::fromQt(Frame()->Rute(TavoFrame::kBeregning)->text()),
              "Beregning ferdig: 10 tverrprofiler ikke beregnet");
}

// Contours that cross a straight road every 50 m, from 25 to 375, and sections every
// 20 m with "Interpoler senterhøyde" off: a section between two contours crosses none
// within its widths and gets no terrain, but it lies inside the map, and is named so,
// with what gives it terrain; only those before the first contour and after the last
// lie outside the map. The message names a few of each; the quantities window and the
// quantities report name every one.
TEST_F(ImportToolsTest, SectionsBetweenContoursAreNotSaidToLieOutsideTheMap) {
    for (int x = 25; x <= 375; x += 50)
        P().GiKart()->TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(
            5001u, 100.0 + x / 100.0, std::vector<tkl::linear_algebra::Point>{{double(x), -100.0}, {double(x), 100.0}}));
    std::vector<std::unique_ptr<hkurv::Element>> veg;
    veg.push_back(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(400, 0), 0, 400));
    P().GiHorisontalkurvatur()->ErstattAlle(std::move(veg));
    for (double x : {0.0, 400.0}) {
        auto vp = std::make_unique<Vinkelpunkt>(hkurv::Point(x, 101.0), 0.0);
        unsigned at = P().GiVertikalkurvatur()->GiAntall();
        ASSERT_TRUE(P().GiVertikalkurvatur()->Tilfoey(vp, at));
    }
    P().GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAutomatisk);
    bokser.Clear();
    modaltest::VedNesteModal([](QWidget* w) {
        static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerrengkoder))->setText("5001");
        static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand))
            ->setText("20");
        // Sections at the spacing alone, none at the contours' crossings, and no centre
        // height from them.
        for (int id : {Tverrprofilering::AlternativerDlg::kInterpolere, Tverrprofilering::AlternativerDlg::kSkjaeringer,
                       Tverrprofilering::AlternativerDlg::kSupplere})
            static_cast<QCheckBox*>(Kontroll(w, id))->setChecked(false);
        Klikk(w, StandardDialog::IDOK);
    });
    Verktoey("Opprett &tverrprofiler...");
    ASSERT_EQ(P().GiProfilinndeling()->GiAntall(), 21u);
    ASSERT_EQ(P().GiTverrprofilerUtenTerreng().size(), 21u);

    const std::string utenfor = "4 av 21 tverrprofiler kan ikke beregnes (profil 0.00, 20.00, 380.00, 400.00): de "
                                "ligger utenfor kartet: ingen kartlinje gir terrenget innenfor profilbredden. Se Fil | "
                                "Import | Kart.";
    const std::string grunn = "ingen kartlinje med terrengkodene krysser profilbredden der de ligger, innenfor kartet "
                              "mellom kartlinjene: gj\xF8r profilbredden st\xF8rre, eller la \xAB" "Interpoler "
                              "senterh\xF8yde\xBB gi h\xF8yden ved senterlinjen fra kartlinjene som krysser vegen. Se "
                              "Verkt\xF8y | Opprett tverrprofiler.";
    std::string stasjoner;
    for (int x = 40; x <= 360; x += 20) stasjoner += (stasjoner.empty() ? "" : ", ") + std::to_string(x) + ".00";
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Tverrprofilering er utf\xF8rt.\n" + utenfor +
                                          "\n17 av 21 tverrprofiler kan ikke beregnes (profil 40.00, 60.00, 80.00, "
                                          "100.00, 120.00 og 12 til): " + grunn);

    const std::string alle = "Mengdene tar ikke med tverrprofilene som ikke kan beregnes:\n" + utenfor +
                             "\n17 av 21 tverrprofiler kan ikke beregnes (profil " + stasjoner + "): " + grunn;
    MengdeberegningView mengder(P());
    mengder.show();
    QCoreApplication::processEvents();
    mengder.Tabell()->GetCellText(0, 1);
    EXPECT_EQ(platform::fromQt(mengder.Merknad()->text()), alle);
    Report::RecordingDoc rapport;
    P().GenererMengdeRapport(rapport, false);
    const auto& logg = rapport.Logg();
    EXPECT_NE(std::find(logg.begin(), logg.end(),
                        "Tekst: 17 av 21 tverrprofiler kan ikke beregnes (profil " + stasjoner + "): " + grunn),
              logg.end())
        << testing::PrintToString(logg);
}

// "Opprett tverrprofiler" takes its fixed spacing as a spacing along the road, not as a
// station: 0 and -5 are refused in the dialog, in words naming the spacing's range,
// before it closes and before anything is made; 20 is taken.
TEST_F(ImportToolsTest, TheSpacingOfTheCrossSectionsIsRefusedInTheDialogBelowItsRange) {
    TerrengOgRettVeg();
    std::vector<std::string> ord;
    std::vector<bool> aapen;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* felt = static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand));
        static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerrengkoder))->setText("5001");
        for (const char* skrevet : {"0", "-5", "20"}) {
            bokser.Clear();
            felt->setText(QString::fromLatin1(skrevet));
            Klikk(w, StandardDialog::IDOK);
            ord.push_back(bokser.Shown().empty() ? std::string() : bokser.Shown()[0].text);
            aapen.push_back(w->isVisible());
            if (!w->isVisible()) break;
        }
        if (w->isVisible()) Klikk(w, StandardDialog::IDCANCEL);
    });
    Verktoey("Opprett &tverrprofiler...");
    ASSERT_EQ(ord.size(), 3u);
    EXPECT_EQ(ord[0], "Avstanden 0 m er utenfor det \xAB" "Beregn tverrprofiler med fast avstand\xBB tar (fra 0.01 til "
                      "10000 m).");
    EXPECT_EQ(ord[1], "Avstanden -5 m er utenfor det \xAB" "Beregn tverrprofiler med fast avstand\xBB tar (fra 0.01 til "
                      "10000 m).");
    EXPECT_EQ(aapen, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(P().GiProfilinndeling()->GiAntall(), 21u);
}

// Text that is no number in the spacing of "Opprett tverrprofiler", typed with keys:
// refused under the name of the check box that switches the field on, not as a bare
// "Feltet"; the dialog stays open on it.
TEST_F(ImportToolsTest, TheSpacingFieldIsNamedWhenItHoldsNoNumber) {
    TerrengOgRettVeg();
    bool aapen = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* felt = static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand));
        felt->setFocus();
        QTest::keyClick(felt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(felt, "abc");
        QTest::mouseClick(static_cast<QAbstractButton*>(Kontroll(w, StandardDialog::IDOK)), Qt::LeftButton);
        aapen = w->isVisible();
        EXPECT_EQ(QApplication::focusWidget(), felt);
        QTest::keyClick(felt, Qt::Key_Escape);
    });
    Verktoey("Opprett &tverrprofiler...");
    EXPECT_TRUE(aapen);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "«Beregn tverrprofiler med fast avstand» må være et tall.");
    EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(P().GiProfilinndeling()->GiAntall(), 0u);
}
