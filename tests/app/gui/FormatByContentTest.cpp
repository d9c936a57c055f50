// A drawing or map file whose name does not say what it is (a binary DXF named
// ".dxfb", as some programs name them, a file saved without its ending) is read by
// what it holds, through the same imports as a file named for its format: the map
// from File/Import/Kart and a centre line dropped on the window.

#include "app/gui/TavoImport.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "ground/map/Kart.h"
#include "platform/MessageBox.h"
#include "platform/gui/CommandRouter.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

class FormatByContentTest : public ImportFixture {
protected:
    Parsell& P() { return *app_->GiParsell(); }
    fs::path Kopi(const fs::path& fra, const char* navn) {
        fs::copy_file(fra, mappe_ / navn, fs::copy_options::overwrite_existing);
        return mappe_ / navn;
    }
    // The map from the menu, as the user imports it, with the settings' codes.
    void ImporterKart(const fs::path& fil) {
        Velg(fil);
        Kjoer(Punkt(Meny("&Fil"), "&Import")->menu(), "&Kart...");
    }
    platform::ScriptedMessageBoxes bokser;
};

const FeatureCodeRanges& AlleKoder() {
    static const FeatureCodeRanges koder = Kart::LesTemakodeIntervaller("0-9999");
    return koder;
}

// The map from a file whose name does not say its format gets the curves the same
// bytes give when read as what they are: a binary DXF named ".dxfb", a text DXF
// without an ending and a SOSI file named ".txt".
TEST_F(FormatByContentTest, AMapIsReadAsWhatItsFileHolds) {
    const fs::path eksempler = fs::path(TAVO_SOURCE_DIR) / "examples";
    const auto dxf = [](Kart& kart, const fs::path& fil) { Kart::LesDxf(kart, fil, AlleKoder(), 0.1, false); };
    const auto sosi = [this](Kart& kart, const fs::path& fil) {
        std::ifstream in(fil, std::ios_base::binary);
        Kart::LesSosi(kart, in, AlleKoder(), app_->GiTemakodeMappe(), 0.1, false);
    };
    struct Tilfelle {
        fs::path fil;
        const char* navn;
        std::function<void(Kart&, const fs::path&)> les;
    };
    const Tilfelle tilfeller[] = {
        {tavo::test::dataDir() / "ground" / "map" / "map_entities_binary.dxf", "kart.dxfb", dxf},
        {eksempler / "terreng.dxf", "terreng", dxf},
        {eksempler / "terreng.sos", "terreng.txt", sosi},
        // Under the other format's ending: read as what it holds, not by the reader the
        // name would choose.
        {tavo::test::dataDir() / "ground" / "map" / "map_entities_binary.dxf", "binaer.sos", dxf},
        {eksempler / "terreng.dxf", "tekst-dxf.sos", dxf},
        {eksempler / "terreng.sos", "sosi.dxf", sosi},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        Kart forventet;
        t.les(forventet, t.fil);
        ASSERT_GT(forventet.GiAntall(), 0u);
        bokser.Clear();
        // Ja to replacing the map of the case before.
        JaTilImportSomErstatter ja{bokser};
        ImporterKart(Kopi(t.fil, t.navn));
        ASSERT_FALSE(bokser.Shown().empty());
        EXPECT_EQ(bokser.Shown().back().text.rfind("Kart er vellykket importert.\n", 0), 0u)
            << bokser.Shown().back().text;
        EXPECT_EQ(P().GiKart()->GiAntall(), forventet.GiAntall());
    }
}

// A file of neither form is refused in words that say so, whatever its name, and the
// map stays as it was; the file is not handed to the SOSI reader. So does the import
// of a longitudinal profile (a command without a menu entry), which reads the same
// two forms.
TEST_F(FormatByContentTest, AMapFileOfNeitherFormIsRefusedSayingSo) {
    ImporterKart(Kopi(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf", "kart.dxf"));
    const std::size_t kurver = P().GiKart()->GiAntall();
    ASSERT_GT(kurver, 0u);
    for (const char* navn : {"tekst.sos", "tekst.dxf", "tekst.txt"}) {
        SCOPED_TRACE(navn);
        tavo::test::writeFile(mappe_ / navn, "Hei verden\nmed to linjer\n");
        bokser.Clear();
        JaTilImportSomErstatter ja{bokser};
        ImporterKart(mappe_ / navn);
        ASSERT_FALSE(bokser.Shown().empty());
        const std::string& tekst = bokser.Shown().back().text;
        EXPECT_NE(tekst.find("verken en DXF-fil"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("eller en SOSI-fil"), std::string::npos) << tekst;
        EXPECT_EQ(tekst.find("SOSI:"), std::string::npos) << tekst;
        EXPECT_EQ(P().GiKart()->GiAntall(), kurver);

        bokser.Clear();
        Velg(mappe_ / navn);
        platform::CommandRouter::Instance().Route(Tavo::CM_IMPORTLENGDEPROFIL);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& profil = bokser.Shown()[0].text;
        EXPECT_EQ(profil.rfind("Feil ved import av lengdeprofil.\n", 0), 0u) << profil;
        EXPECT_NE(profil.find("verken en DXF-fil"), std::string::npos) << profil;
        EXPECT_NE(profil.find("eller en SOSI-fil"), std::string::npos) << profil;
    }
}

// A file of neither form is named by what its first bytes show it is, with what to
// do, not by what it is not alone: a DWG drawing with its version, a zip archive, a
// GML and another XML file, an empty file, another binary file and other text. The
// map stays as it was.
TEST_F(FormatByContentTest, AFileOfNeitherFormIsNamedByWhatItsFirstBytesShow) {
    ImporterKart(Kopi(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf", "kart.dxf"));
    const std::size_t kurver = P().GiKart()->GiAntall();
    ASSERT_GT(kurver, 0u);
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        std::string ord;
    };
    const Tilfelle tilfeller[] = {
        {"tegning.dxf", std::string("AC1015\0\0\0\0\0\x01\x02\x03", 14),
         "Ukjent filformat. Filen er en DWG-tegning (versjon AC1015), ikke en DXF-fil: programmet leser bare DXF. "
         "Lagre tegningen som DXF, og importer den."},
        {"kart.zip", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10),
         "Ukjent filformat. Filen er et zip-arkiv, ikke en DXF- eller SOSI-fil. Pakk ut DXF- eller SOSI-filen det "
         "holder, og importer den."},
        {"kart.gml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml\">\n",
         "Ukjent filformat. Filen er en GML-fil (XML), ikke en DXF- eller SOSI-fil: programmet leser ikke XML. Lagre "
         "kartet som SOSI eller DXF, og importer det."},
        {"data.sos", "<?xml version=\"1.0\"?>\n<LandXML/>\n",
         "Ukjent filformat. Filen er en XML-fil, ikke en DXF- eller SOSI-fil: programmet leser ikke XML. Lagre "
         "dataene som SOSI eller DXF, og importer det."},
        {"tom.dxf", "", "Ukjent filformat. Filen er tom: den har ingen data."},
        {"binaer.sos", std::string("\x7F" "ELF\x02\x01\x01\0", 8),
         "Ukjent filformat. Filen er verken en DXF-fil (den begynner ikke med en seksjon) eller en SOSI-fil (den "
         "begynner ikke med .HODE), og ingen tekstfil: den begynner med bytene 7F 45 4C 46 02 01 01 00."},
        {"tekst.txt", "Hei verden\nmed to linjer\n",
         "Ukjent filformat. Filen er verken en DXF-fil (den begynner ikke med en seksjon) eller en SOSI-fil (den "
         "begynner ikke med .HODE). Den f\xF8rste linjen er \xABHei verden\xBB."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        tavo::test::writeFile(mappe_ / t.navn, t.innhold);
        bokser.Clear();
        ImporterKart(mappe_ / t.navn);
        // Refused before anything is asked of the map there.
        ASSERT_EQ(bokser.Shown().size(), 1u) << bokser.Shown()[0].text;
        const std::string& tekst = bokser.Shown()[0].text;
        EXPECT_EQ(tekst.rfind("Feil ved import av kart.\n", 0), 0u) << tekst;
        EXPECT_NE(tekst.find("\": " + t.ord + "\n\n"), std::string::npos) << tekst;
        EXPECT_EQ(P().GiKart()->GiAntall(), kurver);
    }
}

// A drawing or map file that holds no object at all is told it has none, not sent to
// look at its feature codes or layers: by Fil/Import/Kart and by the centre line's
// import.
TEST_F(FormatByContentTest, ADrawingWithoutObjectsIsToldItHasNone) {
    const std::string ingen =
        "Filen har ingen objekter (ingen linjer, buer, punkter eller tekster), s\xE5 den har ingenting \xE5 importere.";
    struct Tilfelle {
        const char* navn;
        std::string innhold;
    };
    const Tilfelle tilfeller[] = {
        {"tom.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"},
        {"tom.sos", ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 1\n"
                    "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n.SLUTT\n"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        tavo::test::writeFile(mappe_ / t.navn, t.innhold);
        bokser.Clear();
        ImporterKart(mappe_ / t.navn);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_NE(bokser.Shown()[0].text.find(ingen), std::string::npos) << bokser.Shown()[0].text;
        EXPECT_EQ(bokser.Shown()[0].text.find("temakode"), std::string::npos) << bokser.Shown()[0].text;

        bokser.Clear();
        Velg(mappe_ / t.navn);
        FilImport("&Horisontalkurvatur...");
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_NE(bokser.Shown()[0].text.find(ingen), std::string::npos) << bokser.Shown()[0].text;
        EXPECT_EQ(bokser.Shown()[0].text.find("laget"), std::string::npos) << bokser.Shown()[0].text;
    }
}

// A UTF-8 byte order mark in front of a SOSI file written in ISO 8859-10, as its head
// says: the file is no UTF-8 file, and the refusal says that the mark is what is
// wrong, not that a "UTF-8-filen" names the wrong set.
TEST_F(FormatByContentTest, AByteOrderMarkInFrontOfAnIso8859_10FileIsNamedAsTheFault) {
    const fs::path fil = mappe_ / "merket.sos";
    tavo::test::writeFile(fil, "\xEF\xBB\xBF.HODE\n..TEGNSETT ISO8859-10\n..TRANSPAR\n...KOORDSYS 22\n"
                               "...ORIGO-N\xD8 0 0\n...ENHET 1\n..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n"
                               ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..H\xD8YDE 10\n..N\xD8\n0 0\n100 0\n.SLUTT\n");
    ImporterKart(fil);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    const std::string& tekst = bokser.Shown()[0].text;
    EXPECT_NE(tekst.find("SOSI: Filen begynner med UTF-8-merket (BOM), men er ikke UTF-8: den er skrevet i tegnsettet "
                         "hodet oppgir (..TEGNSETT ISO8859-10). Fjern merket f\xF8rst i filen!"),
              std::string::npos)
        << tekst;
    EXPECT_EQ(tekst.find("UTF-8-filen"), std::string::npos) << tekst;
}

// Dropped on the window, a DXF without its ending, or under the SOSI ending, asks for
// the centre line's layer as one named ".dxf" does, and its line on that layer
// becomes the centre line.
TEST_F(FormatByContentTest, ADroppedDxfWithoutItsEndingIsACentreLine) {
    for (const char* navn : {"senterlinje", "senterlinje.sos"}) {
        SCOPED_TRACE(navn);
        // Ja to replacing the centre line of the case before.
        JaTilImportSomErstatter ja{bokser};
        const fs::path fil = mappe_ / navn;
        tavo::test::writeFile(fil,
                              "0\nSECTION\n2\nENTITIES\n"
                              "0\nLINE\n8\n2001\n10\n0.0\n20\n0.0\n30\n10.0\n11\n100.0\n21\n0.0\n31\n12.0\n"
                              "0\nENDSEC\n0\nEOF\n");
        bool spurt = false;
        modaltest::VedNesteModal([&spurt](QWidget* w) {
            spurt = true;
            static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 1105))->setText("2001");
            static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDOK))->click();
        });
        bool lyktes = false;
        EXPECT_TRUE(app_->AapneFil(fil, &lyktes));
        EXPECT_TRUE(spurt);
        EXPECT_TRUE(lyktes);
        ASSERT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 1u);
        EXPECT_NEAR(P().GiHorisontalkurvatur()->GiSluttProfilnummer() - P().GiHorisontalkurvatur()->GiStartProfilnummer(),
                    100.0, 1e-9);
    }
}

// The same for a SOSI file without its ending: only what it holds says that it is
// one (the map's import reads any file that is not DXF as SOSI, so the map's row
// of a SOSI file does not show this). It asks for the centre line's feature code,
// and its curve of that code becomes the centre line.
TEST_F(FormatByContentTest, ADroppedSosiFileWithoutItsEndingIsACentreLine) {
    LeggTemakoderVedProgrammet();
    const fs::path fil = mappe_ / "senterlinje";
    tavo::test::writeFile(fil,
                          ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 1\n"
                          "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n"
                          ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n0 0\n100 0\n.SLUTT\n");
    bool spurt = false;
    modaltest::VedNesteModal([&spurt](QWidget* w) {
        spurt = true;
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 1105))->setText("7001");
        static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDOK))->click();
    });
    bool lyktes = false;
    EXPECT_TRUE(app_->AapneFil(fil, &lyktes));
    EXPECT_TRUE(spurt);
    if (!spurt) modaltest::GlemVentende();
    EXPECT_TRUE(lyktes) << (bokser.Shown().empty() ? std::string() : bokser.Shown().back().text);
    ASSERT_EQ(P().GiHorisontalkurvatur()->GiAntall(), 1u);
    EXPECT_NEAR(P().GiHorisontalkurvatur()->GiSluttProfilnummer() - P().GiHorisontalkurvatur()->GiStartProfilnummer(),
                100.0, 1e-9);
}

}  // namespace
