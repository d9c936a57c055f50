// SOSI files through the program's own imports, as a user meets them: the map through
// File/Import/Kart, the centre line dropped on the window with its feature code asked
// for. A curve keeps every coordinate (one south of the origin too); a coordinate that
// is no number, a file cut before ".SLUTT", a NUL byte and UTF-8 text under another
// TEGNSETT are refused with the reader's cause and the line, and the project stays
// byte for byte as it was.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/elements/Element.h"
#include "ground/map/Kart.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/Tolerances.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace testsupport::tolerance;

// The head of the example map: origin north 6612000, east 598000, unit 0.01, TEGNSETT
// ISO8859-1 on its second line; the head has 11 lines.
std::string Eksempelhode() {
    const std::string kart = tavo::test::readFile(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.sos");
    return kart.substr(0, kart.find(".KURVE"));
}

// A curve of feature code 7001 of six points with `tredje` as its third row, after the
// example's head: the object starts on line 12, its third row is line 18, its last 21.
std::string Kurve(const std::string& tredje) {
    return ".KURVE 1:\n..LTEMA 7001\n..H\xD8YDE 112\n..N\xD8\n15000 35036\n15873 34966\n" + tredje +
           "\n17574 34409\n18381 33934\n19147 33339\n";
}

struct Skade {
    const char* hva;
    std::string innhold;
    std::string melding;  // the reader's
    std::string linje;    // as the message shows it
};

// Damaged files of the example's head and one curve.
std::vector<Skade> Skader() {
    const std::string hode = Eksempelhode();
    // The same head saying UTF-8: its ORIGO-NØ and the curve's HØYDE are then no UTF-8.
    std::string utf8 = hode;
    utf8.replace(utf8.find("ISO8859-1"), 9, "UTF-8");
    const std::string feil = "SOSI: Feil i filen!";
    const auto kurve = [&](const std::string& tredje) { return hode + Kurve(tredje) + ".SLUTT\n"; };
    return {
        {"nan", kurve("nan 3500"), feil, "Linje 18: nan 3500"},
        {"inf", kurve("3000 inf"), feil, "Linje 18: 3000 inf"},
        {"a stray character", kurve("16734 3475x5"), feil, "Linje 18: 16734 3475x5"},
        {"a decimal comma", kurve("16734,5 34755"), feil, "Linje 18: 16734,5 34755"},
        {"cut before .SLUTT", hode + Kurve("16734 34755"), feil, "Linje 21: 19147 33339"},
        {"a NUL byte", kurve("16734 34755" + std::string(1, '\0') + "5"),
         "SOSI: Filen har et NUL-tegn, som ikke hører hjemme i en tekstfil!", "Linje 18: 16734 347555"},
        {"UTF-8 under ISO8859-1", hode + ".KURVE 1:\n..LTEMA 7001\n..N\xC3\x98\n15000 35036\n15873 34966\n.SLUTT\n",
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-1)!", "Linje 2: ..TEGNSETT ISO8859-1"},
        {"ISO 8859-1 under UTF-8", utf8 + Kurve("16734 34755") + ".SLUTT\n",
         "SOSI: Filen er ikke UTF-8 og oppgir feil tegnsett (..TEGNSETT UTF-8)!", "Linje 2: ..TEGNSETT UTF-8"},
        // The line quoted is shown as the characters the file holds, Ø for its two
        // UTF-8 bytes.
        {"UTF-8 without TEGNSETT",
         ".HODE\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xC3\x98 6612000 598000\n...ENHET 0.01\n"
         "..SOSI-VERSJON 4.0\n.KURVE 1:\n..LTEMA 7001\n..N\xC3\x98\n15000 35036\n15873 34966\n.SLUTT\n",
         "SOSI: UTF-8-filen oppgir ikke tegnsett (uten ..TEGNSETT gjelder ISO8859-1)!",
         "Linje 4: ...ORIGO-N\xD8 6612000 598000"},
        // The first line of the curve lost: its keys and coordinates follow the head's.
        {"the object's first line lost", hode + Kurve("16734 34755").substr(10) + ".SLUTT\n",
         "SOSI: Hodet har koordinater (..N\xD8): f\xF8rste linje av objektet deres (som .KURVE) mangler!",
         "Linje 14: ..N\xD8"},
    };
}

// The sample project, opened from a copy: a map and a centre line to keep.
class SosiImportTest : public ImportPaaEksempeletFixture {
protected:
    std::string Bytes() {
        std::ostringstream o;
        P().SkrivTil(o, false);
        return o.str();
    }
    // The centre line of feature code 7001 in `fil`, dropped on the window.
    void SlippSenterlinje(const fs::path& fil) {
        modaltest::VedNesteModal([](QWidget* w) {
            static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 1105))->setText("7001");
            static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDOK))->click();
        });
        EXPECT_TRUE(app_->AapneFil(fil));
    }

    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

TEST_F(SosiImportTest, TheMapTakesEveryCoordinateOrIsRefusedOnItsLine) {
    // A northing south of the origin, in the middle of the curve.
    Velg(Fil("kart.sos", Eksempelhode() + Kurve("-3000 3500") + ".SLUTT\n"));
    FilImport("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Kart er vellykket importert.\n1 kurve med 6 punkter.", 0), 0u)
        << bokser.Shown()[0].text;
    ASSERT_EQ(P().GiKart()->GiAntall(), 1u);
    const Kart::Kurve& kurve = P().GiKart()->GiKurve(0);
    ASSERT_EQ(kurve.GiAntallPunkter(), 6u);
    EXPECT_NEAR(kurve.GiPunkt(2).x, 598035.0, kFine);
    EXPECT_NEAR(kurve.GiPunkt(2).y, 6611970.0, kFine);
    EXPECT_NEAR(kurve.GiPunkt(5).y, 6612191.47, kFine);

    for (const Skade& s : Skader()) {
        SCOPED_TRACE(s.hva);
        const std::string foer = Bytes();
        const fs::path fil = Fil("skadet.sos", s.innhold);
        bokser.Clear();
        Velg(fil);
        FilImport("&Kart...");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Feil ved import av kart.\nFilen \"" + fil.string() + "\": " + s.melding +
                                              "\n\n" + s.linje + "\n\nKartet er ikke endret.");
        EXPECT_TRUE(Bytes() == foer);
    }
}

// The example map, in centimetres from its origin, through File/Import/Kart: each
// coordinate is the number its text reads as (598000.11, not 0.01 times 59800011),
// so that the project written, read and written again is the same to the byte (a
// curve's points in centimetres when they come back exactly from them).
TEST_F(SosiImportTest, TheMapsCoordinatesAreTheNumbersTheirTextReadsAs) {
    Velg(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.sos");
    FilImport("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    ASSERT_EQ(bokser.Shown()[0].text.rfind("Kart er vellykket importert.", 0), 0u) << bokser.Shown()[0].text;
    ASSERT_GT(P().GiKart()->GiAntall(), 0u);
    const std::string skrevet = Bytes();
    const fs::path fil = Fil("kart.psl", skrevet);
    ProsjektTilstand tilstand;
    Parsell lest(nullptr, &tilstand);
    ASSERT_TRUE(lest.Open(fil)) << lest.GiFeilmelding();
    std::ostringstream igjen;
    lest.SkrivTil(igjen, false);
    EXPECT_TRUE(igjen.str() == skrevet) << "written again, the project is another";
}

TEST_F(SosiImportTest, TheCentreLineTakesEveryCoordinateOrIsRefusedOnItsLine) {
    // A straight line due south from the origin: every row after the first is south of
    // it.
    SlippSenterlinje(Fil("senter.sos", Eksempelhode() +
                                           ".KURVE 1:\n..LTEMA 7001\n..N\xD8\n0 0\n-1000 0\n-2000 0\n-3000 0\n.SLUTT\n"));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Horisontalkurvatur er vellykket importert.", 0), 0u)
        << bokser.Shown()[0].text;
    const Horisontalkurvatur& kurvatur = *P().GiHorisontalkurvatur();
    ASSERT_EQ(kurvatur.GiAntall(), 3u);
    double soer = 0;
    for (unsigned i = 0; i < kurvatur.GiAntall(); ++i) {
        soer = std::min({soer, kurvatur.Element(i).startPoint().y - 6612000, kurvatur.Element(i).endPoint().y - 6612000});
        EXPECT_NEAR(kurvatur.Element(i).startPoint().x, 598000.0, kFine);
    }
    EXPECT_NEAR(soer, -30.0, kFine);

    for (const Skade& s : Skader()) {
        SCOPED_TRACE(s.hva);
        const std::string foer = Bytes();
        const fs::path fil = Fil("skadet.sos", s.innhold);
        bokser.Clear();
        SlippSenterlinje(fil);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Feil ved import av horisontalkurvaturdata.\nFilen \"" + fil.string() +
                                              "\": " + s.melding + "\n\n" + s.linje +
                                              "\n\nHorisontalkurvaturen er ikke endret.");
        EXPECT_TRUE(Bytes() == foer);
    }
}

}  // namespace
