// The options sheet as a user works it: command 390 on the running application,
// real clicks and keys on its pages, and the settings file and the style folder
// checked afterwards.
#include "app/gui/Arrangement.h"
#include "app/gui/TavoRapport.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "reports/gui/RapportDialoger.h"
#include "ui/gui/services/Visningsregister.h"
#include "settings/options/gui/AlternativerDlg.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/TableBox.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace fs = std::filesystem;
namespace A = AlternativerDlg;
using A::GenereltPage;
using A::KartPage;
using A::PresisjonPage;
using A::RapportPage;

namespace {

// Writes a file, making its folders.
void Skriv(const fs::path& fil, const std::string& innhold) {
    fs::create_directories(fil.parent_path());
    tavo::test::writeFile(fil, innhold);
}

class OptionsSheetTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // Each test starts with the shipped style sheet only.
        stiler_ = fs::path();
    }
    void TearDown() override {
        // The stub sheets go with the folder, which the next start seeds again with
        // the program's own sheet; a later report test reads that sheet.
        if (!stiler_.empty()) fs::remove_all(stiler_);
        TavoFixture::TearDown();
    }

    fs::path Stilmappe() {
        if (stiler_.empty()) {
            stiler_ = app_->GiRapportstilMappe();
            fs::remove_all(stiler_);
            fs::create_directories(stiler_);
            Skriv(stiler_ / (RapportPage::Standardstil() + ".css"), "body { color: black; }\n");
        }
        return stiler_;
    }

    // Runs the sheet from the menu command on page `side` and hands it to `act`
    // while it is open. A sheet that `act` left open is cancelled afterwards and
    // reported in `blittAapent`.
    int Kjoer(int side, const std::function<void(StandardPropertySheet&)>& act) {
        blittAapent = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* ark = dynamic_cast<StandardPropertySheet*>(w);
            if (!ark) {
                ADD_FAILURE() << "not the options sheet";
                static_cast<QDialog*>(w)->reject();
                return;
            }
            Vis(*ark, side);
            act(*ark);
            if (ark->isVisible()) {
                blittAapent = true;
                ark->reject();
            }
        });
        return app_->VisAlternativer(Frame(), side);
    }
    // Brings a page forward by clicking its tab, so that it is set up as shown.
    static void Vis(StandardPropertySheet& ark, int side) {
        QTabBar* faner = ark.Tabs()->tabBar();
        QTest::mouseClick(faner, Qt::LeftButton, {}, faner->tabRect(side).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(ark.CurrentPageIndex(), side);
    }
    template <class W>
    static W* K(StandardPropertySheet& ark, int side, int id) {
        W* w = dynamic_cast<W*>(tkl::owl::GetDlgItem(ark.Page(side), id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    static void Klikk(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
    static void OK(StandardPropertySheet& ark) { Klikk(ark.Button(StandardDialog::IDOK)); }
    static void Avbryt(StandardPropertySheet& ark) { Klikk(ark.Button(StandardDialog::IDCANCEL)); }

    // The options as the settings file now holds them.
    Innstillinger Lagret() const {
        Innstillinger i(ini_);
        i.Les();
        return i;
    }
    std::string Ini() const { return tavo::test::readFile(ini_); }
    void SkrivIni(const std::string& tekst) { Skriv(ini_, tekst); }

    std::vector<std::string> Filer() const {
        std::vector<std::string> navn;
        for (const auto& e : fs::directory_iterator(stiler_)) navn.push_back(e.path().filename().string());
        std::sort(navn.begin(), navn.end());
        return navn;
    }
    static std::vector<std::string> Stiler(QComboBox* liste) {
        std::vector<std::string> navn;
        for (int i = 0; i < liste->count(); ++i) navn.push_back(platform::fromQt(liste->itemText(i)));
        return navn;
    }
    fs::path Kilde(const std::string& navn, const std::string& innhold) {
        const fs::path fil = mappe_ / "kilder" / navn;
        Skriv(fil, innhold);
        return fil;
    }

    bool blittAapent = false;
    fs::path stiler_;
};

}  // namespace

// EnterMode: the check box and the list load from the stored value and give it back.
TEST_F(OptionsSheetTest, EnterModeCases) {
    struct Tilfelle {
        int lagret;
        bool klikkBoks;  // click 121 once
        int nedTaster;   // then Down presses in list 127
        bool boksVist;
        bool listeAktiv;
        std::string listeVist;
        int forventet;
    };
    const Tilfelle tilfeller[] = {
        {0, false, 0, false, false, "", 0},
        {0, true, 0, false, false, "", 1},  // checking selects "Ned"
        {3, false, 0, true, true, "Som tabulator", 3},
        {3, true, 0, true, true, "Som tabulator", 0},  // unchecking stores 0
        {1, false, 1, true, true, "Ned", 2},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.lagret);
        SkrivIni("[Alternativer]\nEnterMode=" + std::to_string(t.lagret) + "\n");
        app_.reset();
        Start();
        const int r = Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
            auto* boks = K<QCheckBox>(ark, A::kGenerelt, GenereltPage::kEnterValgt);
            auto* liste = K<QComboBox>(ark, A::kGenerelt, GenereltPage::kEnterListe);
            EXPECT_EQ(boks->isChecked(), t.boksVist);
            EXPECT_EQ(liste->isEnabled(), t.listeAktiv);
            EXPECT_EQ(platform::fromQt(liste->currentText()), t.listeVist);
            EXPECT_EQ(liste->count(), 3);
            if (t.klikkBoks) {
                Klikk(boks);
                EXPECT_EQ(liste->isEnabled(), boks->isChecked());
                EXPECT_EQ(platform::fromQt(liste->currentText()), boks->isChecked() ? "Ned" : "");
            }
            for (int i = 0; i < t.nedTaster; ++i) QTest::keyClick(liste, Qt::Key_Down);
            OK(ark);
        });
        EXPECT_EQ(r, StandardDialog::IDOK);
        EXPECT_EQ(Lagret().GiEnterMode(), t.forventet);
        EXPECT_EQ(app_->GiEnterMode(), t.forventet);
        EXPECT_EQ(tkl::owl::TTableBox::GetEnterMode(), t.forventet);
    }
}

// Each flag of the general page reaches its key; the page shows what is stored.
TEST_F(OptionsSheetTest, FlagsReachTheirKeys) {
    struct Flagg {
        int id;
        const char* noekkel;
        bool (Innstillinger::*gi)() const;
    };
    const Flagg flagg[] = {
        {GenereltPage::kSynkroniser, "VinduSynkronisering", &Innstillinger::GiVinduSynkronisering},
        {GenereltPage::kBakgrunn, "Bakgrunnsberegning", &Innstillinger::GiBakgrunnsberegning},
        {GenereltPage::kAnimasjon, "Animasjon", &Innstillinger::GiAnimasjon},
        {GenereltPage::kBackup, "Backup", &Innstillinger::GiBackup},
        {GenereltPage::kKompresjon, "Kompresjon", &Innstillinger::GiKompresjon},
        {GenereltPage::kAdmInfo, "AutoAdmInfo", &Innstillinger::GiAutoAdmInfo},
        {GenereltPage::kAdvarsel, "AdvarselNormalprofilVariasjon", &Innstillinger::GiAdvarselNormalprofilVariasjon},
        {GenereltPage::kVisAlternativer, "VisAlternativerVedImportOgEksport",
         &Innstillinger::GiVisAlternativerVedImportOgEksport},
        {GenereltPage::kTilpass, "TilpassArrangement", &Innstillinger::GiTilpassArrangement},
    };
    Start();
    for (const Flagg& f : flagg) {
        SCOPED_TRACE(f.noekkel);
        const bool foer = (Lagret().*f.gi)();
        Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
            auto* boks = K<QCheckBox>(ark, A::kGenerelt, f.id);
            EXPECT_EQ(boks->isChecked(), foer);
            Klikk(boks);
            OK(ark);
        });
        EXPECT_EQ((Lagret().*f.gi)(), !foer);
        EXPECT_NE(Ini().find(std::string(f.noekkel) + "=" + (foer ? "0" : "1")), std::string::npos) << Ini();
    }
    // The import and export dialogs open their options at once only while the flag is on.
    EXPECT_FALSE(VisAlternativerVedImport);
    EXPECT_FALSE(VisAlternativerVedEksport);
}

// "Hjemmeside" takes http and https addresses only; a refused one keeps the sheet
// open and stores nothing of the page.
TEST_F(OptionsSheetTest, HomePageTakesOnlyWebAddresses) {
    struct Tilfelle {
        const char* adresse;
        bool godtatt;
    };
    const Tilfelle tilfeller[] = {
        {"https://eksempel.no/hjelp", true},   {"HTTP://eksempel.no", true},
        {"ftp://eksempel.no", false},          {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},             {"", false},
        {"https://", false},                   {"https://a b", false},
    };
    Start();
    const std::string standard = app_->GiHjemmeside();
    EXPECT_EQ(standard, tkl::LoadStringA(690));
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.adresse);
        platform::ScriptedMessageBoxes bokser;
        const std::string foer = app_->GiHjemmeside();
        const int r = Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
            Klikk(K<QCheckBox>(ark, A::kGenerelt, GenereltPage::kBakgrunn));
            auto* edit = K<QLineEdit>(ark, A::kGenerelt, GenereltPage::kHjemmeside);
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(t.adresse));
            OK(ark);
        });
        EXPECT_EQ(blittAapent, !t.godtatt);
        EXPECT_EQ(r, t.godtatt ? StandardDialog::IDOK : StandardDialog::IDCANCEL);
        EXPECT_EQ(Lagret().GiHjemmeside(), t.godtatt ? std::string(t.adresse) : foer);
        ASSERT_EQ(bokser.Shown().size(), t.godtatt ? 0u : 1u);
        if (!t.godtatt) {
            EXPECT_EQ(bokser.Shown()[0].text, tkl::LoadStringA(8017));
        }
    }
}

// The SOSI buttons: the stored text's button, none for an unknown text (which OK
// then keeps), the clicked one stored.
TEST_F(OptionsSheetTest, SosiVersionCases) {
    struct Tilfelle {
        const char* lagret;
        int vist;     // control checked, 0: none
        int klikk;    // control clicked, 0: none
        const char* forventet;
    };
    const Tilfelle tilfeller[] = {
        {"3.4", KartPage::kSosi34, 0, "3.4"},
        {"4.1", KartPage::kSosi41, KartPage::kSosi40, "4.0"},
        // A version the program does not know is said at the start and the standard
        // one taken.
        {"5.0", KartPage::kSosi41, 0, "4.1"},
        {"5.0", KartPage::kSosi41, KartPage::kSosi34, "3.4"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.lagret);
        SkrivIni(std::string("[Alternativer]\nSosiVersjon=") + t.lagret + "\n");
        app_.reset();
        Start();
        Kjoer(A::kKart, [&](StandardPropertySheet& ark) {
            for (int id : {KartPage::kSosi34, KartPage::kSosi40, KartPage::kSosi41})
                EXPECT_EQ(K<QRadioButton>(ark, A::kKart, id)->isChecked(), id == t.vist) << id;
            if (t.klikk) Klikk(K<QRadioButton>(ark, A::kKart, t.klikk));
            OK(ark);
        });
        EXPECT_EQ(Lagret().GiSosiVersjon(), t.forventet);
    }
}

// A precision is written as the kind's width, a blank and the decimals; the spin
// buttons stay within 0 to 4; the hidden drawing unit keeps its value.
TEST_F(OptionsSheetTest, PrecisionIsWidthAndDecimals) {
    SkrivIni("[Alternativer]\nMapMode=3\nKoordinatFormat=12 1\n");
    Start();
    Kjoer(A::kPresisjon, [&](StandardPropertySheet& ark) {
        auto* side = static_cast<PresisjonPage*>(ark.Page(A::kPresisjon));
        EXPECT_FALSE(side->Tegning()->isVisible());
        // The defaults and the stored value, as whole numbers.
        EXPECT_EQ(side->Desimaler(Stigning)->text(), QStringLiteral("4"));
        EXPECT_EQ(side->Desimaler(Mengde)->text(), QStringLiteral("1"));
        EXPECT_EQ(side->Desimaler(Koordinat)->text(), QStringLiteral("1"));
        // Stigning is at 4 already: up stays there.
        tkl::owl::TFloatSpinEdit* stigning = side->Desimaler(Stigning);
        EXPECT_EQ(tkl::owl::GetControlId(stigning), 139);
        Klikk(stigning->UpDown()->UpButton());
        EXPECT_EQ(stigning->text(), QStringLiteral("4"));
        // Tverrfall 1 -> 0 -> stays 0.
        tkl::owl::TFloatSpinEdit* tverrfall = side->Desimaler(Tverrfall);
        Klikk(tverrfall->UpDown()->DownButton());
        Klikk(tverrfall->UpDown()->DownButton());
        EXPECT_EQ(tverrfall->text(), QStringLiteral("0"));
        // Koordinat: typed.
        tkl::owl::TFloatSpinEdit* koordinat = side->Desimaler(Koordinat);
        koordinat->selectAll();
        QTest::keyClicks(koordinat, QStringLiteral("3"));
        OK(ark);
    });
    const std::string ini = Ini();
    EXPECT_NE(ini.find("StigningFormat=8 4"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TverrfallFormat=6 0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("KoordinatFormat=12 3"), std::string::npos) << ini;
    EXPECT_NE(ini.find("AvstandFormat=7 2"), std::string::npos) << ini;
    EXPECT_EQ(Lagret().GiMapMode(), 3);
    EXPECT_EQ(*HentTallFormat(Koordinat), (TallFormat{12, 3}));
}

// A count of decimals has one range, from 0 to 4, and every count outside it is
// refused in the same words, quoting what was typed: a count beyond any field is not
// told another range than one the program only does not show.
TEST_F(OptionsSheetTest, DecimalsHaveOneRangeSaidAlike) {
    Start();
    Kjoer(A::kPresisjon, [&](StandardPropertySheet& ark) {
        auto* side = static_cast<PresisjonPage*>(ark.Page(A::kPresisjon));
        tkl::owl::TFloatSpinEdit* felt = side->Desimaler(Koordinat);
        const struct {
            const char* skrevet;
            bool tatt;
        } tilfeller[] = {
            {"2147483648", false}, {"1000000", false}, {"5", false}, {"-1", false}, {"1.5", false},
            {"99999999999", false}, {"0", true}, {"4", true}, {"2", true},
        };
        for (const auto& t : tilfeller) {
            SCOPED_TRACE(t.skrevet);
            felt->setText(QString::fromLatin1(t.skrevet));
            const std::optional<std::string> nei = felt->ValueRefusal();
            if (t.tatt) {
                EXPECT_FALSE(nei) << *nei;
                continue;
            }
            ASSERT_TRUE(nei);
            EXPECT_EQ(*nei, std::string("Antallet desimaler ") + t.skrevet +
                                " er utenfor det programmet kan vise (antall desimaler fra 0 til 4).");
        }
        Avbryt(ark);
    });
}

// No settings file at all: every control shows the default of the table.
TEST_F(OptionsSheetTest, NoSettingsFileGivesTheDefaults) {
    fs::remove(ini_);
    Start();
    Stilmappe();
    Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
        EXPECT_FALSE(K<QCheckBox>(ark, A::kGenerelt, GenereltPage::kEnterValgt)->isChecked());
        for (int id : {GenereltPage::kSynkroniser, GenereltPage::kBakgrunn, GenereltPage::kAnimasjon,
                       GenereltPage::kBackup, GenereltPage::kKompresjon, GenereltPage::kAdmInfo,
                       GenereltPage::kAdvarsel, GenereltPage::kVisAlternativer, GenereltPage::kTilpass})
            EXPECT_TRUE(K<QCheckBox>(ark, A::kGenerelt, id)->isChecked()) << id;
        EXPECT_EQ(platform::fromQt(K<QLineEdit>(ark, A::kGenerelt, GenereltPage::kHjemmeside)->text()),
                  tkl::LoadStringA(690));
        Vis(ark, A::kKart);
        EXPECT_TRUE(K<QRadioButton>(ark, A::kKart, KartPage::kSosi41)->isChecked());
        Vis(ark, A::kPresisjon);
        const int desimaler[] = {2, 2, 3, 2, 3, 3, 1, 2, 2, 3, 2, 4, 1, 3};
        auto* side = static_cast<PresisjonPage*>(ark.Page(A::kPresisjon));
        for (unsigned k = 0; k < 14; ++k)
            EXPECT_EQ(side->Desimaler(k)->text(), QString::number(desimaler[k])) << k;
        Vis(ark, A::kRapport);
        EXPECT_EQ(K<QComboBox>(ark, A::kRapport, RapportPage::kFormat)->currentIndex(), 2);
        EXPECT_EQ(platform::fromQt(K<QComboBox>(ark, A::kRapport, RapportPage::kStil)->currentText()),
                  RapportPage::Standardstil());
        EXPECT_TRUE(K<QRadioButton>(ark, A::kRapport, RapportPage::kStandardProgram)->isChecked());
        EXPECT_FALSE(K<QLineEdit>(ark, A::kRapport, RapportPage::kProgram)->isEnabled());
        EXPECT_TRUE(K<QCheckBox>(ark, A::kRapport, RapportPage::kSletting)->isChecked());
        Avbryt(ark);
    });
}

// The format decides what the style controls allow.
TEST_F(OptionsSheetTest, FormatEnablesTheStyleControls) {
    Start();
    Stilmappe();
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* format = K<QComboBox>(ark, A::kRapport, RapportPage::kFormat);
        auto* stil = K<QComboBox>(ark, A::kRapport, RapportPage::kStil);
        auto* side = static_cast<RapportPage*>(ark.Page(A::kRapport));
        ASSERT_NE(side, nullptr);
        const auto aktive = [&] {
            return std::vector<bool>{stil->isEnabled(), K<QLabel>(ark, A::kRapport, RapportPage::kStilEtikett)->isEnabled(),
                                     K<QPushButton>(ark, A::kRapport, RapportPage::kTilfoey)->isEnabled(),
                                     K<QPushButton>(ark, A::kRapport, RapportPage::kFjern)->isEnabled()};
        };
        // HTML with only the shipped sheet: "X" off.
        EXPECT_EQ(aktive(), (std::vector<bool>{true, true, true, false}));
        format->setFocus();
        QTest::keyClick(format, Qt::Key_Up);
        EXPECT_EQ(platform::fromQt(format->currentText()), "Rikt tekstformat (RTF)");
        EXPECT_EQ(aktive(), (std::vector<bool>{false, false, false, false}));
        QTest::keyClick(format, Qt::Key_Down);
        side->LeggTilStilark(Kilde("Min stil.css", "h1 {}\n"));
        EXPECT_EQ(aktive(), (std::vector<bool>{true, true, true, true}));
        // The shipped sheet selected: "X" off again.
        stil->setCurrentIndex(stil->findText(platform::toQt(RapportPage::Standardstil())));
        EXPECT_EQ(aktive(), (std::vector<bool>{true, true, true, false}));
        EXPECT_EQ(K<QPushButton>(ark, A::kRapport, RapportPage::kFjern)->toolTip(), platform::toQt(tkl::LoadStringA(8007)));
        QTest::keyClick(format, Qt::Key_Up);
        QTest::keyClick(format, Qt::Key_Up);
        Avbryt(ark);
    });
    EXPECT_EQ(Lagret().GiRapportFormat(), 2);
}

// Adding, replacing and removing style sheets: the folder after OK and after Cancel.
TEST_F(OptionsSheetTest, StyleSheetsAddReplaceRemove) {
    const std::string standard = RapportPage::Standardstil() + ".css";
    struct Tilfelle {
        const char* navn;
        std::vector<std::string> installert;  // besides the shipped sheet
        std::vector<std::string> legg;        // added, in order
        std::vector<std::string> fjern;       // then removed (selected and "X")
        bool ok;
        std::vector<std::string> etter;       // the folder afterwards, besides the shipped sheet
        const char* nyttInnhold;              // the content of "A.css" afterwards, or null
    };
    const Tilfelle tilfeller[] = {
        {"new name", {}, {"A"}, {}, true, {"A.css"}, "ny"},
        {"replaces installed", {"A"}, {"A"}, {}, true, {"A.css"}, "ny"},
        {"added then removed", {}, {"A"}, {"A"}, true, {}, nullptr},
        {"installed added then removed", {"A"}, {"A"}, {"A"}, true, {}, nullptr},
        {"removed", {"A", "B"}, {}, {"B"}, true, {"A.css"}, "gammel"},
        {"cancel", {"A", "B"}, {"A", "C"}, {"B"}, false, {"A.css", "B.css"}, "gammel"},
    };
    Start();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        stiler_.clear();
        const fs::path mappe = Stilmappe();
        for (const std::string& n : t.installert) Skriv(mappe / (n + ".css"), "gammel");
        const std::string foer = Ini();
        Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
            auto* stil = K<QComboBox>(ark, A::kRapport, RapportPage::kStil);
            for (const std::string& n : t.legg) {
                Velg(Kilde(n + ".css", "ny"));
                Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kTilfoey));
                EXPECT_EQ(platform::fromQt(stil->currentText()), n);
            }
            for (const std::string& n : t.fjern) {
                stil->setCurrentIndex(stil->findText(QString::fromStdString(n)));
                Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kFjern));
                EXPECT_EQ(stil->findText(QString::fromStdString(n)), -1);
            }
            // Nothing reaches the folder before OK.
            std::vector<std::string> naa = Filer();
            std::vector<std::string> ventet = {standard};
            for (const std::string& n : t.installert) ventet.push_back(n + ".css");
            std::sort(ventet.begin(), ventet.end());
            EXPECT_EQ(naa, ventet);
            t.ok ? OK(ark) : Avbryt(ark);
        });
        std::vector<std::string> ventet = t.etter;
        ventet.push_back(standard);
        std::sort(ventet.begin(), ventet.end());
        EXPECT_EQ(Filer(), ventet);
        if (t.nyttInnhold) {
            EXPECT_EQ(tavo::test::readFile(mappe / "A.css"), t.nyttInnhold);
        }
        if (!t.ok) {
            EXPECT_EQ(Ini(), foer);
        }
    }
}

// "Tilføy stilark..." opens where every file dialog of a project opens: in the
// project's folder, not in the documents folder.
TEST_F(OptionsSheetTest, TheStyleSheetPickerOpensInTheProjectsFolder) {
    const fs::path veg = mappe_ / "veg";
    fs::create_directories(veg);
    fs::copy_file(Eksempel(), veg / "eksempelveg.psl");
    Start("\"" + (veg / "eksempelveg.psl").string() + "\"");
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), veg / "eksempelveg.psl");
    fs::path startet;
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            startet = fs::path(d.Dialog()->directory().absolutePath().toStdString());
            d.Dialog()->reject();
        });
        Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kTilfoey));
        Avbryt(ark);
    });
    EXPECT_EQ(startet, veg);
}

// The remove button picks the neighbour, the list stays sorted whatever the case.
TEST_F(OptionsSheetTest, StyleListIsSortedAndRemovalSelectsTheNeighbour) {
    Start();
    const fs::path mappe = Stilmappe();
    for (const char* n : {"b.CSS", "C.css", "a.css", "ikke.txt"}) Skriv(mappe / n, "x");
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* stil = K<QComboBox>(ark, A::kRapport, RapportPage::kStil);
        EXPECT_EQ(Stiler(stil), (std::vector<std::string>{"a", "b", "C", RapportPage::Standardstil()}));
        stil->setCurrentIndex(1);
        Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kFjern));
        EXPECT_EQ(platform::fromQt(stil->currentText()), "C");
        stil->setCurrentIndex(0);
        Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kFjern));
        EXPECT_EQ(platform::fromQt(stil->currentText()), "C");
        OK(ark);
    });
    std::vector<std::string> igjen = {"C.css", "ikke.txt", RapportPage::Standardstil() + ".css"};
    std::sort(igjen.begin(), igjen.end());
    EXPECT_EQ(Filer(), igjen);
    EXPECT_EQ(Lagret().GiRapportStil(), "C");
}

// A sheet that cannot be removed and one that cannot be copied are shown; the page's
// other options are stored all the same, and a stored style no longer listed stays.
TEST_F(OptionsSheetTest, FailedStyleWorkIsShownAndOptionsStillStored) {
    SkrivIni("[Rapport]\nStil=Borte\nSletting=1\n");
    Start();
    const fs::path mappe = Stilmappe();
    // A "sheet" that cannot be removed: a folder that holds a file.
    Skriv(mappe / "Laast.css" / "innhold", "x");
    platform::ScriptedMessageBoxes bokser;
    const fs::path kilde = Kilde("Ny.css", "ny");
    const int r = Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* stil = K<QComboBox>(ark, A::kRapport, RapportPage::kStil);
        EXPECT_EQ(stil->currentIndex(), -1);  // "Borte" is not there
        stil->setCurrentIndex(stil->findText(QStringLiteral("Laast")));
        Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kFjern));
        Velg(kilde);
        Klikk(K<QPushButton>(ark, A::kRapport, RapportPage::kTilfoey));
        fs::remove(kilde);  // gone before OK: the copy fails
        Klikk(K<QCheckBox>(ark, A::kRapport, RapportPage::kSletting));
        OK(ark);
    });
    EXPECT_EQ(r, StandardDialog::IDOK);
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[0].caption, tkl::LoadStringA(8005));
    EXPECT_EQ(bokser.Shown()[0].text.rfind(tkl::LoadStringA(8006) + "\n\n", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_GT(bokser.Shown()[0].text.size(), tkl::LoadStringA(8006).size() + 2);
    EXPECT_EQ(bokser.Shown()[1].caption, tkl::LoadStringA(8005));
    EXPECT_EQ(bokser.Shown()[1].text.rfind(tkl::LoadStringA(8004) + "\n\n", 0), 0u) << bokser.Shown()[1].text;
    EXPECT_TRUE(fs::exists(mappe / "Laast.css" / "innhold"));
    EXPECT_FALSE(fs::exists(mappe / "Ny.css"));
    EXPECT_FALSE(Lagret().GiRapportSletting());
    EXPECT_EQ(Lagret().GiRapportStil(), "Borte");
}

// The viewer program: the standard choice empties the path; "..." picks an
// executable file, whatever its name, in a folder of any name (the settings keep the
// path byte for byte, one Windows-1252 cannot hold too).
TEST_F(OptionsSheetTest, ViewerProgram) {
    Start();
    Stilmappe();
    for (const fs::path& program : {mappe_ / "bin" / "visning", mappe_ / "\xC4\x8C\xC3\xA1hcesuolu \xD0\x96" / "visning"}) {
    SCOPED_TRACE(program);
    Skriv(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_all);
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* edit = K<QLineEdit>(ark, A::kRapport, RapportPage::kProgram);
        auto* velg = K<QPushButton>(ark, A::kRapport, RapportPage::kVelgProgram);
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(velg->isEnabled());
        Klikk(K<QRadioButton>(ark, A::kRapport, RapportPage::kEgetProgram));
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(velg->isEnabled());
        Velg(program);
        Klikk(velg);
        EXPECT_EQ(edit->text().toStdString(), program.string());
        OK(ark);
    });
    EXPECT_EQ(Lagret().GiTekstbehandler(), program.string());
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* edit = K<QLineEdit>(ark, A::kRapport, RapportPage::kProgram);
        EXPECT_TRUE(K<QRadioButton>(ark, A::kRapport, RapportPage::kEgetProgram)->isChecked());
        EXPECT_EQ(edit->text().toStdString(), program.string());
        Klikk(K<QRadioButton>(ark, A::kRapport, RapportPage::kStandardProgram));
        EXPECT_TRUE(edit->text().isEmpty());
        OK(ark);
    });
    EXPECT_EQ(Lagret().GiTekstbehandler(), "");
    }
}

// The viewer program's path holds what a path holds: 1000 characters are kept whole
// (it cut them at 260), past 4096 bytes it is refused in words with the sheet open and
// the setting as it was.
TEST_F(OptionsSheetTest, AViewerProgramsLongPathIsKeptWhole) {
    Start();
    Stilmappe();
    const std::string lang = "/" + std::string(998, 'p') + "\xF8";  // 1000 characters, 1001 bytes
    const std::string forLang = "/" + std::string(4094, 'p') + "\xF8";
    for (const std::string& sti : {forLang, lang}) {
        SCOPED_TRACE(sti.size());
        platform::ScriptedMessageBoxes bokser;
        bool aapen = false;
        QString vist;
        Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
            Klikk(K<QRadioButton>(ark, A::kRapport, RapportPage::kEgetProgram));
            auto* edit = K<QLineEdit>(ark, A::kRapport, RapportPage::kProgram);
            edit->selectAll();
            edit->insert(platform::toQt(sti));
            vist = edit->text();
            OK(ark);
            aapen = ark.isVisible();
            if (aapen) ark.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(platform::fromQt(vist), sti) << "cut";
        if (sti == lang) {
            EXPECT_FALSE(aapen);
            EXPECT_TRUE(bokser.Shown().empty());
            EXPECT_EQ(Lagret().GiTekstbehandler(), fs::path(platform::toUtf8(lang)));
            continue;
        }
        EXPECT_TRUE(aapen);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "\xAB" "Bruk f\xF8lgende program\xBB kan holde h\xF8yst 4096 byte (en sti), men "
                                          "teksten er 4097 byte lang.");
        EXPECT_EQ(Lagret().GiTekstbehandler(), "");
    }
}

// "Slett nå": off without temporary files; otherwise it deletes them, counting a
// file that vanished meanwhile as deleted and naming those that could not go.
TEST_F(OptionsSheetTest, DeleteNowCases) {
    Start();
    Stilmappe();
    const fs::path tmp = mappe_ / "tmp";
    const fs::path a = tmp / "a.htm", b = tmp / "b.rtf", borte = tmp / "borte.txt", laast = tmp / "laast.htm";
    Skriv(a, std::string(1500, 'a'));
    Skriv(b, std::string(600, 'b'));
    Skriv(borte, std::string(100, 'c'));
    Skriv(laast / "i", "x");  // a folder holding a file cannot be removed
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* knapp = K<QPushButton>(ark, A::kRapport, RapportPage::kSlettNaa);
        EXPECT_FALSE(knapp->isEnabled());
        EXPECT_TRUE(knapp->toolTip().isEmpty());
        EXPECT_TRUE(ark.Button(StandardDialog::IDOK)->isDefault());
        Avbryt(ark);
    });
    app_->MidlertidigeFiler() = {a, b, borte, laast};
    platform::ScriptedMessageBoxes bokser;
    Kjoer(A::kRapport, [&](StandardPropertySheet& ark) {
        auto* knapp = K<QPushButton>(ark, A::kRapport, RapportPage::kSlettNaa);
        EXPECT_TRUE(knapp->isEnabled());
        EXPECT_EQ(platform::fromQt(knapp->toolTip()), "4 filer, totalt 2 KB");
        fs::remove(borte);
        Klikk(knapp);
        EXPECT_TRUE(knapp->isEnabled());
        EXPECT_EQ(platform::fromQt(knapp->toolTip()), "1 filer, totalt 0 KB");
        Avbryt(ark);
    });
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Sletting av midlertidige filer");
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Det ble slettet 3 filer (totalt 2 KB).\n1 filer (totalt 0 KB) kunne ikke slettes.\n"
              "Det er mulig at disse filene er åpne og i bruk (låst).");
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(app_->MidlertidigeFiler(), std::vector<fs::path>{laast});
}

// A setter whose write fails: shown with its reason, the sheet stays open, the
// value in memory stays as it was.
TEST_F(OptionsSheetTest, FailedWriteKeepsTheSheetOpen) {
    Start();
    const bool foer = app_->GiBakgrunnsberegning();
    platform::ScriptedMessageBoxes bokser;
    const int r = Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
        Klikk(K<QCheckBox>(ark, A::kGenerelt, GenereltPage::kBakgrunn));
        fs::permissions(ini_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        OK(ark);
        EXPECT_TRUE(ark.isVisible());
        fs::permissions(ini_, fs::perms::owner_read | fs::perms::owner_write);
    });
    EXPECT_TRUE(blittAapent);
    EXPECT_EQ(r, StandardDialog::IDCANCEL);
    EXPECT_EQ(app_->GiBakgrunnsberegning(), foer);
    ASSERT_GE(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, tkl::LoadStringA(8000));
    // The file, the cause in the user's words and what became of the change.
    EXPECT_EQ(bokser.Shown()[0].text, "Innstillingen kan ikke lagres i " + platform::fromUtf8(ini_.string()) +
                                          ": ingen tilgang.\nEndringen er ikke gjort.");
}

// OK rebuilds every open window at its place; Cancel leaves them.
TEST_F(OptionsSheetTest, OkRebuildsTheWindows) {
    struct Plan : QWidget {};
    struct Profil : QWidget {};
    RegistrerVisning("class HorisontalplanView", [](platform::Document&) { return new Plan; });
    RegistrerVisning("class LengdeprofilView", [](platform::Document&) { return new Profil; });
    Start();
    Frame()->resize(1000, 700);
    QCoreApplication::processEvents();
    const QRect steder[] = {QRect(10, 20, 300, 200), QRect(320, 40, 350, 250)};
    ArrangertVindu* v1 = app_->VisVisning("class HorisontalplanView");
    ArrangertVindu* v2 = app_->VisVisning("class LengdeprofilView");
    ASSERT_TRUE(v1 && v2);
    v1->setGeometry(steder[0]);
    v2->setGeometry(steder[1]);
    QCoreApplication::processEvents();
    const auto visninger = [&] {
        std::vector<QWidget*> v;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder)) v.push_back(b->widget());
        return v;
    };
    const std::vector<QWidget*> foer = visninger();
    Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) { Avbryt(ark); });
    EXPECT_EQ(visninger(), foer);
    Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) { OK(ark); });
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> barn = Frame()->Klient()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(barn.size(), 2);
    EXPECT_NE(visninger(), foer);
    EXPECT_TRUE(dynamic_cast<Plan*>(barn[0]->widget()));
    EXPECT_TRUE(dynamic_cast<Profil*>(barn[1]->widget()));
    EXPECT_EQ(barn[0]->geometry(), steder[0]);
    EXPECT_EQ(barn[1]->geometry(), steder[1]);
}

// Switching "TilpassArrangement" on fits the open windows to the client at once; the
// rebuild after OK keeps them so.
TEST_F(OptionsSheetTest, SwitchingFittingOnFitsTheWindows) {
    struct Plan : QWidget {};
    RegistrerVisning("class HorisontalplanView", [](platform::Document&) { return new Plan; });
    SkrivIni("[Alternativer]\nTilpassArrangement=0\n");
    Start();
    Frame()->resize(1000, 700);
    QCoreApplication::processEvents();
    ArrangertVindu* v1 = app_->VisVisning("class HorisontalplanView");
    ArrangertVindu* v2 = app_->VisVisning("class HorisontalplanView");
    ASSERT_TRUE(v1 && v2);
    v1->setGeometry(QRect(0, 0, 200, 150));
    v2->setGeometry(QRect(200, 0, 200, 150));
    QCoreApplication::processEvents();
    Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
        Klikk(K<QCheckBox>(ark, A::kGenerelt, GenereltPage::kTilpass));
        OK(ark);
    });
    QCoreApplication::processEvents();
    const QRect flate = Frame()->Klient()->viewport()->rect();
    const QList<QMdiSubWindow*> barn = Frame()->Klient()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(barn.size(), 2);
    EXPECT_EQ(barn[0]->geometry().united(barn[1]->geometry()).size(), flate.size());
    EXPECT_TRUE(Lagret().GiTilpassArrangement());
}

// Command 390 opens the sheet on the page last confirmed with OK.
TEST_F(OptionsSheetTest, CommandOpensTheSheetOnTheLastPage) {
    Start();
    Stilmappe();
    QAction* punkt = Punkt(Meny("V&erktøy"), "&Alternativer");
    ASSERT_NE(punkt, nullptr);
    platform::CommandRouter::Instance().UpdateAll();
    EXPECT_TRUE(punkt->isEnabled());
    int side = -1;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* ark = dynamic_cast<StandardPropertySheet*>(w);
        ASSERT_NE(ark, nullptr);
        EXPECT_EQ(platform::fromQt(ark->windowTitle()), "Alternativer");
        EXPECT_EQ(ark->PageCount(), 4);
        const char* titler[] = {"Generelt", "Kart", "Presisjon", "Rapport"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(platform::fromQt(ark->Tabs()->tabText(i)), titler[i]);
        Vis(*ark, A::kPresisjon);
        OK(*ark);
    });
    punkt->trigger();
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* ark = dynamic_cast<StandardPropertySheet*>(w);
        side = ark->CurrentPageIndex();
        ark->reject();
    });
    punkt->trigger();
    EXPECT_EQ(side, A::kPresisjon);
}

// Button 10 of the report dialog 2600 opens the sheet on its report page; its OK
// stores the options while the report dialog stays open.
TEST_F(OptionsSheetTest, ReportDialogOpensTheReportPage) {
    Start();
    Stilmappe();
    int side = -1;
    bool sheetSeen = false;
    modaltest::VedNesteModal([&](QWidget* rapport) {
        EXPECT_EQ(platform::fromQt(rapport->windowTitle()), "Lag rapport");
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* ark = dynamic_cast<StandardPropertySheet*>(w);
            ASSERT_NE(ark, nullptr);
            sheetSeen = true;
            side = ark->CurrentPageIndex();
            auto* format = K<QComboBox>(*ark, A::kRapport, RapportPage::kFormat);
            format->setFocus();
            QTest::keyClick(format, Qt::Key_Up);
            OK(*ark);
        });
        Klikk(tkl::owl::GetDlgItem(rapport, Rapport::UtvalgDlg::kAlternativer));
        EXPECT_TRUE(rapport->isVisible());
        static_cast<QDialog*>(rapport)->reject();
    });
    platform::CommandRouter::Instance().Route(Tavo::CM_LAGRAPPORT, Frame());
    EXPECT_TRUE(sheetSeen);
    EXPECT_EQ(side, A::kRapport);
    EXPECT_EQ(Lagret().GiRapportFormat(), 1);
}

// Screenshots of the four pages, for a person to look at.
TEST_F(OptionsSheetTest, Screenshots) {
    Start();
    const fs::path mappe = Stilmappe();
    Skriv(mappe / "Kompakt.css", "x");
    app_->MidlertidigeFiler() = {mappe_ / "r.htm"};
    Skriv(mappe_ / "r.htm", std::string(3000, 'x'));
    Kjoer(A::kGenerelt, [&](StandardPropertySheet& ark) {
        const char* navn[] = {"alternativer-generelt", "alternativer-kart", "alternativer-presisjon",
                              "alternativer-rapport"};
        for (int i = 0; i < 4; ++i) {
            Vis(ark, i);
            QCoreApplication::processEvents();
            const fs::path fil = modaltest::Bilde(&ark, navn[i]);
            EXPECT_TRUE(fs::exists(fil));
        }
        Avbryt(ark);
    });
}
