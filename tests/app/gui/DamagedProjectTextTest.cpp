// Damaged PSL text through the program's own paths: Fil/Åpne of a project, and
// Fil/Import of a typical section (".npd") and of pipes (".ldnr"), which are read by
// the same reader. A number is the whole of its field: a decimal where an integer
// stands, or anything after a number but its separator, is refused on its line, and
// so is a text longer than a project file holds. The open project stays as it was,
// byte for byte as it would be saved.

#include "core/psl/Storable.h"
#include "pipes/model/Ledninger.h"
#include "typical_section/model/Normalprofil.h"
#include "tests/app/gui/Prosjekttekst.h"
#include "tests/app/gui/TavoFixture.h"


#include <algorithm>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using namespace prosjekttekst;

enum class Leser { Prosjekt, Normalprofil, Ledninger };

constexpr const char* kUlesbar = " har en verdi som ikke kan leses.";
constexpr const char* kForLang = " er lengre enn en parsellfil kan holde: en linje kan ha høyst ";

class DamagedProjectText : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        Start();
        eksempel_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), eksempel_);
        Velg(eksempel_);
        app_->CmFilAapne();
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), eksempel_) << "the sample does not open";
        ASSERT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    }

    // The open project as a save would write it.
    std::string Lagret() const {
        std::ostringstream ut;
        app_->GiParsell()->SkrivTil(ut, false);
        return ut.str();
    }

    // Reads the file as a user does.
    void Les(Leser leser, const fs::path& fil) {
        Velg(fil);
        switch (leser) {
            case Leser::Prosjekt: app_->CmFilAapne(); break;
            case Leser::Normalprofil: FilImport("&Normalprofil..."); break;
            case Leser::Ledninger: FilImport("&Ledninger..."); break;
        }
    }

    fs::path eksempel_;
    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

// The sample's lines that the damage of the table below is made on.
TEST_F(DamagedProjectText, EachDamageIsRefusedOnItsLineAndTheProjectStaysAsItWas) {
    const std::string psl = Utpakket(eksempel_);
    ASSERT_EQ(Linje(psl, 37), "VARI 3");
    ASSERT_EQ(Linje(psl, 38), "0");
    ASSERT_EQ(Linje(psl, 39), "0.04");
    ASSERT_EQ(Linje(psl, 1524), "800");
    ASSERT_EQ(Linje(psl, 1525), "102.3");
    ASSERT_EQ(Linje(psl, 1528), "0.01");
    const int antallVp = Linjenummer(psl, "VKRV 3") + 1;
    const int vp = Linjenummer(psl, "VVPT 1") + 1;
    const int hkrv = Linjenummer(psl, "HKRV 2");
    const int ledning = Linjenummer(psl, "LEDN 3");
    ASSERT_GT(antallVp, 1);
    ASSERT_EQ(Linje(psl, vp), "0 100.5");
    ASSERT_GT(hkrv, 0);
    // The centre line's elements: a straight, an arc and a straight.
    ASSERT_EQ(Linje(psl, hkrv + 2), "HKRL 1");
    ASSERT_EQ(Linje(psl, hkrv + 5), "400");
    ASSERT_EQ(Linje(psl, hkrv + 7), "0 400");
    ASSERT_EQ(Linje(psl, hkrv + 14), "300");
    ASSERT_GT(ledning, 0);
    ASSERT_EQ(Linje(psl, ledning + 3), "1");

    std::ostringstream npdUt, ldnrUt;
    app_->GiParsell()->GiNormalprofil()->Eksporter(npdUt);
    app_->GiParsell()->GiLedninger()->EksporterLDNR(ldnrUt);
    const std::string npd = npdUt.str(), ldnr = ldnrUt.str();
    const int helning = Linjenummer(npd, "0.04");
    ASSERT_GT(helning, 2);
    ASSERT_EQ(Linje(npd, helning - 1), "0");
    ASSERT_EQ(Linje(npd, helning - 2), "VARI 3");
    const int navn = Linjenummer(ldnr, "Topp vann");
    ASSERT_GT(navn, 0);
    ASSERT_EQ(Linje(ldnr, navn + 2), "1");

    const std::string forLang(PSL::kLongestProjectText + 1, 'A');
    struct Tilfelle {
        const char* hva;
        Leser leser;
        const char* filnavn;
        std::string innhold;
        int linje;
        const char* grunn;
    };
    const Tilfelle tilfeller[] = {
        // The sample with one line lost: a later value is read where an integer stands.
        {"sample: line 38 emptied, the crossfall where the type stands", Leser::Prosjekt, "helning.psl",
         MedLinje(psl, 38, ""), 39, kUlesbar},
        {"sample: the culvert's height removed", Leser::Prosjekt, "stikkrenne.psl", UtenLinje(psl, 1525), 1527,
         kUlesbar},
        {"a decimal for a count", Leser::Prosjekt, "antall.psl", MedLinje(psl, antallVp, "4.0"), antallVp, kUlesbar},
        {"a decimal for a version", Leser::Prosjekt, "versjon.psl", MedLinje(psl, hkrv, "HKRV 2.5"), hkrv, kUlesbar},
        {"a decimal for an integer", Leser::Prosjekt, "heltall.psl", MedLinje(psl, ledning + 3, "1.5"), ledning + 3,
         kUlesbar},
        {"a letter after a decimal", Leser::Prosjekt, "bokstav.psl", MedLinje(psl, vp, "0 100.5x"), vp, kUlesbar},
        {"two points in a decimal", Leser::Prosjekt, "punkter.psl", MedLinje(psl, vp, "0 100.5.5"), vp, kUlesbar},
        {"a comma in a decimal", Leser::Prosjekt, "komma.psl", MedLinje(psl, vp, "0,5 100.5"), vp, kUlesbar},
        {"a name longer than a project holds", Leser::Prosjekt, "navn.psl", MedLinje(psl, 3, forLang), 3, kForLang},
        // The centre line's elements, read by the alignment's own table.
        {"centre line: a letter after an element's station", Leser::Prosjekt, "senterlinje-stasjon.psl",
         MedLinje(psl, hkrv + 5, "400x"), hkrv + 5, kUlesbar},
        {"centre line: an element's end point a word", Leser::Prosjekt, "senterlinje-punkt.psl",
         MedLinje(psl, hkrv + 7, "0 fire"), hkrv + 7, kUlesbar},
        {"centre line: an arc's radius removed", Leser::Prosjekt, "senterlinje-radius.psl", UtenLinje(psl, hkrv + 14),
         hkrv + 14, kUlesbar},
        // The typical section and the pipes, read by the same reader.
        {"typical section: the type's line emptied", Leser::Normalprofil, "helning.npd",
         MedLinje(npd, helning - 1, ""), helning, kUlesbar},
        {"typical section: a letter after a decimal", Leser::Normalprofil, "bokstav.npd",
         MedLinje(npd, helning, "0.04x"), helning, kUlesbar},
        {"typical section: a line longer than a project holds", Leser::Normalprofil, "lang.npd",
         MedLinje(npd, helning, forLang), helning, kUlesbar},
        {"pipes: a decimal for an integer", Leser::Ledninger, "heltall.ldnr", MedLinje(ldnr, navn + 2, "1.5"),
         navn + 2, kUlesbar},
        {"pipes: a name longer than a project holds", Leser::Ledninger, "navn.ldnr", MedLinje(ldnr, navn, forLang),
         navn, kForLang},
    };
    const std::string foer = Lagret();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = mappe_ / t.filnavn;
        tavo::test::writeFile(fil, t.innhold);
        bokser.Clear();
        Les(t.leser, fil);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        // A value of a table's element is named as the table's read error, on its line.
        const std::string fil_ = "Filen \"" + platform::fromUtf8(fil.string()) + "\": ";
        const std::string linje = std::to_string(t.linje);
        EXPECT_TRUE(tekst.find(fil_ + "Linje " + linje + t.grunn) != std::string::npos ||
                    (t.grunn == kUlesbar && tekst.find(fil_ + "Lesefeil på linje " + linje + ".") != std::string::npos))
            << tekst;
        if (t.grunn == kForLang) {
            EXPECT_NE(tekst.find(std::to_string(PSL::kLongestProjectText) + " tegn."), std::string::npos) << tekst;
        }
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel_);
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
        EXPECT_TRUE(Lagret() == foer) << "the project changed";
    }
}

}  // namespace
