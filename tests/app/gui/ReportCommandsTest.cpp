// The report commands from the menus, scripted: 301 "Lag rapport" writes a new
// temporary report each time and hands it to the viewer (a stub here), keeps the
// chosen sections, and tells when the viewer cannot open it; 226 writes the chosen
// file in the format of its extension, keeps file, sections and style for next time,
// and reports a file it cannot create. A cancelled report leaves no file and an old
// file as it was. No message is shown while the status line still shows the work.

#include "app/gui/TavoRapport.h"
#include "platform/Paths.h"
#include "reports/project_report/ProsjektRapport.h"
#include "reports/project_report/Rapportstiler.h"
#include "reports/gui/RapportDialoger.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/reports/support/Orakler.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ReportCommandsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        Start({}, [this](Tavo& t) {
            RapportTjenester tj;
            tj.aapne = [this](const fs::path& fil, const std::string& tekstbehandler) {
                aapnet.emplace_back(fil, tekstbehandler);
                return aapnerSvar;
            };
            t.SettRapporttjenester(tj);
        });
        ASSERT_TRUE(app_->NyttDokument(Eksempel()));
    }
    void TearDown() override {
        // A message after the report's work, or before it, is no part of it.
        EXPECT_EQ(bokser.underArbeid, std::vector<bool>(bokser.Shown().size(), false));
        VisAlternativerVedEksport = true;
        for (const auto& [fil, _] : aapnet) fs::remove(fil);
        TavoFixture::TearDown();
    }

    void LagRapport() { Kjoer(Meny("V&erktøy"), "Lag &rapport..."); }
    void Eksporter() { Kjoer(Punkt(Meny("&Fil"), "&Eksport")->menu(), "&Rapport..."); }

    // Dialog 2600: the user clicks the given buttons, then OK.
    static void Klikk2600(std::vector<int> knapper, std::function<void(Rapport::UtvalgDlg&)> ogsaa = {}) {
        modaltest::VedNesteModal([knapper, ogsaa](QWidget* w) {
            auto* d = dynamic_cast<Rapport::UtvalgDlg*>(w);
            ASSERT_NE(d, nullptr);
            if (ogsaa) ogsaa(*d);
            for (int id : knapper)
                QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(d, id)), Qt::LeftButton);
        });
    }

    // The boxes shown, and whether the status line then still showed work going on.
    struct Bokser : platform::ScriptedMessageBoxes {
        int Show(const platform::MessageBoxRequest& r) override {
            underArbeid.push_back(tkl::busy::Section::Current() != nullptr);
            return ScriptedMessageBoxes::Show(r);
        }
        std::vector<bool> underArbeid;
    };

    std::vector<std::pair<fs::path, std::string>> aapnet;
    bool aapnerSvar = true;
    Bokser bokser;
};

TEST_F(ReportCommandsTest, LagRapportHverGangEnNyFil) {
    for (int i = 0; i < 3; ++i) {
        Klikk2600({StandardDialog::IDOK});
        LagRapport();
    }
    EXPECT_TRUE(bokser.Shown().empty());
    ASSERT_EQ(aapnet.size(), 3u);
    EXPECT_EQ(app_->MidlertidigeFiler(), (std::vector<fs::path>{aapnet[0].first, aapnet[1].first, aapnet[2].first}));
    EXPECT_NE(aapnet[0].first, aapnet[1].first);
    EXPECT_NE(aapnet[1].first, aapnet[2].first);
    for (const auto& [fil, tekstbehandler] : aapnet) {
        EXPECT_EQ(fil.extension(), ".html") << "the default report format is HTML";
        EXPECT_EQ(tekstbehandler, "");
        const std::string html = tavo::test::readFile(fil);
        EXPECT_NE(html.find("<h1>Rapport for Eksempelveg</h1>"), std::string::npos);
        EXPECT_NE(html.find("<h2>Detaljerte mengder</h2>"), std::string::npos);
        // The style folder was seeded with the program's sheet, which "Stil" names.
        EXPECT_NE(html.find("/* Tavo Oxa Rapport - standard"), std::string::npos);
    }
    if (rapporttest::HarXmllint()) {
        EXPECT_TRUE(rapporttest::GyldigXhtml(tavo::test::readFile(aapnet[0].first)));
    }
    const auto [antall, storrelse] = app_->TellMidlertidigeFiler();
    EXPECT_EQ(antall, 3u);
    EXPECT_EQ(storrelse, 3 * fs::file_size(aapnet[0].first));
    // A report deleted meanwhile still counts, without a size, so that deleting it
    // counts it as deleted.
    fs::remove(aapnet[2].first);
    EXPECT_EQ(app_->TellMidlertidigeFiler(), std::make_pair(std::size_t{3}, 2 * fs::file_size(aapnet[0].first)));
    EXPECT_TRUE(fs::exists(Tavo::GiRapportstilMappe() / "Tavo Oxa Rapport - standard.css"));
}

// The style sheet the settings name was removed: the report is still made, without
// style, and the user is told so and which file was missing.
TEST_F(ReportCommandsTest, LagRapportUtenStilarkSierFra) {
    const fs::path ark = Tavo::GiRapportstilMappe() / "Tavo Oxa Rapport - standard.css";
    // The other tests of this run, before or after it, find the sheet again as it was.
    const std::string innhold = tavo::test::readFile(ark);
    ASSERT_TRUE(fs::remove(ark));
    struct Tilbake {
        fs::path ark;
        std::string innhold;
        ~Tilbake() { tavo::test::writeFile(ark, innhold); }
    } tilbake{ark, innhold};
    Klikk2600({StandardDialog::IDOK});
    LagRapport();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Finner ikke rapportstilen \"Tavo Oxa Rapport - standard\" (" +
                                          platform::fromUtf8(ark.string()) + ").\nRapporten lages uten stil.");
    ASSERT_EQ(aapnet.size(), 1u);
    EXPECT_EQ(tavo::test::readFile(aapnet[0].first).find("/* Tavo Oxa Rapport - standard"), std::string::npos);
}

// The style sheet the settings name has grown far beyond any real sheet: no report is
// made of it, and the user reads why and which file it was.
TEST_F(ReportCommandsTest, LagRapportMedForStortStilarkSierFra) {
    const fs::path ark = Tavo::GiRapportstilMappe() / "Tavo Oxa Rapport - standard.css";
    const std::string innhold = tavo::test::readFile(ark);
    struct Tilbake {
        fs::path ark;
        std::string innhold;
        ~Tilbake() { tavo::test::writeFile(ark, innhold); }
    } tilbake{ark, innhold};
    fs::resize_file(ark, std::uintmax_t(64) << 20);
    Klikk2600({StandardDialog::IDOK});
    LagRapport();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Rapport Feil");
    EXPECT_EQ(bokser.Shown()[0].text, "Filen \"" + platform::fromUtf8(ark.string()) +
                                          "\" er for stor (64 MB): en fil av denne typen er aldri over 1 MB. "
                                          "Filen er ikke lest.");
    EXPECT_TRUE(aapnet.empty());
    EXPECT_TRUE(app_->MidlertidigeFiler().empty());
}

// The style sheet the settings name is no file to read (a FIFO, a device, a
// folder): no report is made of it, as of one far too large, and the user reads why
// and which file it was; nothing waits on the FIFO.
TEST_F(ReportCommandsTest, LagRapportMedStilarkSomIkkeErEnFilSierFra) {
    const fs::path ark = Tavo::GiRapportstilMappe() / "Tavo Oxa Rapport - standard.css";
    const std::string innhold = tavo::test::readFile(ark);
    struct Tilbake {
        fs::path ark;
        std::string innhold;
        ~Tilbake() {
            fs::remove_all(ark);
            tavo::test::writeFile(ark, innhold);
        }
    } tilbake{ark, innhold};
    struct Tilfelle {
        const char* hva;
        std::function<void()> lag;
        std::string hvorfor;
    };
    const std::string vist = "\"" + platform::fromUtf8(ark.string()) + "\"";
    const Tilfelle tilfeller[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(ark.c_str(), 0600), 0); },
         vist + " er ikke en vanlig fil (men for eksempel en enhet eller en kanal) og leses ikke."},
        {"a device", [&] { fs::create_symlink("/dev/zero", ark); },
         vist + " er ikke en vanlig fil (men for eksempel en enhet eller en kanal) og leses ikke."},
        {"a folder", [&] { fs::create_directory(ark); }, vist + " er en mappe, ikke en fil."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        fs::remove_all(ark);
        t.lag();
        const std::size_t foer = bokser.Shown().size();
        Klikk2600({StandardDialog::IDOK});
        LagRapport();
        ASSERT_EQ(bokser.Shown().size(), foer + 1);
        EXPECT_EQ(bokser.Shown()[foer].caption, "Rapport Feil");
        EXPECT_EQ(bokser.Shown()[foer].text, t.hvorfor);
        EXPECT_TRUE(aapnet.empty());
        EXPECT_TRUE(app_->MidlertidigeFiler().empty());
    }
}

// The viewer named in the settings gets the report's path as its one argument, never
// through a shell: a name with blanks, quotes and a semicolon arrives whole.
TEST(AapneRapport, TekstbehandlerFaarStienSomEttArgument) {
    const fs::path mappe = tavo::test::freshDir("tekstbehandler");
    const fs::path skript = mappe / "vis.sh";
    const fs::path logg = mappe / "argumenter.txt";
    tavo::test::writeFile(skript, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + logg.string() + ".tmp\"\nmv \"" +
                                      logg.string() + ".tmp\" \"" + logg.string() + "\"\n");
    fs::permissions(skript, fs::perms::owner_all);
    const fs::path rapport = mappe / "min \"rapport\"; rm -rf x.html";
    tavo::test::writeFile(rapport, "<html/>");
    ASSERT_TRUE(AapneRapport(rapport, platform::fromUtf8(skript.string())));
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(logg), 20000);
    EXPECT_EQ(tavo::test::readFile(logg), "1|" + rapport.string() + "|");
    EXPECT_FALSE(AapneRapport(rapport, "/finnes/ikke/program"));
}

// As a user with the keyboard: Alt+E opens "V&erktøy", R picks "Lag &rapport...",
// Enter confirms the dialog.
TEST_F(ReportCommandsTest, LagRapportMedTastaturet) {
    QMenu* verktoey = Meny("V&erktøy");
    modaltest::VedNesteModal([](QWidget* w) {
        ASSERT_NE(dynamic_cast<Rapport::UtvalgDlg*>(w), nullptr);
        QTest::keyClick(w, Qt::Key_Return);
    });
    // Alt+E opens the menu without waiting for it; R is pressed once it is shown.
    QTest::keyClick(Frame(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(verktoey->isVisible(), 10000);
    QTest::keyClick(verktoey, Qt::Key_R);
    QTRY_COMPARE_WITH_TIMEOUT(aapnet.size(), std::size_t{1}, 10000);
    EXPECT_EQ(aapnet[0].first.extension(), ".html");
}

TEST_F(ReportCommandsTest, LagRapportHusketUtvalgOgFormat) {
    app_->GiInnstillinger().SettRapportFormat(0);
    app_->GiInnstillinger().SettTekstbehandler("/usr/bin/min-tekstbehandler");
    // Ingen, then two sections checked by hand, then OK.
    Klikk2600({}, [](Rapport::UtvalgDlg& d) {
        EXPECT_TRUE(tkl::owl::GetDlgItem(&d, Rapport::UtvalgDlg::kAlternativer)->isEnabled());
        EXPECT_EQ(d.GiUtvalg(), Rapport::kAlleDeler) << "no stored choice: all sections";
        QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(&d, Rapport::UtvalgDlg::kIngen)),
                          Qt::LeftButton);
        d.Liste()->item(0)->setCheckState(Qt::Checked);
        d.Liste()->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(&d, StandardDialog::IDOK)), Qt::LeftButton);
    });
    LagRapport();
    ASSERT_EQ(aapnet.size(), 1u);
    EXPECT_EQ(aapnet[0].first.extension(), ".txt");
    EXPECT_EQ(aapnet[0].second, "/usr/bin/min-tekstbehandler");
    const std::string txt = tavo::test::readFile(aapnet[0].first);
    EXPECT_EQ(txt.rfind("Rapport for Eksempelveg\n\n", 0), 0u);
    EXPECT_NE(txt.find("\nAdministrativ informasjon\n\n"), std::string::npos);
    EXPECT_NE(txt.find("\nLengdeprofil\n\n"), std::string::npos);
    EXPECT_EQ(txt.find("\nTverrprofil\n\n"), std::string::npos);
    EXPECT_NE(tavo::test::readFile(ini_).find("Innhold=5"), std::string::npos);

    // Next time the dialog starts from that choice.
    int forhaandsvalgt = -1;
    Klikk2600({StandardDialog::IDCANCEL}, [&forhaandsvalgt](Rapport::UtvalgDlg& d) {
        int v = 0;
        for (int i = 0; i < d.Liste()->count(); ++i)
            if (d.Liste()->item(i)->checkState() == Qt::Checked) v |= 1 << i;
        forhaandsvalgt = v;
    });
    LagRapport();
    EXPECT_EQ(forhaandsvalgt, 5);
    EXPECT_EQ(aapnet.size(), 1u) << "cancelled";
}

TEST_F(ReportCommandsTest, TomtUtvalgAvbruttGirIngenRapport) {
    bokser.Answer(platform::IDCANCEL);
    Klikk2600({Rapport::UtvalgDlg::kIngen, StandardDialog::IDOK});
    LagRapport();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Feilmelding");
    EXPECT_TRUE(aapnet.empty());
    EXPECT_TRUE(app_->MidlertidigeFiler().empty());
}

TEST_F(ReportCommandsTest, RapportSomIkkeKanAapnesGir652) {
    app_->GiInnstillinger().SettRapportFormat(1);
    aapnerSvar = false;
    Klikk2600({StandardDialog::IDOK});
    LagRapport();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Rapport Feil");
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Klarer ikke \xe5 \xe5pne rapport.\n", 0), 0u);
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    ASSERT_EQ(aapnet.size(), 1u);
    EXPECT_EQ(aapnet[0].first.extension(), ".rtf");
    EXPECT_TRUE(fs::exists(aapnet[0].first)) << "the report stays";
}

// Cancels the running report at its first progress.
class Avbryter : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string) override {}
    void ProgressChanged(int) override { throw tkl::busy::Cancellation(); }
    void Finished() override {}
};

TEST_F(ReportCommandsTest, AvbruttRapportEtterlaterIngenFil) {
    std::set<fs::path> filerFoer;
    for (const auto& f : fs::directory_iterator(platform::tempFolder())) filerFoer.insert(f.path());
    {
        Avbryter avbryter;
        Klikk2600({StandardDialog::IDOK});
        LagRapport();
    }
    EXPECT_TRUE(bokser.Shown().empty()) << "a cancel ends quietly";
    EXPECT_TRUE(aapnet.empty());
    EXPECT_TRUE(app_->MidlertidigeFiler().empty());
    std::set<fs::path> filerEtter;
    for (const auto& f : fs::directory_iterator(platform::tempFolder())) filerEtter.insert(f.path());
    EXPECT_EQ(filerEtter, filerFoer);

    tavo::test::writeFile(mappe_ / "gammel.txt", "gammel");
    VisAlternativerVedEksport = false;
    Velg(mappe_ / "gammel.txt");
    TCustomOpenSaveDialog::SetRunner([this](TCustomOpenSaveDialog& d) {
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        d.Dialog()->selectFile(QString::fromStdString((mappe_ / "gammel.txt").string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    {
        Avbryter avbryter;
        Eksporter();
    }
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(tavo::test::readFile(mappe_ / "gammel.txt"), "gammel");
}

// Number formats whose look-up fails as a report writer's error would.
struct FeilendeFormater : TallFormatForvalter {
    TallFormat* GiTallFormat(unsigned) override { throw std::runtime_error("Parsell::GenererKonstruksjonRapport: Error"); }
    void SettTallFormat(unsigned, const TallFormat&) override {}
};

TEST_F(ReportCommandsTest, SkriverfeilVisesUnderRapportFeil) {
    // The windows of the sample's arrangement take their places from posted commands
    // and format numbers as they do; only the report may meet the failing formatter.
    QCoreApplication::sendPostedEvents();
    FeilendeFormater feilende;
    TallFormatForvalter* forrige = TallFormatForvalter::Install(&feilende);
    Klikk2600({StandardDialog::IDOK});
    LagRapport();
    tavo::test::writeFile(mappe_ / "gammel.rtf", "gammel");
    VisAlternativerVedEksport = false;
    TCustomOpenSaveDialog::SetRunner([this](TCustomOpenSaveDialog& d) {
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        d.Dialog()->selectFile(QString::fromStdString((mappe_ / "gammel.rtf").string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Eksporter();
    TallFormatForvalter::Install(forrige);
    ASSERT_EQ(bokser.Shown().size(), 2u);
    for (const auto& b : bokser.Shown()) {
        EXPECT_EQ(b.caption, "Rapport Feil");
        // The writer's words without the function that refused.
        EXPECT_EQ(b.text, "Error");
    }
    EXPECT_TRUE(aapnet.empty());
    EXPECT_TRUE(app_->MidlertidigeFiler().empty());
    EXPECT_EQ(tavo::test::readFile(mappe_ / "gammel.rtf"), "gammel");
}

TEST_F(ReportCommandsTest, EksportTilValgtFil) {
    VisAlternativerVedEksport = false;
    const fs::path fil = mappe_ / "rapport.xhtml";
    std::string foreslaatt;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        foreslaatt = d.GetData().fileName;
        d.Dialog()->selectFile(QString::fromStdString(fil.string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Eksporter();
    // The project's name, as every export proposes it.
    EXPECT_EQ(foreslaatt, "Eksempelveg.htm");
    EXPECT_TRUE(bokser.Shown().empty()) << "no success message";
    const std::string html = tavo::test::readFile(fil);
    EXPECT_EQ(html.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE html PUBLIC", 0), 0u)
        << "a .xhtml file is written as HTML";
    if (rapporttest::HarXmllint()) {
        EXPECT_TRUE(rapporttest::GyldigXhtml(html, "eksport.xhtml"));
    }
    const auto profil = InnstillingsProfil(6740);
    EXPECT_EQ(profil.GetString("Filnavn"), platform::fromUtf8(fil.string()));
    EXPECT_EQ(profil.GetString("EksportStil"), "Tavo Oxa Rapport - standard");
    EXPECT_EQ(profil.GetInt("Innhold"), Rapport::kAlleDeler);

    // The style chosen last is offered next time.
    tavo::test::writeFile(Tavo::GiRapportstilMappe() / "Annen.css", "h1 { color: red; }\n");
    VisAlternativerVedEksport = true;
    std::string stilForeslaatt;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        foreslaatt = d.GetData().fileName;
        modaltest::VedNesteModal([&stilForeslaatt](QWidget* w) {
            auto* a = dynamic_cast<Rapport::EksportAlternativerDlg*>(w);
            ASSERT_NE(a, nullptr);
            stilForeslaatt = platform::fromQt(a->Stil()->currentText());
            a->Stil()->setCurrentIndex(a->Stil()->findText(QStringLiteral("Annen")));
            QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(a, Rapport::UtvalgDlg::kIngen)),
                              Qt::LeftButton);
            a->Liste()->item(0)->setCheckState(Qt::Checked);
            QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(a, StandardDialog::IDOK)), Qt::LeftButton);
        });
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        d.Dialog()->selectFile(QString::fromStdString((mappe_ / "igjen.htm").string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Eksporter();
    // The project's name again, not the file of the last export (maybe another
    // project's); the style chosen last is offered.
    EXPECT_EQ(foreslaatt, "Eksempelveg.htm");
    EXPECT_EQ(stilForeslaatt, "Tavo Oxa Rapport - standard");
    const std::string igjen = tavo::test::readFile(mappe_ / "igjen.htm");
    EXPECT_NE(igjen.find("h1 { color: red; }"), std::string::npos);
    EXPECT_EQ(igjen.find("<h2>Tverrprofil</h2>"), std::string::npos);
    EXPECT_NE(igjen.find("<h2>Administrativ informasjon</h2>"), std::string::npos);
    EXPECT_EQ(InnstillingsProfil(6740).GetString("EksportStil"), "Annen");
    EXPECT_EQ(InnstillingsProfil(6740).GetInt("Innhold"), 1);
}

TEST_F(ReportCommandsTest, EksportTilMappeUtenSkrivetilgang) {
    VisAlternativerVedEksport = false;
    const fs::path ro = mappe_ / "skrivebeskyttet";
    fs::create_directories(ro);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    TCustomOpenSaveDialog::SetRunner([&ro](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(ro.string()));
        d.Dialog()->selectFile(QStringLiteral("r.txt"));
        // Root writes into any folder: then the folder goes away before the report is
        // written, which no one can write into either.
        if (::geteuid() == 0) fs::remove_all(ro);
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Eksporter();
    if (fs::exists(ro)) fs::permissions(ro, fs::perms::owner_all);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Rapport Feil");
    // With the cause, in Norwegian: the folder is closed to a user, and gone for root.
    // The file is the user's choice, not one of the temporary folder: nothing of that.
    EXPECT_EQ(bokser.Shown()[0].text, "Klarer ikke \xe5 opprette rapport.\n\nFilen kan ikke skrives: " +
                                          std::string(::geteuid() == 0 ? "filen eller mappen finnes ikke." : "ingen tilgang."));
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    EXPECT_FALSE(fs::exists(ro / "r.txt"));
}

// Fil/Eksport/Rapport of a project without a name, whose file is named with a letter
// Windows-1252 lacks (the Sami \u014B): the report's title names the file as the
// report's own text can, with '?' for that letter, never with the mark a window's
// title keeps for it.
TEST_F(ReportCommandsTest, AFileNameInAnyScriptIsTitledInTheReportsOwnText) {
    VisAlternativerVedEksport = false;
    Parsell& p = *app_->GiParsell();
    p.GiAdmInfo().ProsjektNavn.clear();
    p.SetDocPath(mappe_ / "veg-\xC5\x8B.psl");
    const fs::path fil = mappe_ / "rapport.htm";
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->selectFile(QString::fromStdString(fil.string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    Eksporter();
    EXPECT_TRUE(bokser.Shown().empty());
    const std::string html = tavo::test::readFile(fil);
    EXPECT_NE(html.find("<h1>Rapport for veg-?.psl</h1>"), std::string::npos) << html.substr(0, 2000);
    EXPECT_EQ(html.find('\x81'), std::string::npos);
    EXPECT_EQ(html.find("00014B"), std::string::npos);
}

}  // namespace
