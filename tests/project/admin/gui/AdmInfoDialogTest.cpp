// The administrative-information sheet, worked as a user would: the fields come
// from the record and go back only on OK; a contact page imports a vCard, refuses a
// file that is none, exports what its edits hold now (python3-vobject reads it) and
// leaves the old file when the write fails; the address-book button follows the
// book.
#include "project/admin/gui/AdmInfoDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "platform/Paths.h"
#include "toolkit/util/Settings.h"

#include <sys/stat.h>
#include <unistd.h>
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

AdmInfo Eksempel() {
    AdmInfo a;
    a.ProsjektNavn = "Fv. 33";
    a.ProsjektNummer = "P-7";
    a.Kommentar = "Linje 1\r\nLinje 2";
    a.Oppdragsgiver.Navn = "Statens vegvesen";
    a.Oppdragsgiver.Adresse = "Postboks 1\r\n0150 Oslo";
    a.Konsulent.Navn = "Vegkonsult AS";
    return a;
}

template <class T>
T* Kontroll(QWidget* w, int id) {
    return dynamic_cast<T*>(tkl::owl::GetDlgItem(w, id));
}

// Runs the sheet; `gjoer` works the shown sheet and closes it.
int Kjoer(StandardPropertySheet& ark, const std::function<void(StandardPropertySheet&)>& gjoer) {
    modaltest::VedNesteModal([&](QWidget* w) { gjoer(*static_cast<StandardPropertySheet*>(w)); });
    return ark.Execute();
}

void VelgFil(const fs::path& fil) {
    TCustomOpenSaveDialog::SetRunner([fil](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(fil.parent_path().string()));
        d.Dialog()->selectFile(QString::fromStdString(fil.filename().string()));
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog*>(d.Dialog())->accept();
    });
}

// The regular files in a folder: an export leaves nothing beside its file.
int Filer(const fs::path& mappe) {
    int filer = 0;
    for (const auto& e : fs::directory_iterator(mappe)) filer += e.is_regular_file() ? 1 : 0;
    return filer;
}

// Exports page `side`'s contact to `fil` with the page's button, as the user does, and
// cancels the sheet; what the page shows goes in the boxes.
void Eksporter(AdmInfo& info, int side, const fs::path& fil) {
    auto ark = OpprettAdmInfoDialog(nullptr, info);
    Kjoer(*ark, [&](StandardPropertySheet& a) {
        a.SelectPage(side);
        VelgFil(fil);
        Kontroll<QPushButton>(a.Page(side), AdressePage::kEksport)->click();
        a.EvCommand(StandardDialog::IDCANCEL);
    });
}

struct AdmInfoDialogTest : ::testing::Test {
    void TearDown() override { TCustomOpenSaveDialog::SetRunner(nullptr); }
};

}  // namespace

TEST_F(AdmInfoDialogTest, FieldsComeFromTheRecordAndGoBackOnlyOnOk) {
    for (const int knapp : {StandardDialog::IDCANCEL, StandardDialog::IDOK}) {
        SCOPED_TRACE(knapp);
        AdmInfo info = Eksempel();
        auto ark = OpprettAdmInfoDialog(nullptr, info);
        ASSERT_EQ(ark->PageCount(), 3);
        EXPECT_EQ(ark->Caption(), "Administrativ informasjon");
        EXPECT_EQ(ark->Page(1)->Title(), "Oppdragsgiver");
        EXPECT_EQ(ark->Page(2)->Title(), "Konsulent");
        std::string navn, adresse, merknader;
        const int svar = Kjoer(*ark, [&](StandardPropertySheet& a) {
            a.SelectPage(0);
            QWidget* s0 = a.Page(0);
            navn = platform::fromQt(Kontroll<QLineEdit>(s0, GenereltPage::kNavn)->text());
            merknader = platform::fromQt(Kontroll<QPlainTextEdit>(s0, GenereltPage::kMerknader)->toPlainText());
            Kontroll<QLineEdit>(s0, GenereltPage::kNavn)->setText("Ny veg");
            Kontroll<QPlainTextEdit>(s0, GenereltPage::kMerknader)->setPlainText("A\nB");
            a.SelectPage(1);
            QWidget* s1 = a.Page(1);
            adresse = platform::fromQt(Kontroll<QPlainTextEdit>(s1, AdressePage::kAdresse)->toPlainText());
            QTest::keyClicks(Kontroll<QLineEdit>(s1, AdressePage::kTelefon), "22 00 00 00");
            modaltest::Bilde(&a, "admininfo-oppdragsgiver");
            a.EvCommand(knapp);
        });
        EXPECT_EQ(svar, knapp);
        EXPECT_EQ(navn, "Fv. 33");
        EXPECT_EQ(merknader, "Linje 1\nLinje 2");
        EXPECT_EQ(adresse, "Postboks 1\n0150 Oslo");
        if (knapp == StandardDialog::IDOK) {
            EXPECT_EQ(info.ProsjektNavn, "Ny veg");
            EXPECT_EQ(info.Kommentar, "A\r\nB");
            EXPECT_EQ(info.Oppdragsgiver.Telefon, "22 00 00 00");
            EXPECT_EQ(info.Oppdragsgiver.Adresse, "Postboks 1\r\n0150 Oslo");
            EXPECT_EQ(info.Konsulent, Eksempel().Konsulent);  // a page never shown keeps its contact
        } else {
            EXPECT_EQ(info, Eksempel());
        }
    }
}

// An emoji or a right-to-left mark typed into a field of the sheet is refused in
// words on OK, naming the field and the character, on the field's page with the sheet
// open, and the record stays as it was: it is never kept as "?" or dropped.
TEST_F(AdmInfoDialogTest, ACharacterOutsideTheCharacterSetIsRefusedInWordsAndTheRecordKept) {
    const struct {
        int side, id;
        QString tekst;
        std::string ord;
    } tilfeller[] = {
        {0, GenereltPage::kNavn, QStringLiteral("Fv. 33 ") + QString::fromUcs4(U"\U0001F6A7"),
         "\xAB" "Navn\xBB kan ikke holde tegnet U+1F6A7 (tegn nr. 8 i teksten)"},
        {0, GenereltPage::kMerknader, QString::fromUcs4(U"\u200FLinje"),
         "\xAB" "Merknader\xBB kan ikke holde tegnet U+200F (tegn nr. 1 i teksten)"},
        {2, AdressePage::kAdresse, QString::fromUcs4(U"Gate 1\n\u200F0150 Oslo"),
         "\xAB" "Adresse\xBB kan ikke holde tegnet U+200F (tegn nr. 8 i teksten)"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.ord);
        AdmInfo info = Eksempel();
        auto ark = OpprettAdmInfoDialog(nullptr, info);
        platform::ScriptedMessageBoxes bokser;
        bool aapen = false, fokus = false;
        int side = -1;
        const int svar = Kjoer(*ark, [&](StandardPropertySheet& a) {
            a.SelectPage(t.side);
            QWidget* felt = tkl::owl::GetDlgItem(a.Page(t.side), t.id);
            ASSERT_NE(felt, nullptr);
            if (auto* e = qobject_cast<QLineEdit*>(felt)) e->setText(t.tekst);
            if (auto* e = qobject_cast<QPlainTextEdit*>(felt)) e->setPlainText(t.tekst);
            a.SelectPage(t.side == 0 ? 1 : 0);  // OK from another page
            a.EvCommand(StandardDialog::IDOK);
            aapen = a.isVisible();
            side = a.CurrentPageIndex();
            fokus = a.focusWidget() == felt;
            a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(svar, StandardDialog::IDCANCEL);
        EXPECT_TRUE(aapen);
        EXPECT_EQ(side, t.side);
        EXPECT_TRUE(fokus);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, t.ord + ": teksten lagres med tegnsettet Windows-1252, som ikke har det.");
        EXPECT_EQ(info, Eksempel());
    }
}

// A sound card is read, also with the byte order mark an editor may put before it.
TEST_F(AdmInfoDialogTest, ImportFillsTheEditsNotTheRecordAndAFileThatIsNoCardIsRefused) {
    const fs::path mappe = tavo::test::freshDir("vcard-import");
    const std::string kortTekst = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Kari Nordmann\r\nORG:Veg AS\r\n"
                                  "TEL;WORK;VOICE:55 55 55 55\r\nEMAIL;PREF;INTERNET:kari@veg.no\r\n"
                                  "ADR;WORK:;;Gate 2;Bergen;;5003;Norge\r\nEND:VCARD\r\n";
    const fs::path tull = mappe / "tull.vcf";
    tavo::test::writeFile(tull, "dette er ikke et visittkort\n");
    struct Tilfelle {
        const char* hva;
        std::string innhold;
    };
    const Tilfelle tilfeller[] = {
        {"a card", kortTekst},
        {"a card after a byte order mark", "\xEF\xBB\xBF" + kortTekst},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path kort = mappe / "kontakt.vcf";
        tavo::test::writeFile(kort, t.innhold);
        AdmInfo info = Eksempel();
        auto ark = OpprettAdmInfoDialog(nullptr, info);
        platform::ScriptedMessageBoxes bokser;
        std::string navn, adresse, etterTull;
        Kjoer(*ark, [&](StandardPropertySheet& a) {
            a.SelectPage(2);
            auto* side = dynamic_cast<AdressePage*>(a.Page(2));
            VelgFil(kort);
            Kontroll<QPushButton>(side, AdressePage::kImport)->click();
            navn = platform::fromQt(Kontroll<QLineEdit>(side, AdressePage::kNavn)->text());
            adresse = side->GiFelter().Adresse;
            VelgFil(tull);
            Kontroll<QPushButton>(side, AdressePage::kImport)->click();
            etterTull = platform::fromQt(Kontroll<QLineEdit>(side, AdressePage::kNavn)->text());
            a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(navn, "Veg AS");
        EXPECT_EQ(adresse, "Gate 2\r\n5003 Bergen, Norge");
        EXPECT_EQ(etterTull, "Veg AS");  // the edits keep what they had
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Import av adresse");
        EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil oppstod ved import.\n", 0), 0u) << bokser.Shown()[0].text;
        EXPECT_EQ(info, Eksempel());  // cancelled: the record as it was
    }
}

TEST_F(AdmInfoDialogTest, ExportWritesTheEditsAsTheyAreAndVobjectReadsIt) {
    const fs::path mappe = tavo::test::freshDir("vcard-export");
    const fs::path fil = mappe / "konsulent.vcf";
    AdmInfo info = Eksempel();
    auto ark = OpprettAdmInfoDialog(nullptr, info);
    platform::ScriptedMessageBoxes bokser;
    Kjoer(*ark, [&](StandardPropertySheet& a) {
        a.SelectPage(2);
        QWidget* side = a.Page(2);
        Kontroll<QLineEdit>(side, AdressePage::kNavn)->setText(platform::toQt("Bjørn Konsulent AS"));
        Kontroll<QLineEdit>(side, AdressePage::kEPost)->setText("post@bk.no");
        Kontroll<QPlainTextEdit>(side, AdressePage::kAdresse)->setPlainText("Gate 1\n0150 Oslo");
        VelgFil(fil);
        Kontroll<QPushButton>(side, AdressePage::kEksport)->click();
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_TRUE(bokser.Shown().empty());
    ASSERT_TRUE(fs::exists(fil));
    const std::string tekst = tavo::test::readFile(fil);
    EXPECT_NE(tekst.find("FN:Bj\xF8rn Konsulent AS"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("EMAIL;PREF;INTERNET:post@bk.no"), std::string::npos) << tekst;
    EXPECT_EQ(info, Eksempel());  // exported, not applied
    // No temporary file is left beside it.
    EXPECT_EQ(Filer(mappe), 1);

    if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    QProcess py;
    py.start("/usr/bin/python3",
             {"-c", "import sys\ntry:\n import vobject\nexcept ImportError:\n print('SKIP'); sys.exit(0)\n"
                    "c = vobject.readOne(open(sys.argv[1], encoding='cp1252').read())\n"
                    "print(c.fn.value); print(c.email.value)",
              QString::fromStdString(fil.string())});
    ASSERT_TRUE(py.waitForFinished(60000));
    const std::string ut = py.readAllStandardOutput().toStdString();
    if (ut.rfind("SKIP", 0) == 0) GTEST_SKIP() << "python3-vobject is missing";
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(ut, "Bj\xC3\xB8rn Konsulent AS\npost@bk.no\n");
}

TEST_F(AdmInfoDialogTest, AFailedExportLeavesTheOldFileAndSaysSo) {
    // A pipe in place of the old file: the export refuses to replace it (whoever
    // runs the test), so the write fails and the pipe stays as it was.
    const fs::path mappe = tavo::test::freshDir("vcard-export-fail");
    const fs::path fil = mappe / "gammel.vcf";
    ASSERT_EQ(::mkfifo(fil.c_str(), 0600), 0);
    AdmInfo info = Eksempel();
    platform::ScriptedMessageBoxes bokser;
    Eksporter(info, 1, fil);
    EXPECT_TRUE(fs::is_fifo(fil));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Eksport av adresse");
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil oppstod ved eksport.\n", 0), 0u) << bokser.Shown()[0].text;
}

// The card is read back as the import reads a card before it replaces the file
// there: an e-mail field of two addresses on two lines (a project file can hold a
// line break in any text) ends its line early, and the card's last line is read as
// part of a property, so the import finds no end. The export is refused in words
// and the old file stays byte for byte, with nothing left beside it.
TEST_F(AdmInfoDialogTest, ACardTheImportWouldRefuseIsNotWritten) {
    const fs::path mappe = tavo::test::freshDir("vcard-export-readback");
    const fs::path fil = mappe / "gammel.vcf";
    const std::string gammel = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Gammel\r\nEND:VCARD\r\n";
    tavo::test::writeFile(fil, gammel);
    AdmInfo info = Eksempel();
    info.Oppdragsgiver.EPost = "post@vegvesen.no\r\nkopi@vegvesen.no";
    platform::ScriptedMessageBoxes bokser;
    Eksporter(info, 1, fil);
    ASSERT_EQ(bokser.Shown().size(), 1u) << tavo::test::readFile(fil);
    EXPECT_EQ(bokser.Shown()[0].caption, "Eksport av adresse");
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil oppstod ved eksport.\n", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_NE(bokser.Shown()[0].text.find("Kontakten"), std::string::npos) << bokser.Shown()[0].text;
    EXPECT_EQ(tavo::test::readFile(fil), gammel);
    EXPECT_EQ(Filer(mappe), 1);
}

TEST_F(AdmInfoDialogTest, TheAddressBookButtonFollowsTheBook) {
    const fs::path bok = tavo::test::freshDir("adressebok");
    tavo::test::writeFile(bok / "a.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ola\r\nORG:Firma AS\r\nEND:VCARD\r\n");
    for (const bool finnes : {false, true}) {
        SCOPED_TRACE(finnes);
        tkl::owl::WriteProfileString(tkl::owl::CreateProfile(17690, platform::settingsFile()), 17691,
                                     finnes ? bok.string() : (bok / "mangler").string());
        AdmInfo info;
        auto ark = OpprettAdmInfoDialog(nullptr, info);
        bool paa = !finnes;
        Kjoer(*ark, [&](StandardPropertySheet& a) {
            a.SelectPage(1);
            paa = Kontroll<QPushButton>(a.Page(1), AdressePage::kAdressebok)->isEnabled();
            a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(paa, finnes);
    }
}

// A book that opened when the page was set up but whose folder cannot be listed
// when the button is pressed (a link that leads to itself) gets the opening
// message, not "unknown error".
TEST_F(AdmInfoDialogTest, AnAddressBookFolderThatCannotBeListedGetsTheOpeningMessage) {
    const fs::path bok = tavo::test::freshDir("adressebok-lenke");
    const auto profil = tkl::owl::CreateProfile(17690, platform::settingsFile());
    tkl::owl::WriteProfileString(profil, 17691, bok.string());
    fs::create_directory_symlink(bok / "sloeyfe", bok / "sloeyfe");
    platform::ScriptedMessageBoxes bokser;
    AdmInfo info;
    auto ark = OpprettAdmInfoDialog(nullptr, info);
    Kjoer(*ark, [&](StandardPropertySheet& a) {
        a.SelectPage(1);
        auto* knapp = Kontroll<QPushButton>(a.Page(1), AdressePage::kAdressebok);
        ASSERT_TRUE(knapp->isEnabled());
        tkl::owl::WriteProfileString(profil, 17691, (bok / "sloeyfe").string());
        QTest::mouseClick(knapp, Qt::LeftButton);
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "En feil oppstod ved \xE5pning av adresseboken.\nAdresseboken kan ikke \xE5pnes.");
    EXPECT_EQ(bokser.Shown()[0].caption, "Feilmelding");
}

// A card the import reads without an error can still give other texts than were
// written: a line break in the name ends the FN line there, a ';' in the address
// splits it into the card's parts. The read-back compares every field, so such a
// card is refused naming the field, and the old file stays; texts the card holds
// (colons, commas, letters beyond ASCII, an address over two lines) go through.
TEST_F(AdmInfoDialogTest, ACardReadBackAsOtherTextsIsNotWritten) {
    struct Tilfelle {
        const char* hva;
        std::string AdmInfo::Kontakt::*felt;
        std::string verdi;
        const char* avvistFelt;  // nullptr: written
    };
    const Tilfelle tilfeller[] = {
        {"line break in the name", &AdmInfo::Kontakt::Navn, "Vegkonsult\r\nAvdeling Nord", "Navn"},
        {"';' in the address", &AdmInfo::Kontakt::Adresse, "Gate 1; oppgang B\r\n0150 Oslo", "Adresse"},
        {"colon and comma in the name", &AdmInfo::Kontakt::Navn, "Bj\xF8rn: Konsult, AS", nullptr},
        {"port and path in the web address", &AdmInfo::Kontakt::WWW, "https://bk.no:8080/a/b", nullptr},
        {"two-line address", &AdmInfo::Kontakt::Adresse, "Gate 1\r\n0150 Oslo", nullptr},
    };
    const std::string gammel = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Gammel\r\nEND:VCARD\r\n";
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path mappe = tavo::test::freshDir("vcard-export-texts");
        const fs::path fil = mappe / "gammel.vcf";
        tavo::test::writeFile(fil, gammel);
        AdmInfo info = Eksempel();
        info.Oppdragsgiver.*t.felt = t.verdi;
        platform::ScriptedMessageBoxes bokser;
        Eksporter(info, 1, fil);
        if (t.avvistFelt) {
            EXPECT_EQ(tavo::test::readFile(fil), gammel);
            if (bokser.Shown().size() != 1u) {
                ADD_FAILURE() << bokser.Shown().size() << " boxes";
                continue;
            }
            const std::string& tekst = bokser.Shown()[0].text;
            EXPECT_EQ(tekst.rfind("Feil oppstod ved eksport.\n", 0), 0u) << tekst;
            EXPECT_NE(tekst.find(std::string("Feltet \"") + t.avvistFelt + "\""), std::string::npos) << tekst;
        } else {
            EXPECT_TRUE(bokser.Shown().empty()) << (bokser.Shown().empty() ? "" : bokser.Shown()[0].text);
            std::ifstream inn(fil, std::ios::binary);
            AdmInfo::Kontakt lest;
            lest.ImporterVCard(inn);
            EXPECT_EQ(lest.*t.felt, t.verdi);
        }
        EXPECT_EQ(Filer(mappe), 1);
    }
}
