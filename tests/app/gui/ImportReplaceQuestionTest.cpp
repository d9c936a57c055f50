// An import that replaces what the project holds asks first, as every step that
// replaces work and cannot be undone asks: its question names what it replaces and
// has Nei as its default. Nei leaves the project, its changed mark and the command
// history exactly as they were; Ja imports, and the history goes, as the question
// said. Over a project that holds nothing of the kind, and for a map imported to
// supplement the one there, nothing is asked, and nothing of the history goes: the
// import is one step of it, which undo takes back, and the edits before it stay.
// Met through File/Import, a file dropped on the window and a file named on the
// command line, on the sample project.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/TavoImport.h"
#include "ground/map/Kart.h"
#include "pipes/model/Ledninger.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/NoopCommand.h"
#include "typical_section/model/Normalprofil.h"

#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* kDxfKart =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n2001\n10\n0.0\n20\n0.0\n30\n10.0\n11\n10.0\n21\n0.0\n31\n12.0\n"
    "0\nLINE\n8\n3000\n10\n0.0\n20\n5.0\n30\n10.0\n11\n10.0\n21\n5.0\n31\n12.0\n"
    "0\nENDSEC\n0\nEOF\n";

class ImportReplaceQuestionTest : public ImportFixture {
protected:
    Parsell& P() { return *app_->GiParsell(); }
    Action::History& Historie() { return *Action::GlobalHistory::Instance(); }
    std::string Bytes() {
        std::ostringstream o;
        P().SkrivTil(o, false);
        return o.str();
    }
    fs::path Fil(const char* navn, const std::string& innhold) {
        tavo::test::writeFile(mappe_ / navn, innhold);
        return mappe_ / navn;
    }
    void Import(const char* punkt) { FilImport(punkt); }
    // The program started anew on `ini` and a new empty project, or on the sample.
    void Programmet(bool eksempel, const std::string& ini = "[Alternativer]\nAutoAdmInfo=0\n") {
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
        tavo::test::writeFile(ini_, ini);
        Start();
        VisAlternativerVedImport = false;
        if (eksempel) {
            const fs::path kopi = EksempelKopi();
            app_->AapneParsell(kopi);
            ASSERT_EQ(P().GetDocPath(), kopi);
        }
        // One edit before the import: the history that a Nei must keep. Each a step
        // of its own, however quickly the import follows.
        HverKommandoEtSteg();
        testsupport::NoopCommand kommando;
        Historie().Execute(kommando);
        ASSERT_EQ(Historie().Size(), 1u);
    }

    platform::ScriptedMessageBoxes bokser;
};

struct Tilfelle {
    const char* navn;
    const char* hva;       // the start of what the question names
    const char* vellykket; // the import's message of success
    std::function<void()> importer;
    std::function<bool(Parsell&)> erstattet;  // what Ja leaves in the project
};

TEST_F(ImportReplaceQuestionTest, AnImportOverTheProjectsDataAsksFirstAndNeiLeavesItAsItWas) {
    const fs::path data = tavo::test::dataDir();
    const fs::path kart = Fil("kart.dxf", kDxfKart);
    const fs::path tit = data / "alignment" / "horizontal" / "golden.tit";
    const fs::path nyl = data / "alignment" / "vertical" / "sample.nyl";
    const fs::path ldnr = data / "pipes" / "eksempel.ldnr";
    // A typical section and the sample's terrain as files of their own.
    std::string npd;
    {
        Programmet(false);
        std::ostringstream ut;
        P().GiNormalprofil()->Eksporter(ut);
        npd = ut.str();
    }
    std::string prv;
    {
        Programmet(true);
        std::ostringstream ut;
        P().EksporterTverrprofilPrv(ut);
        prv = ut.str();
    }
    const fs::path npdFil = Fil("standard.npd", npd);
    const fs::path prvFil = Fil("terreng.prv", prv);
    const auto velg = [this](const fs::path& fil, const char* punkt) {
        return [this, fil, punkt] {
            Velg(fil);
            Import(punkt);
        };
    };
    const Tilfelle tilfeller[] = {
        {"map", "kartet (", "Kart er vellykket importert.", velg(kart, "&Kart..."),
         [](Parsell& p) { return p.GiKart()->GiAntall() == 2; }},
        {"centre line", "horisontalkurvaturen (3 elementer)", "Horisontalkurvatur er vellykket importert.",
         velg(tit, "&Horisontalkurvatur..."), [](Parsell& p) { return p.GiHorisontalkurvatur()->GiAntall() == 3; }},
        {"centre line dropped on the window", "horisontalkurvaturen (3 elementer)",
         "Horisontalkurvatur er vellykket importert.",
         [this, tit] { app_->EvDropFiles({tit}); },
         [](Parsell& p) { return p.GiHorisontalkurvatur()->GiAntall() == 3; }},
        {"vertical alignment", "vertikalkurvaturen (4 vinkelpunkter)", "Vertikalkurvatur er vellykket importert.",
         velg(nyl, "&Vertikalkurvatur..."), [](Parsell&) { return true; }},
        {"typical section", "normalprofilets parametre", "Normalprofildata er vellykket importert.",
         velg(npdFil, "&Normalprofil..."), [](Parsell&) { return true; }},
        {"pipes", "ledningene (", "Ledninger er vellykket importert.", velg(ldnr, "&Ledninger..."),
         [](Parsell&) { return true; }},
        {"cross-section terrain", "lagskillet Terreng i 52 tverrprofiler (profil 0.00, ",
         "Tverrprofildata er vellykket importert.", velg(prvFil, "&Tverrprofiler..."), [](Parsell&) { return true; }},
        {"cross-section terrain dropped on the window", "lagskillet Terreng i 52 tverrprofiler",
         "Tverrprofildata er vellykket importert.",
         [this, prvFil] { app_->EvDropFiles({prvFil}); }, [](Parsell&) { return true; }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // Over the sample: asked, and Enter (Nei) changes nothing.
        ASSERT_NO_FATAL_FAILURE(Programmet(true));
        const std::string foer = Bytes();
        const bool endret = P().IsDirty();
        bokser.Clear();
        t.importer();
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u) << (bokser.Shown().empty() ? "" : bokser.Shown().back().text);
        const platform::MessageBoxRequest& spoersmaal = bokser.Shown()[0];
        EXPECT_EQ(spoersmaal.text.rfind(std::string("Importen erstatter ") + t.hva, 0), 0u) << spoersmaal.text;
        EXPECT_NE(spoersmaal.text.find("kan ikke angres"), std::string::npos) << spoersmaal.text;
        EXPECT_EQ(spoersmaal.flags & platform::MB_TYPEMASK, unsigned(platform::MB_YESNO));
        EXPECT_EQ(platform::MessageBoxDefaultButton(spoersmaal.flags), platform::IDNO);
        EXPECT_TRUE(Bytes() == foer);
        EXPECT_EQ(P().IsDirty(), endret);
        EXPECT_EQ(Historie().Size(), 1u);
        // Ja imports.
        bokser.Clear();
        bokser.Answer(platform::IDYES);
        t.importer();
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 2u);
        EXPECT_EQ(bokser.Shown()[1].text.rfind(t.vellykket, 0), 0u) << bokser.Shown()[1].text;
        EXPECT_TRUE(t.erstattet(P()));
        EXPECT_EQ(Historie().Size(), 0u);
        EXPECT_TRUE(P().IsDirty());
        // Over a new empty project: nothing to replace, nothing asked, and the
        // history keeps the edit before, with the import one undoable step after it.
        ASSERT_NO_FATAL_FAILURE(Programmet(false));
        const std::string tom = Bytes();
        bokser.Clear();
        t.importer();
        Vent();
        ASSERT_GE(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text.rfind(t.vellykket, 0), 0u) << bokser.Shown()[0].text;
        const std::string importert = Bytes();
        // (The typical section's file holds what a new project has: the bytes may stay.)
        ASSERT_EQ(Historie().Size(), 2u);
        EXPECT_EQ(Historie().Position(), 2u);
        EXPECT_EQ(Historie().UndoDescriptions().front().rfind("import av ", 0), 0u)
            << Historie().UndoDescriptions().front();
        Historie().Undo();
        Vent();
        EXPECT_TRUE(Bytes() == tom);
        EXPECT_EQ(Historie().Position(), 1u);
        Historie().Redo();
        Vent();
        EXPECT_TRUE(Bytes() == importert);
        EXPECT_TRUE(t.erstattet(P()));
    }
}

// A centre line named on the command line beside the project it imports into asks
// too, as the start works through its files.
TEST_F(ImportReplaceQuestionTest, ACentreLineOnTheCommandLineAsksBeforeItReplacesTheProjects) {
    app_.reset();
    const fs::path kopi = EksempelKopi();
    const fs::path tit = tavo::test::dataDir() / "alignment" / "horizontal" / "golden.tit";
    bokser.Clear();
    Start("\"" + kopi.string() + "\" \"" + tit.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    ASSERT_EQ(P().GetDocPath(), kopi);
    ASSERT_GE(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Importen erstatter horisontalkurvaturen (", 0), 0u)
        << bokser.Shown()[0].text;
    // Nei: the sample as it was opened.
    EXPECT_FALSE(P().IsDirty());
}

// A file the import cannot read by what it holds is refused before the question, so
// that no one answers Ja to a replacement that then does not come: a DWG drawing
// given to Fil/Import/Kart and to the centre line's import under a ".dxf" name, and a
// DXF drawing given to the vertical alignment's import. One box, the refusal; the
// project and its history as they were.
TEST_F(ImportReplaceQuestionTest, AFileTheImportCannotReadIsRefusedBeforeTheQuestion) {
    const fs::path dwg = Fil("tegning.dxf", std::string("AC1015\0\0\0\0\0\x01\x02\x03", 14));
    const fs::path dxf = Fil("kart.dxf", kDxfKart);
    const struct {
        const char* punkt;
        fs::path fil;
        const char* feil;
        const char* ord;
    } tilfeller[] = {
        {"&Kart...", dwg, "Feil ved import av kart.", "DWG-tegning (versjon AC1015)"},
        {"&Horisontalkurvatur...", dwg, "Feil ved import av horisontalkurvaturdata.", "DWG-tegning (versjon AC1015)"},
        {"&Vertikalkurvatur...", dxf, "Feil ved import av vertikalkurvatur.", "Filen er en DXF-fil"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.punkt);
        ASSERT_NO_FATAL_FAILURE(Programmet(true));
        const std::string foer = Bytes();
        bokser.Clear();
        Velg(t.fil);
        Import(t.punkt);
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u) << bokser.Shown()[0].text;
        EXPECT_EQ(bokser.Shown()[0].text.rfind(t.feil, 0), 0u) << bokser.Shown()[0].text;
        EXPECT_NE(bokser.Shown()[0].text.find(t.ord), std::string::npos) << bokser.Shown()[0].text;
        EXPECT_TRUE(Bytes() == foer);
        EXPECT_EQ(Historie().Size(), 1u);
    }
}

// A map imported to supplement the one there replaces nothing: no question.
TEST_F(ImportReplaceQuestionTest, AMapThatSupplementsAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(Programmet(true, "[Alternativer]\nAutoAdmInfo=0\n[Import av kart]\nSupplering=1\n"));
    const std::size_t foer = P().GiKart()->GiAntall();
    ASSERT_GT(foer, 0u);
    bokser.Clear();
    Velg(Fil("kart.dxf", kDxfKart));
    Import("&Kart...");
    Vent();
    ASSERT_GE(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Kart er vellykket importert.", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_EQ(P().GiKart()->GiAntall(), foer + 2);
    // The edit before stays, and undo takes the two curves away again.
    ASSERT_EQ(Historie().Size(), 2u);
    Historie().Undo();
    EXPECT_EQ(P().GiKart()->GiAntall(), foer);
    EXPECT_EQ(Historie().Position(), 1u);
}

}  // namespace
