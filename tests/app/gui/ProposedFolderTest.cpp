// Where the file dialogs open after a day's work: a map read from a folder of maps,
// then the project saved into its own folder (Lagre som, Lagre, a new project's
// first Lagre som) or not saved at all. Every dialog that writes a file made from the project (the
// exports, the report, a print to PDF) proposes the project's own folder, and a PDF
// printed with the proposal lands beside the project; only the next import opens
// among the maps.

#include "tests/app/gui/TavoFixture.h"

#include "platform/gui/QtPrinter.h"
#include "platform/gui/RoutedActions.h"
#include "platform/QtPath.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QLineEdit>
#include <QListWidget>

#include <optional>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ProposedFolderTest : public ImportFixture {
protected:
    void SetUp() override {
        // Prints go to PDF files, whatever printers the machine has.
        forrige_ = platform::InstallPrinterFactory([] { return platform::QtPrinter::Pdf(); });
        utskriftsvinduer_.emplace();
        ImportFixture::SetUp();
        prosjekter_ = mappe_ / "prosjekter";
        kart_ = mappe_ / "kart";
        fs::create_directories(prosjekter_);
        fs::create_directories(kart_);
        fs::copy_file(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf", kart_ / "terreng.dxf");
    }
    void TearDown() override {
        EXPECT_EQ(modaltest::GlemVentende(), 0u) << "a scripted dialog never showed";
        ImportFixture::TearDown();
        utskriftsvinduer_.reset();
        platform::InstallPrinterFactory(std::move(forrige_));
    }

    // The item of the File menu (or of its submenu) that runs the command, picked
    // once the menus made their items ready.
    void Kommando(int id) {
        std::function<QAction*(QMenu*)> finn = [&](QMenu* meny) -> QAction* {
            emit meny->aboutToShow();
            for (QAction* a : meny->actions()) {
                if (a->menu()) {
                    if (QAction* funnet = finn(a->menu())) return funnet;
                } else if (platform::RoutedCommandId(a) == id) {
                    return a;
                }
            }
            return nullptr;
        };
        QAction* a = finn(Meny("&Fil"));
        ASSERT_NE(a, nullptr) << id;
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
        Vent();
    }

    // What a file dialog showed: its folder and the name it proposed.
    struct Forslag {
        fs::path mappe;
        fs::path navn;
    };
    // Every file dialog is read; then it takes its proposal as it stands, or is
    // cancelled.
    void LesDialogene(std::vector<Forslag>& sett, bool ta) {
        TCustomOpenSaveDialog::SetRunner([&sett, ta](TCustomOpenSaveDialog& d) {
            const auto* navn = d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            sett.push_back({platform::fromQtPath(d.Dialog()->directory().absolutePath()),
                            navn ? platform::fromQtPath(navn->text()) : fs::path()});
            if (ta) static_cast<QDialog*>(d.Dialog())->accept();
            else d.Dialog()->reject();
        });
    }

    // The map of the maps' folder read into the open project.
    void ImporterKart() {
        Velg(kart_ / "terreng.dxf");
        ASSERT_NO_FATAL_FAILURE(FilImport("&Kart..."));
        Vent();
        ASSERT_TRUE(app_->GiParsell()->IsDirty()) << "the map was not read";
    }

    // Fil/Utskrift: the first drawing alone printed, to the file the save dialog
    // proposes.
    void SkrivUtFoersteTegning() {
        bool vist = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
            ASSERT_NE(d, nullptr);
            vist = true;
            QListWidget* liste = d->Liste();
            liste->item(0)->setCheckState(Qt::Checked);
            for (int i = 1; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(tkl::owl::GetDlgItem(d, StandardDialog::IDOK), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(Kommando(Tavo::CM_UTSKRIFT));
        EXPECT_TRUE(vist);
    }

    static std::set<fs::path> Filer(const fs::path& mappe) {
        std::set<fs::path> filer;
        for (const auto& f : fs::directory_iterator(mappe)) filer.insert(f.path().filename());
        return filer;
    }

    fs::path prosjekter_;
    fs::path kart_;
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

TEST_F(ProposedFolderTest, AfterASaveTheProjectsFilesAreProposedBesideItAndImportsAmongTheMaps) {
    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
    enum class Lagring { Ingen, Lagre, LagreSom };
    struct Tilfelle {
        const char* hva;
        bool nytt;       // a new project, else a copy of the sample opened from its folder
        Lagring lagring;  // how the project is saved after the import, if at all
    };
    const Tilfelle tilfeller[] = {
        {"Lagre som into the project's folder", false, Lagring::LagreSom},
        {"Lagre", false, Lagring::Lagre},
        {"a new project's first Lagre som", true, Lagring::LagreSom},
        {"no save between the import and the exports", false, Lagring::Ingen},
    };
    int n = 0;
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        const fs::path veg = prosjekter_ / ("veg" + std::to_string(++n) + ".psl");
        if (c.nytt) {
            ASSERT_NO_FATAL_FAILURE(Kommando(Tavo::CM_FILNY));
            ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
        } else {
            fs::copy_file(Eksempel(), veg);
            app_->AapneParsell(veg);
            Vent();
            ASSERT_EQ(app_->GiParsell()->GetDocPath(), veg);
        }
        ASSERT_NO_FATAL_FAILURE(ImporterKart());
        if (c.lagring == Lagring::LagreSom) {
            const fs::path som = prosjekter_ / ("lagret" + std::to_string(n) + ".psl");
            Velg(som);
            ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
            Vent();
            ASSERT_EQ(app_->GiParsell()->GetDocPath(), som);
        } else if (c.lagring == Lagring::Lagre) {
            ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
            Vent();
        }
        ASSERT_EQ(app_->GiParsell()->IsDirty(), c.lagring == Lagring::Ingen);

        // What is written out of the project: proposed under its name, beside it.
        std::vector<Forslag> sett;
        LesDialogene(sett, false);
        // (A new project has no horizontal alignment to export.)
        std::vector<const char*> eksporter = {"&Normalprofil..."};
        if (!c.nytt) eksporter.push_back("&Horisontalkurvatur...");
        for (const char* eksport : eksporter) {
            QMenu* meny = Punkt(Meny("&Fil"), "&Eksport")->menu();
            ASSERT_NO_FATAL_FAILURE(Kjoer(meny, eksport));
            Vent();
        }
        ASSERT_NO_FATAL_FAILURE(Kommando(Tavo::CM_EKSPORTRAPPORT));
        ASSERT_EQ(sett.size(), eksporter.size() + 1);
        for (const Forslag& f : sett) {
            EXPECT_EQ(f.mappe, prosjekter_) << f.navn;
            EXPECT_FALSE(f.navn.empty());
        }

        // A print to PDF with the file the dialog proposes: beside the project, never
        // among the maps.
        if (!c.nytt) {
            sett.clear();
            LesDialogene(sett, true);
            // The PDF of the case before goes first: the dialog would ask to replace it.
            for (const fs::path& f : Filer(prosjekter_))
                if (f.extension() == ".pdf") fs::remove(prosjekter_ / f);
            const std::set<fs::path> foer = Filer(prosjekter_);
            ASSERT_NO_FATAL_FAILURE(SkrivUtFoersteTegning());
            ASSERT_EQ(sett.size(), 1u);
            EXPECT_EQ(sett[0].mappe, prosjekter_);
            EXPECT_EQ(Filer(prosjekter_).size(), foer.size() + 1) << "no PDF beside the project";
            EXPECT_TRUE(fs::exists(prosjekter_ / sett[0].navn)) << sett[0].navn;
        }
        EXPECT_EQ(Filer(kart_), std::set<fs::path>{"terreng.dxf"}) << "a file was written among the maps";

        // The next import opens where the last one was read from.
        sett.clear();
        LesDialogene(sett, false);
        ASSERT_NO_FATAL_FAILURE(FilImport("&Kart..."));
        Vent();
        ASSERT_EQ(sett.size(), 1u);
        EXPECT_EQ(sett[0].mappe, kart_);
        TCustomOpenSaveDialog::SetRunner(nullptr);
    }
    // The map's import says what it read (the test map lies far from the sample's
    // road); nothing else is said.
    for (const auto& b : bokser.Shown())
        if (b.caption != "Import av kart") ADD_FAILURE() << b.caption << ": " << b.text;
}
