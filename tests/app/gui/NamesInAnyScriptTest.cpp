// Projects and files in folders, and under names, that Windows-1252 cannot hold: the
// Sami of Norwegian place names, Cyrillic, an emoji. Through the menus and a scripted
// file dialog, as a user meets them: Lagre som, Lagre, Åpne, the recent list at the
// next start, Lagre som of a project named on the command line, an import and an
// export, and files dropped on the program. Each keeps the path as the system gives it,
// and where the program shows it (the title, the recent list, a box, the PDF name it
// proposes) its letters.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "platform/gui/QtPrinter.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "project/document/Parsell.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"
#include <QListWidget>
#include "app/shell/NyligeFiler.h"
#include "core/action/History.h"
#include "ground/map/Kart.h"
#include "platform/Profile.h"
#include "platform/QtPath.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/NoopCommand.h"

#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Skriftnavn {
    const char* mappe;
    const char* fil;
};

// Folders and names in the bytes the file system has them (UTF-8).
const Skriftnavn kSkriftnavn[] = {
    {"\xC4\x8C\xC3\xA1hcesuolu", "\xC4\x8C\xC3\xA1hcesuolu veg.psl"},                      // Čáhcesuolu
    {"\xC5\x8Auorgg\xC3\xA1n \xC4\x90\xC5\xBD", "\xC5\x8A" "a\xC4\x91\xC4\x91i.psl"},     // Ŋuorggán ĐŽ, Ŋađđi
    {"\xD0\x9C\xD1\x83\xD1\x80\xD0\xBC\xD0\xB0\xD0\xBD\xD1\x81\xD0\xBA",                  // Мурманск
     "\xD0\xB4\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB0.psl"},                             // дорога
    {"\xF0\x9F\x9B\xA3 veier", "\xF0\x9F\x9B\xA3.psl"},                                     // 🛣
};

class NamesInAnyScriptTest : public TavoFixture {
protected:
    Parsell& P() { return *app_->GiParsell(); }

    // The file dialog shows `mappe` and takes `navn` typed in it, as a user picks a
    // file; the folder it showed is kept.
    void VelgI(const fs::path& mappe, const fs::path& navn) {
        TCustomOpenSaveDialog::SetRunner([this, mappe, navn](TCustomOpenSaveDialog& d) {
            if (!mappe.empty()) d.Dialog()->setDirectory(platform::toQtPath(mappe));
            vistMappe_ = platform::fromQtPath(d.Dialog()->directory().absolutePath());
            d.Dialog()->selectFile(platform::toQtPath(navn));
            static_cast<QDialog*>(d.Dialog())->accept();
        });
    }
    static void Endre() {
        testsupport::NoopCommand kommando;
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
    static void IngenMeldinger(const platform::ScriptedMessageBoxes& bokser) {
        for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    }

    fs::path vistMappe_;
};

// Lagre som and Lagre write the project where the user chose; Åpne opens it again; the
// recent list keeps it in the settings file and opens it at the next start.
TEST_F(NamesInAnyScriptTest, SaveOpenAndTheRecentListKeepThePath) {
    for (const Skriftnavn& n : kSkriftnavn) {
        SCOPED_TRACE(n.fil);
        const fs::path mappe = mappe_ / n.mappe;
        fs::create_directories(mappe);
        const fs::path fil = mappe / n.fil;
        platform::ScriptedMessageBoxes bokser;
        Start();

        VelgI(mappe, n.fil);
        Kjoer(Meny("&Fil"), "Lagre &som");
        EXPECT_TRUE(fs::is_regular_file(fil));
        EXPECT_EQ(P().GetDocPath(), fil);

        Endre();
        P().SetDirty();
        Kjoer(Meny("&Fil"), "&Lagre");
        EXPECT_FALSE(P().IsDirty());

        Kjoer(Meny("&Fil"), "&Ny");
        ASSERT_TRUE(P().GetDocPath().empty());
        VelgI(mappe, n.fil);
        Kjoer(Meny("&Fil"), "\xC5&pne");
        EXPECT_EQ(P().GetDocPath(), fil);

        EXPECT_EQ(platform::Profile("Nylige filer", ini_).GetPath("Fil1"), fil);
        app_.reset();
        Start();
        QAction* nylig = Punkt(Meny("&Fil"), "&1 ");
        ASSERT_NE(nylig, nullptr);
        nylig->trigger();
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(P().GetDocPath(), fil);
        IngenMeldinger(bokser);
        TearDown();
    }
}

// Lagre som of a project named on the command line opens in the project's folder, and
// a name typed there is saved in that folder, not in the program's working folder.
TEST_F(NamesInAnyScriptTest, SaveAsOfAProjectFromTheCommandLineStaysInItsFolder) {
    for (const Skriftnavn& n : kSkriftnavn) {
        SCOPED_TRACE(n.fil);
        const fs::path mappe = mappe_ / n.mappe;
        fs::create_directories(mappe);
        const fs::path fil = mappe / n.fil;
        fs::copy_file(Eksempel(), fil, fs::copy_options::overwrite_existing);
        const std::string kopi = std::string("kopi ") + n.fil;
        platform::ScriptedMessageBoxes bokser;
        Start({}, [&](Tavo& t) { t.SettArgumenter({fil}); });
        ASSERT_EQ(P().GetDocPath(), fil);

        VelgI({}, kopi);
        Kjoer(Meny("&Fil"), "Lagre &som");
        EXPECT_EQ(vistMappe_, mappe);
        EXPECT_TRUE(fs::is_regular_file(mappe / kopi));
        EXPECT_FALSE(fs::exists(fs::current_path() / kopi));
        EXPECT_EQ(P().GetDocPath(), mappe / kopi);
        IngenMeldinger(bokser);
        TearDown();
    }
}

// A map imported from such a folder, and a typical section exported into it.
TEST_F(NamesInAnyScriptTest, ImportAndExportInTheFolder) {
    LeggTemakoderVedProgrammet();
    for (const Skriftnavn& n : kSkriftnavn) {
        SCOPED_TRACE(n.fil);
        const fs::path mappe = mappe_ / n.mappe;
        fs::create_directories(mappe);
        const fs::path kart = mappe / fs::path(n.fil).replace_extension(".dxf");
        fs::copy_file(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf", kart, fs::copy_options::overwrite_existing);
        platform::ScriptedMessageBoxes bokser;
        Start();
        VisAlternativerVedImport = false;
        VisAlternativerVedEksport = false;

        VelgI(mappe, kart.filename());
        FilImport("&Kart...");
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Import av kart");
        EXPECT_EQ(bokser.Shown()[0].text.rfind("Kart er vellykket importert.", 0), 0u) << bokser.Shown()[0].text;
        EXPECT_GT(P().GiKart()->GiAntall(), 0u);
        bokser.Clear();

        const fs::path normalprofil = mappe / fs::path(n.fil).replace_extension(".npd");
        VelgI(mappe, normalprofil.filename());
        QMenu* eksport = Punkt(Meny("&Fil"), "&Eksport")->menu();
        ASSERT_NE(eksport, nullptr);
        Kjoer(eksport, "&Normalprofil...");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Normalprofildata er vellykket eksportert.");
        EXPECT_TRUE(fs::is_regular_file(normalprofil));
        EXPECT_GT(fs::file_size(normalprofil), 0u);

        VisAlternativerVedImport = true;
        VisAlternativerVedEksport = true;
        TearDown();
    }
}

// A project and a centre line dropped on the program from such a folder: the project
// opens under its path and the recent list keeps it; the centre line is imported.
TEST_F(NamesInAnyScriptTest, ADroppedFileKeepsItsPath) {
    for (const Skriftnavn& n : kSkriftnavn) {
        SCOPED_TRACE(n.fil);
        const fs::path mappe = mappe_ / n.mappe;
        fs::create_directories(mappe);
        const fs::path prosjekt = mappe / n.fil;
        fs::copy_file(Eksempel(), prosjekt, fs::copy_options::overwrite_existing);
        const fs::path senterlinje = mappe / fs::path(n.fil).replace_extension(".tit");
        fs::copy_file(tavo::test::dataDir() / "alignment/horizontal/golden.tit", senterlinje,
                      fs::copy_options::overwrite_existing);
        platform::ScriptedMessageBoxes bokser;
        Start();
        // Qt delivers drop events only inside a real drag: the frame gets the drop's
        // data as its drop event hands them on.
        const auto slipp = [this](const fs::path& fil) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(platform::toQtPath(fil))});
            Frame()->Slipp(data);
        };

        slipp(prosjekt);
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(P().GetDocPath(), prosjekt);
        EXPECT_EQ(platform::Profile("Nylige filer", ini_).GetPath("Fil1"), prosjekt);
        IngenMeldinger(bokser);

        Kjoer(Meny("&Fil"), "&Ny");
        slipp(senterlinje);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text.rfind("Horisontalkurvatur er vellykket importert.", 0), 0u)
            << bokser.Shown()[0].text;
        EXPECT_GT(P().GiHorisontalkurvatur()->GiAntall(), 0u);
        TearDown();
    }
}


// The name as the user reads it where the program shows it: the letters of the file's
// name and its folder, never "?" for one Windows-1252 lacks.
QString Vist(const fs::path& navn) { return platform::toQtPath(navn); }

// The main window's title, the recent list's entry and a box that names the project
// show its name and its folder as the file system has them.
TEST_F(NamesInAnyScriptTest, TheTitleTheRecentListAndBoxesShowTheLetters) {
    for (const Skriftnavn& n : kSkriftnavn) {
        SCOPED_TRACE(n.fil);
        const fs::path mappe = mappe_ / n.mappe;
        fs::create_directories(mappe);
        platform::ScriptedMessageBoxes bokser;
        Start();
        VelgI(mappe, n.fil);
        Kjoer(Meny("&Fil"), "Lagre &som");
        ASSERT_EQ(P().GetDocPath(), mappe / n.fil);

        const QString tittel = Frame()->windowTitle();
        EXPECT_TRUE(tittel.contains(Vist(n.fil))) << tittel.toStdString();
        EXPECT_FALSE(tittel.contains(QLatin1Char('?'))) << tittel.toStdString();

        emit Meny("&Fil")->aboutToShow();
        QAction* nylig = Punkt(Meny("&Fil"), "&1 ");
        ASSERT_NE(nylig, nullptr);
        EXPECT_TRUE(nylig->text().contains(Vist(n.fil))) << nylig->text().toStdString();
        EXPECT_TRUE(nylig->text().contains(Vist(n.mappe))) << nylig->text().toStdString();
        EXPECT_FALSE(nylig->text().contains(QLatin1Char('?'))) << nylig->text().toStdString();

        // Fil/Ny over a changed project asks about it by its name; Nei.
        Endre();
        P().SetDirty();
        bokser.Answer(platform::IDNO);
        Kjoer(Meny("&Fil"), "&Ny");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const QString spoersmaal = platform::toQt(bokser.Shown()[0].text);
        EXPECT_TRUE(spoersmaal.contains(QStringLiteral("\u00AB") + Vist(n.fil) + QStringLiteral("\u00BB")))
            << spoersmaal.toStdString();
        TearDown();
    }
}

// A project saved in a folder whose name holds a line break is kept in the recent
// list, in the settings file and in the menu at the next start, and opens from it.
TEST_F(NamesInAnyScriptTest, AFolderNamedWithALineBreakStaysInTheRecentList) {
    const fs::path mappe = mappe_ / "to\nlinjer";
    fs::create_directories(mappe);
    const fs::path fil = mappe / "veg.psl";
    platform::ScriptedMessageBoxes bokser;
    Start();
    VelgI(mappe, "veg.psl");
    Kjoer(Meny("&Fil"), "Lagre &som");
    ASSERT_EQ(P().GetDocPath(), fil);
    EXPECT_EQ(platform::Profile("Nylige filer", ini_).GetPath("Fil1"), fil);
    app_.reset();
    Start();
    emit Meny("&Fil")->aboutToShow();
    QAction* nylig = Punkt(Meny("&Fil"), "&1 ");
    ASSERT_NE(nylig, nullptr);
    // One line in the menu.
    EXPECT_FALSE(nylig->text().contains(QLatin1Char('\n'))) << nylig->text().toStdString();
    nylig->trigger();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(P().GetDocPath(), fil);
    IngenMeldinger(bokser);
}

// A project without a name of its own, saved under a name in any script: the PDF file
// Fil/Utskrift offers its drawings under keeps the file name's letters.
TEST_F(NamesInAnyScriptTest, ThePdfNameOfAProjectWithoutANameKeepsItsFilesLetters) {
    auto forrige = platform::InstallPrinterFactory([] { return platform::QtPrinter::Pdf(); });
    {
        tavo::test::ProgramPrintWindows utskriftsvinduer;
        for (const Skriftnavn& n : kSkriftnavn) {
            SCOPED_TRACE(n.fil);
            const fs::path mappe = mappe_ / n.mappe;
            fs::create_directories(mappe);
            platform::ScriptedMessageBoxes bokser;
            Start();
            VelgI(mappe, n.fil);
            Kjoer(Meny("&Fil"), "Lagre &som");
            ASSERT_TRUE(P().GiAdmInfo().ProsjektNavn.empty());
            auto t = P().GiTverrprofilSkaper().Ny();
            t->SettProfilnummer(10.0);
            unsigned at = P().GiProfilinndeling()->GiAntall();
            ASSERT_TRUE(P().GiProfilinndeling()->Tilfoey(t, at));
            fs::path foreslaatt;
            modaltest::VedNesteModal([&](QWidget* w) {
                auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
                ASSERT_NE(d, nullptr);
                for (int i = 0; i < d->Liste()->count(); ++i)
                    d->Liste()->item(i)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
                TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& f) {
                    const QStringList valgt = f.Dialog()->selectedFiles();
                    if (!valgt.isEmpty()) foreslaatt = platform::fromQtPath(valgt.front()).filename();
                    f.Dialog()->reject();
                });
                d->EvCommand(StandardDialog::IDOK);
            });
            emit Meny("&Fil")->aboutToShow();
            Punkt(Meny("&Fil"), "&Utskrift...")->trigger();
            Vent();
            EXPECT_EQ(foreslaatt, fs::path(n.fil).stem().string() + " - Lengdeprofil.pdf");
            TearDown();
        }
    }
    platform::InstallPrinterFactory(std::move(forrige));
}
}  // namespace
