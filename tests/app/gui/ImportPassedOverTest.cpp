// What the map import and the centre-line import say of what a file held beside what
// they took, as the user reads it in the message box: the kinds of object passed over
// with their counts, the objects of other layers or codes, the segments without length
// between repeated points; and refusals that name the entity, its line and the rule
// it broke. DXF and SOSI files, through the commands the menus run.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "app/gui/TavoImport.h"
#include "ground/map/Kart.h"
#include "tests/app/gui/TavoFixture.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/profile/InnstillingsProfil.h"

namespace {

namespace fs = std::filesystem;

std::string Dxf(const std::string& entities) { return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"; }

std::string Line(const std::string& layer, double x1, double y1, double x2, double y2, double z1 = 1, double z2 = 2) {
    auto n = [](double v) { return std::to_string(v); };
    return "0\nLINE\n8\n" + layer + "\n10\n" + n(x1) + "\n20\n" + n(y1) + "\n30\n" + n(z1) + "\n11\n" + n(x2) +
           "\n21\n" + n(y2) + "\n31\n" + n(z2) + "\n";
}

// Entities of the kinds neither import reads, as a drawing of annotations and symbols
// holds them (an INSERT with an attribute and the SEQEND that closes its attributes).
const std::string kAnnotations =
    "0\nTEXT\n8\n2001\n10\n0\n20\n0\n40\n2.5\n1\nKum 12\n"
    "0\nINSERT\n8\n2001\n66\n1\n2\nKUM\n10\n5\n20\n5\n"
    "0\nATTRIB\n8\n2001\n10\n5\n20\n5\n1\n12\n2\nNR\n"
    "0\nSEQEND\n8\n2001\n"
    "0\nCIRCLE\n8\n2001\n10\n0\n20\n0\n40\n3\n"
    "0\nHATCH\n8\n2001\n2\nSOLID\n"
    "0\nSPLINE\n8\n2001\n70\n8\n71\n3\n"
    "0\nTEXT\n8\n2001\n10\n1\n20\n1\n40\n2.5\n1\nKum 13\n";

const char* kKinds = "Ikke lest (objekttyper som ikke importeres): 1 ATTRIB, 1 CIRCLE, 1 HATCH, 1 INSERT, 1 SPLINE, 2 TEXT.";

std::string Sosi(const std::string& objects) {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-NØ 0 0\n...ENHET 1\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIVÅ 2\n" +
           objects + ".SLUTT\n";
}

const char* kKartTom =
    "Kartet er lest, men ingen data er importert.\nSjekk at filen er korrekt og at den inneholder data med "
    "angitte temakoder. Se Fil | Import | Kart, Alternativer.";

class ImportPassedOverTest : public ImportFixture {
protected:
    Parsell& P() { return *app_->GiParsell(); }
    fs::path Fil(const std::string& navn, const std::string& innhold) {
        tavo::test::writeFile(mappe_ / navn, innhold);
        return mappe_ / navn;
    }
    // The map import from the menu with the feature codes as the options give them;
    // the text of the one message box it shows.
    std::string Kart(const fs::path& fil, const std::string& koder) {
        InnstillingsProfil(18010).WriteString("Temakoder1", koder);
        bokser.Clear();
        Velg(fil);
        FilImport("&Kart...");
        EXPECT_EQ(bokser.Shown().size(), 1u);
        return bokser.Shown().empty() ? std::string() : bokser.Shown()[0].text;
    }
    // The centre-line import as the menu runs it once its options are given, with the
    // data control; the text of the one message box it shows.
    std::string Senterlinje(const fs::path& fil, const std::string& lag) {
        bokser.Clear();
        app_->ImporterHorisontalkurvatur(fil, lag, 0.0, hkurv::Point(0.0, 0.0), true);
        EXPECT_EQ(bokser.Shown().size(), 1u);
        return bokser.Shown().empty() ? std::string() : bokser.Shown()[0].text;
    }

    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

TEST_F(ImportPassedOverTest, TheMapImportNamesWhatItPassedOver) {
    struct Tilfelle {
        const char* hva;
        const char* navn;
        std::string innhold;
        const char* koder;
        std::string melding;  // "<fil>" stands for the file's shown name
    };
    const std::vector<Tilfelle> tilfeller{
        {"a drawing of annotations only", "tekst.dxf", Dxf(kAnnotations), "0-9999",
         "Feil ved import av kart.\nFilen \"<fil>\": " + std::string(kKartTom) + "\n" + kKinds +
             "\n\nKartet er ikke endret."},
        {"lines of other codes", "koder.dxf", Dxf(Line("2001", 0, 0, 10, 0) + Line("3000", 0, 5, 10, 5)), "9000",
         "Feil ved import av kart.\nFilen \"<fil>\": " + std::string(kKartTom) +
             "\n2 objekter på lag med andre temakoder er ikke tatt med.\n\nKartet er ikke endret."},
        {"a line of another code beside one taken", "en.dxf",
         Dxf(Line("2001", 0, 0, 10, 0) + Line("3000", 0, 5, 10, 5) + kAnnotations), "2001",
         "Kart er vellykket importert.\n1 kurve med 2 punkter.\nTemakode: 2001.\n" + std::string(kKinds) +
             "\n1 objekt på lag med andre temakoder er ikke tatt med."},
        {"polygon meshes and a polyline without vertices", "nett.dxf",
         Dxf("0\nPOLYLINE\n8\n2001\n66\n1\n70\n16\n0\nVERTEX\n8\n2001\n10\n0\n20\n0\n0\nSEQEND\n"
             "0\nPOLYLINE\n8\n2001\n66\n1\n70\n0\n0\nSEQEND\n"),
         "2001",
         "Feil ved import av kart.\nFilen \"<fil>\": " + std::string(kKartTom) +
             "\nIkke lest (objekttyper som ikke importeres): 1 POLYLINE (flatenett), 1 POLYLINE uten punkt."
             "\n\nKartet er ikke endret."},
        // A SOSI map of points and texts; a curve whose OBJTYPE line was lost has no
        // code and one whose name was damaged is no curve: both are said.
        {"a SOSI map of points and texts", "punkt.sos",
         Sosi(".PUNKT 1:\n..OBJTYPE Vegkant\n..NØ\n0 0\n.TEKST 2:\n..OBJTYPE Vegkant\n..NØ\n1 1\n"
              ".PUNKT 3:\n..OBJTYPE Vegkant\n..NØ\n2 2\n"),
         "7001",
         "Feil ved import av kart.\nFilen \"<fil>\": " + std::string(kKartTom) +
             "\nIkke lest (objekttyper som ikke importeres): 2 PUNKT, 1 TEKST.\n\nKartet er ikke endret."},
        {"a SOSI curve without its OBJTYPE, one with a damaged name", "skadet.sos",
         Sosi(".KURVE 1:\n..OBJTYPE Vegkant\n..NØH\n0 0 1\n0 10 2\n.KURVE 2:\n..NØH\n5 0 1\n5 10 2\n"
              ".KURVX 3:\n..OBJTYPE Vegkant\n..NØH\n9 0 1\n9 10 2\n"),
         "7001",
         "Kart er vellykket importert.\n1 kurve med 2 punkter.\nTemakode: 7001.\n"
         "Ikke lest (objekttyper som ikke importeres): 1 KURVX.\n1 objekt med andre temakoder er ikke tatt med."},
    };
    for (const Tilfelle& t : tilfeller) {
        const fs::path fil = Fil(t.navn, t.innhold);
        std::string melding = t.melding;
        if (const auto i = melding.find("<fil>"); i != std::string::npos) melding.replace(i, 5, fil.string());
        EXPECT_EQ(Kart(fil, t.koder), melding) << t.hva;
    }
}

TEST_F(ImportPassedOverTest, TheCentreLineImportNamesWhatItPassedOver) {
    struct Tilfelle {
        const char* hva;
        const char* navn;
        std::string innhold;
        const char* lag;  // DXF: the layer; SOSI: the feature code
        std::string melding;
        std::size_t elementer;  // in the alignment afterwards
    };
    const std::string godkjent = "Elementlengde, koordinat-, og retningskontinuitet er kontrollert og godkjent.";
    const std::string ingen = "Fant ingen senterlinje i filen på laget eller med temakoden «CL».\n"
                              "Horisontalkurvaturen er ikke endret.";
    const std::vector<Tilfelle> tilfeller{
        // A repeated vertex, as real drawings have them: the segment between the two
        // carries nothing and is passed over.
        {"a polyline with a repeated vertex", "gjentatt.dxf",
         Dxf("0\nLWPOLYLINE\n8\nCL\n90\n4\n70\n0\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n0\n10\n200\n20\n0\n"),
         "CL",
         "Horisontalkurvatur er vellykket importert.\n1 segment uten lengde (gjentatt punkt) er hoppet over.\n" +
             godkjent,
         2},
        // Half a millimetre is a length, though shorter than the point tolerance: it is
        // said as what it is, apart from the repeated vertex beside it.
        {"a polyline with a segment of half a millimetre and a repeated vertex", "kort.dxf",
         Dxf("0\nLWPOLYLINE\n8\nCL\n90\n5\n70\n0\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n0\n"
             "10\n100.0005\n20\n0\n10\n200\n20\n0\n"),
         "CL",
         "Horisontalkurvatur er vellykket importert.\n1 segment uten lengde (gjentatt punkt) er hoppet over.\n"
         "1 segment kortere enn punkttoleransen p\xE5 1 mm er hoppet over.\n" +
             godkjent,
         2},
        {"lines of other layers and annotations", "lag.dxf",
         Dxf(Line("CL", 0, 0, 100, 0) + Line("KANT", 0, 5, 100, 5) + Line("cl", 0, 5, 100, 5) + kAnnotations), "CL",
         "Horisontalkurvatur er vellykket importert.\n" + std::string(kKinds) +
             "\n2 objekter på andre lag er ikke tatt med.\n" + godkjent,
         1},
        {"annotations only", "tekst.dxf", Dxf(kAnnotations), "CL", ingen + "\n" + kKinds, 0},
        // The last curve lost its OBJTYPE line: its element is not taken, and that is said.
        {"a SOSI curve without its OBJTYPE", "uten.sos",
         Sosi(".KURVE 1:\n..OBJTYPE Vegkant\n..NØ\n0 0\n0 100\n.KURVE 2:\n..NØ\n0 100\n0 200\n"), "7001",
         "Horisontalkurvatur er vellykket importert.\n1 objekt med andre temakoder er ikke tatt med.\n" + godkjent, 1},
        {"a SOSI curve with a damaged name and a repeated point", "navn.sos",
         Sosi(".KURVE 1:\n..OBJTYPE Vegkant\n..NØ\n0 0\n0 100\n0 100\n.KURVX 2:\n..OBJTYPE Vegkant\n..NØ\n0 100\n"
              "0 200\n"),
         "7001",
         "Horisontalkurvatur er vellykket importert.\nIkke lest (objekttyper som ikke importeres): 1 KURVX.\n"
         "1 segment uten lengde (gjentatt punkt) er hoppet over.\n" +
             godkjent,
         1},
    };
    for (const Tilfelle& t : tilfeller) {
        P().GiHorisontalkurvatur()->Toem();
        EXPECT_EQ(Senterlinje(Fil(t.navn, t.innhold), t.lag), t.melding) << t.hva;
        EXPECT_EQ(P().GiHorisontalkurvatur()->GiAntall(), t.elementer) << t.hva;
    }
}

// A refusal names the entity, its line and the rule it broke; the alignment stays
// as it was.
TEST_F(ImportPassedOverTest, CentreLineRefusalsNameTheEntityItsLineAndTheRule) {
    struct Tilfelle {
        const char* hva;
        std::string entiteter;
        std::string grunn;
    };
    const std::string lwTilt = "0\nLWPOLYLINE\n8\nCL\n90\n2\n70\n0\n210\n0.6\n220\n0\n230\n0.8\n"
                               "10\n0\n20\n0\n10\n100\n20\n0\n";
    const std::vector<Tilfelle> tilfeller{
        // Line 21: the LWPOLYLINE after the section's 4 lines and a LINE of 16.
        {"a polyline in a tilted plane", Line("CL", 0, 0, 1, 0) + lwTilt,
         "Senterlinjen ligger ikke i horisontalplan: LWPOLYLINE har ekstrusjonsretningen (0.6, 0, 0.8) på linje 21."},
        {"a 2-D polyline in a tilted plane",
         "0\nPOLYLINE\n8\nCL\n66\n1\n70\n0\n210\n0\n220\n-1\n230\n0\n0\nVERTEX\n8\nCL\n10\n0\n20\n0\n"
         "0\nVERTEX\n8\nCL\n10\n5\n20\n0\n0\nSEQEND\n",
         "Senterlinjen ligger ikke i horisontalplan: POLYLINE har ekstrusjonsretningen (0, -1, 0) på linje 5."},
        {"an arc in a tilted plane",
         "0\nARC\n8\nCL\n10\n0\n20\n0\n30\n0\n40\n10\n210\n0.001\n220\n0\n230\n1\n50\n0\n51\n90\n",
         "Senterlinjen ligger ikke i horisontalplan: ARC har ekstrusjonsretningen (0.001, 0, 1) på linje 5."},
        {"a radius out of range", Line("CL", 0, 0, 1, 0) + "0\nARC\n8\nCL\n10\n0\n20\n0\n30\n0\n40\n0\n50\n0\n51\n90\n",
         "Senterlinjen i filen er ugyldig: ARC har tallet 0 med gruppekode 40, utenfor gyldig område på linje 21."},
        {"an element longer than any road", Line("CL", 0, 0, 2e6, 0),
         "Senterlinjen i filen er ugyldig: et element lengre enn 1000000 m (rettlinje 0: 0, 0)"},
    };
    Horisontalkurvatur& h = *P().GiHorisontalkurvatur();
    for (const Tilfelle& t : tilfeller) {
        std::vector<std::unique_ptr<hkurv::Element>> foer;
        foer.push_back(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(50, 0), 0, 50));
        h.ErstattAlle(std::move(foer));
        const fs::path fil = Fil("avvist.dxf", Dxf(t.entiteter));
        const std::string melding = Senterlinje(fil, "CL");
        EXPECT_NE(melding.find(t.grunn), std::string::npos) << t.hva << "\n" << melding;
        EXPECT_NE(melding.find(fil.string()), std::string::npos) << t.hva << "\n" << melding;
        ASSERT_EQ(h.GiAntall(), 1u) << t.hva;
        EXPECT_EQ(h.Element(0).endPoint().x, 50.0) << t.hva;
    }
}

}  // namespace
