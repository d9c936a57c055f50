// The export commands reached from File/Export, scripted: the typical section
// written, an unknown pipe file type and a clothoid DXF leaving an existing file
// untouched, the construction of a project that is not computed refused with its
// message, and the GISLINE check plugged in at start (no application file: silent).

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/TavoEksport.h"
#include "platform/Paths.h"
#include "project/export/gui/EksportKommandoer.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

namespace fs = std::filesystem;

class ExportCommandsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        LeggTemakoderVedProgrammet();
        Start();
        VisAlternativerVedEksport = false;
    }
    void TearDown() override {
        VisAlternativerVedEksport = true;
        TavoFixture::TearDown();
    }
    // Runs a command of File/Export as the menu does: its enabler first.
    void Kjoer(const char* tekst) {
        QMenu* eksport = Punkt(Meny("&Fil"), "&Eksport")->menu();
        ASSERT_NE(eksport, nullptr);
        emit eksport->aboutToShow();
        QAction* a = Punkt(eksport, tekst);
        ASSERT_NE(a, nullptr) << tekst;
        ASSERT_TRUE(a->isEnabled()) << tekst;
        a->trigger();
    }
    // Picks an existing file of the test's folder, confirming the overwrite.
    void VelgOverskriv(const char* navn) {
        TCustomOpenSaveDialog::SetRunner([this, navn](TCustomOpenSaveDialog& d) {
            d.Dialog()->setDirectory(QString::fromStdString(mappe_.string()));
            d.Dialog()->selectFile(QString::fromUtf8(navn));
            d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
            static_cast<QDialog*>(d.Dialog())->accept();
        });
    }
    platform::ScriptedMessageBoxes bokser;
};

TEST_F(ExportCommandsTest, FromTheMenu) {
    const fs::path n = mappe_ / "n.npd";
    Velg(n);
    Kjoer("&Normalprofil...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Eksport av normalprofil");
    EXPECT_EQ(bokser.Shown()[0].text, "Normalprofildata er vellykket eksportert.");
    EXPECT_FALSE(tavo::test::readFile(n).empty());

    // An unknown type leaves an existing file as it was.
    app_->GiParsell()->GiHorisontalkurvatur()->LeggTil(
        std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 100));
    app_->GiParsell()->GiHorisontalkurvatur()->BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    tavo::test::writeFile(mappe_ / "h.abc", "gammel");
    VelgOverskriv("h.abc");
    Kjoer("&Horisontalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[1].caption, "Eksport av horisontalkurvatur");
    EXPECT_EQ(bokser.Shown()[1].text,
              "Feil ved eksport av horisontalkurvatur.\nAngitt filnavn har ukjent type.\nVelg blant utvalget av filtyper.");
    EXPECT_EQ(tavo::test::readFile(mappe_ / "h.abc"), "gammel");
}

// What File/Export/Vertikalkurvatur writes under a name, File/Import/Vertikalkurvatur
// reads under it: every ending the two dialogs offer, the ".ind" both read, and names
// of no form of their own, each exported from the sample and imported back over it
// with the same VPIs.
TEST_F(ExportCommandsTest, AVerticalAlignmentExportedUnderANameIsImportedBackUnderIt) {
    app_->AapneParsell(EksempelKopi());
    Vertikalkurvatur& k = *app_->GiParsell()->GiVertikalkurvatur();
    ASSERT_GE(k.GiAntall(), 3u);
    struct Vp {
        double x, y, r;
        bool operator==(const Vp&) const = default;
    };
    const auto vinkelpunkter = [&k] {
        std::vector<Vp> v;
        for (unsigned i = 0; i < k.GiAntall(); ++i)
            v.push_back({k.Element(i).x, k.Element(i).y, k.Element(i).GiForrige() && k.Element(i).GiNeste()
                                                                ? k.Element(i).GiRadius()
                                                                : 0.0});
        return v;
    };
    const std::vector<Vp> foer = vinkelpunkter();
    JaTilImportSomErstatter ja{bokser};
    for (const char* navn : {"v.nyl", "v.inv", "v.ind", "V.IND", "v.txt"}) {
        SCOPED_TRACE(navn);
        bokser.Clear();
        Velg(mappe_ / navn);
        Kjoer("&Vertikalkurvatur...");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Vertikalkurvatur er vellykket eksportert.");
        bokser.Clear();
        Velg(mappe_ / navn);
        FilImport("&Vertikalkurvatur...");
        Vent();
        ASSERT_FALSE(bokser.Shown().empty());
        EXPECT_EQ(bokser.Shown().back().text.rfind("Vertikalkurvatur er vellykket importert.", 0), 0u)
            << bokser.Shown().back().text;
        const std::vector<Vp> etter = vinkelpunkter();
        ASSERT_EQ(etter.size(), foer.size());
        for (std::size_t i = 0; i < foer.size(); ++i) {
            EXPECT_NEAR(etter[i].x, foer[i].x, 1e-4) << i;
            EXPECT_NEAR(etter[i].y, foer[i].y, 1e-4) << i;
            EXPECT_NEAR(etter[i].r, foer[i].r, 1e-4) << i;
        }
    }
}

// A name typed without an ending gets the ending of the type chosen in the dialog,
// and is written in that type's form: never refused as of an unknown type, nor
// written in the form of the dialog's first type.
TEST_F(ExportCommandsTest, ANameWithoutAnEndingGetsTheChosenTypesEnding) {
    app_->AapneParsell(EksempelKopi());
    struct Tilfelle {
        const char* meny;
        int type;  // 1-based, as the dialog's filter counts
        const char* navn;
        const char* endelse;
        const char* begynner;  // what the file written begins with
    };
    const Tilfelle tilfeller[] = {
        {"&Vertikalkurvatur...", 1, "v1", ".nyl", "\n\n\n\n"},
        {"&Vertikalkurvatur...", 2, "v2", ".inv", "0"},
        {"&Horisontalkurvatur...", 4, "h4", ".dxf", "0\nSECTION"},
        {"&Ledninger...", 1, "l1", ".ldnr", "LDNR"},
        {"&Normalprofil...", 1, "n1", ".npd", ""},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        TCustomOpenSaveDialog::SetRunner([this, t](TCustomOpenSaveDialog& d) {
            d.Dialog()->setDirectory(QString::fromStdString(mappe_.string()));
            d.Dialog()->selectNameFilter(d.Dialog()->nameFilters().at(t.type - 1));
            d.Dialog()->selectFile(QString::fromUtf8(t.navn));
            static_cast<QDialog*>(d.Dialog())->accept();
        });
        bokser.Clear();
        Kjoer(t.meny);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_NE(bokser.Shown()[0].text.find("vellykket eksportert"), std::string::npos) << bokser.Shown()[0].text;
        EXPECT_FALSE(fs::exists(mappe_ / t.navn));
        const fs::path fil = mappe_ / (std::string(t.navn) + t.endelse);
        ASSERT_TRUE(fs::exists(fil));
        // Line ends as the export writes them: what matters is the form.
        std::string innhold = tavo::test::readFile(fil);
        innhold.erase(std::remove(innhold.begin(), innhold.end(), '\r'), innhold.end());
        EXPECT_EQ(innhold.rfind(t.begynner, 0), 0u) << innhold.substr(0, 40);
    }
    // Such a name whose file of the chosen type is there already: the dialog asks
    // before it replaces that file, naming it, and Nei writes nothing.
    const fs::path v1 = mappe_ / "v1.nyl";
    const std::string foer = tavo::test::readFile(v1);
    std::string spurt;
    TCustomOpenSaveDialog::SetRunner([this, &spurt](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(mappe_.string()));
        d.Dialog()->selectNameFilter(d.Dialog()->nameFilters().at(0));
        d.Dialog()->selectFile(QStringLiteral("v1"));
        modaltest::VedNesteModal([&spurt](QWidget* w) {
            auto* spoersmaal = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(spoersmaal, nullptr);
            spurt = spoersmaal->text().toStdString();
            spoersmaal->button(QMessageBox::No)->click();
        });
        static_cast<QDialog*>(d.Dialog())->accept();
        if (d.Dialog()->isVisible()) d.Dialog()->reject();
    });
    bokser.Clear();
    Kjoer("&Vertikalkurvatur...");
    EXPECT_NE(spurt.find("v1.nyl"), std::string::npos) << spurt;
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(tavo::test::readFile(v1), foer);
    EXPECT_FALSE(fs::exists(mappe_ / "v1"));
}

TEST_F(ExportCommandsTest, ConstructionNeedsCrossSections) {
    // Without cross-sections the construction export is off, as its enabler says.
    QMenu* eksport = Punkt(Meny("&Fil"), "&Eksport")->menu();
    emit eksport->aboutToShow();
    EXPECT_FALSE(Punkt(eksport, "&Konstruksjon...")->isEnabled());
    EXPECT_FALSE(Punkt(eksport, "&Tverrprofiler...")->isEnabled());
    EXPECT_TRUE(Punkt(eksport, "&Normalprofil...")->isEnabled());
}

TEST_F(ExportCommandsTest, ConstructionOfAProjectNotComputed) {
    const konstruksjon::Grunnlag g{nullptr, nullptr, app_->GiParsell()->GiHorisontalkurvatur(),
                                   app_->GiParsell()->GiNormalprofil()};
    // The construction of a project that is not computed: refused before any dialog.
    bool aapnet = false;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        aapnet = true;
        d.Dialog()->reject();
    });
    CmFilEksportKonstruksjon(Frame(), g, {});
    EXPECT_FALSE(aapnet);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Eksport av konstruksjon");
    EXPECT_EQ(bokser.Shown()[0].text, "Feil ved eksport av konstruksjon.\n" + tkl::LoadStringA(21031));
}

TEST_F(ExportCommandsTest, ClothoidDxfLeavesTheFileUntouched) {
    Horisontalkurvatur* h = app_->GiParsell()->GiHorisontalkurvatur();
    h->LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 50, 0.0, 200.0, 100.0));
    tavo::test::writeFile(mappe_ / "h.dxf", "gammel");
    VelgOverskriv("h.dxf");
    Kjoer("&Horisontalkurvatur...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Feil ved eksport av horisontalkurvatur.\nEksport til DXF av horisontalkurvatur med klotoider st\xF8ttes ikke.");
    EXPECT_EQ(tavo::test::readFile(mappe_ / "h.dxf"), "gammel");
}

// File/Export/Konstruksjon as LandXML of a project saved deep in the designer's
// folders names the project by its file alone.
TEST_F(ExportCommandsTest, LandXMLNamesTheProjectByItsFileWithoutFolders) {
    const fs::path mapper = mappe_ / "ola" / "prosjekter";
    fs::create_directories(mapper);
    const fs::path prosjekt = mapper / "testveg.psl";
    fs::copy_file(Eksempel(), prosjekt);
    ASSERT_TRUE(app_->NyttDokument(prosjekt));
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), prosjekt);
    const std::size_t foer = bokser.Shown().size();
    const fs::path xml = mappe_ / "k.xml";
    Velg(xml);
    Kjoer("&Konstruksjon...");
    ASSERT_EQ(bokser.Shown().size(), foer + 1);
    EXPECT_EQ(bokser.Shown().back().text, "Konstruksjon er vellykket eksportert.");
    const std::string tekst = tavo::test::readFile(xml);
    EXPECT_NE(tekst.find("  <Project name=\"testveg.psl\" />\r\n"), std::string::npos) << tekst.substr(0, 1200);
    EXPECT_EQ(tekst.find("prosjekter"), std::string::npos);
    EXPECT_EQ(tekst.find(mappe_.string()), std::string::npos);
}

}  // namespace

// A save writes the project and reads it back beside the open one: nothing of that
// reaches what the open project computed. Computed, then saved with Fil/Lagre and
// Fil/Lagre som, the sample still exports its cross-sections and its construction,
// with the same bytes as before the save, and is still computed in the model.
TEST_F(ExportCommandsTest, ASaveLeavesWhatWasComputed) {
    const fs::path prosjekt = EksempelKopi();
    ASSERT_TRUE(app_->NyttDokument(prosjekt));
    Parsell& p = *app_->GiParsell();
    ASSERT_TRUE(p.ErBeregnet());
    // Each export under a name of its own: what it wrote.
    int nummer = 0;
    const auto eksporter = [&](const char* kommando, const char* ending) {
        const std::size_t foer = bokser.Shown().size();
        const fs::path fil = mappe_ / ("e" + std::to_string(++nummer) + ending);
        Velg(fil);
        Kjoer(kommando);
        EXPECT_EQ(bokser.Shown().size(), foer + 1);
        if (bokser.Shown().size() > foer) {
            EXPECT_EQ(bokser.Shown().back().text.find("Feil"), std::string::npos)
                << kommando << ": " << bokser.Shown().back().text;
        }
        return tavo::test::readFile(fil);
    };
    const std::string tverrprofiler = eksporter("&Tverrprofiler...", ".dxf");
    const std::string konstruksjon = eksporter("&Konstruksjon...", ".kof");
    ASSERT_FALSE(tverrprofiler.empty());
    ASSERT_FALSE(konstruksjon.empty());

    const auto lagre = [&](const char* hva) {
        SCOPED_TRACE(hva);
        EXPECT_TRUE(p.ErBeregnet());
        EXPECT_EQ(eksporter("&Tverrprofiler...", ".dxf"), tverrprofiler);
        EXPECT_EQ(eksporter("&Konstruksjon...", ".kof"), konstruksjon);
        EXPECT_TRUE(p.ErBeregnet());
    };
    p.SetDirty(true);
    ASSERT_NO_FATAL_FAILURE(TavoFixture::Kjoer(Meny("&Fil"), "&Lagre"));
    EXPECT_FALSE(p.IsDirty());
    lagre("Fil/Lagre");
    Velg(mappe_ / "kopi.psl");
    ASSERT_NO_FATAL_FAILURE(TavoFixture::Kjoer(Meny("&Fil"), "Lagre &som"));
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), mappe_ / "kopi.psl");
    lagre("Fil/Lagre som");
    // An export reads back what it wrote beside the project too.
    const std::size_t foer = bokser.Shown().size();
    Velg(mappe_ / "v.ind");
    Kjoer("&Vertikalkurvatur...");
    EXPECT_EQ(bokser.Shown().size(), foer + 1);
    lagre("Fil/Eksport/Vertikalkurvatur");
}
