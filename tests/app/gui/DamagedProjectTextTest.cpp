// Damaged PSL text through the program's own paths: Fil/Åpne of a project, and
// Fil/Import of a typical section (".npd") and of pipes (".ldnr"), which are read by
// the same reader. A number is the whole of its field: a decimal where an integer
// stands, or anything after a number but its separator, is refused on its line, and
// so is a text longer than a project file holds. Each refusal names the line and the
// value there as the file writes it. The open project stays as it was, byte for byte
// as it would be saved.

#include "core/persistent/ReadField.h"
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

constexpr const char* kForLang = " er lengre enn en parsellfil kan holde: en linje kan ha høyst ";

// What follows "Linje <n>" when the value there, as written, cannot be read.
std::string Ulesbar(const std::string& verdi) { return " har verdien \xAB" + verdi + "\xBB, som ikke kan leses"; }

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
    // A window's scale and the plan grid's size.
    const int maalestokk = Linjenummer(psl, "MSTK 1") + 1;
    const int rutenett = Linjenummer(psl, "RNGN 1");
    ASSERT_EQ(Linje(psl, maalestokk), "0.005");
    ASSERT_GT(rutenett, 0);
    ASSERT_EQ(Linje(psl, rutenett + 2), "10");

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
    const std::string heltall = ": her skal det st\xE5 et heltall uten fortegn.";
    const std::string tall = ": her skal det st\xE5 et tall.";
    struct Tilfelle {
        const char* hva;
        Leser leser;
        const char* filnavn;
        std::string innhold;
        int linje;
        std::string grunn;  // what follows "Linje <linje>"
    };
    const Tilfelle tilfeller[] = {
        // The sample with one line lost: a later value is read where an integer stands.
        {"sample: line 38 emptied, the crossfall where the type stands", Leser::Prosjekt, "helning.psl",
         MedLinje(psl, 38, ""), 39, Ulesbar("0.04") + heltall},
        {"sample: the culvert's height removed", Leser::Prosjekt, "stikkrenne.psl", UtenLinje(psl, 1525), 1527,
         Ulesbar("0.01") + ": her skal det st\xE5 et heltall."},
        {"a decimal for a count", Leser::Prosjekt, "antall.psl", MedLinje(psl, antallVp, "4.0"), antallVp,
         Ulesbar("4.0") + heltall},
        {"a decimal for a version", Leser::Prosjekt, "versjon.psl", MedLinje(psl, hkrv, "HKRV 2.5"), hkrv,
         Ulesbar("2.5") + heltall},
        {"a decimal for an integer", Leser::Prosjekt, "heltall.psl", MedLinje(psl, ledning + 3, "1.5"), ledning + 3,
         Ulesbar("1.5")},
        {"a letter after a decimal", Leser::Prosjekt, "bokstav.psl", MedLinje(psl, vp, "0 100.5x"), vp,
         Ulesbar("100.5x") + tall},
        {"two points in a decimal", Leser::Prosjekt, "punkter.psl", MedLinje(psl, vp, "0 100.5.5"), vp,
         Ulesbar("100.5.5") + tall},
        {"a comma in a decimal", Leser::Prosjekt, "komma.psl", MedLinje(psl, vp, "0,5 100.5"), vp,
         Ulesbar("0,5") + tall},
        {"a name longer than a project holds", Leser::Prosjekt, "navn.psl", MedLinje(psl, 3, forLang), 3, kForLang},
        // A value that reads, refused for what it is, on its own line: not on the
        // line where reading stands after it.
        {"a window's scale of 0", Leser::Prosjekt, "maalestokk.psl", MedLinje(psl, maalestokk, "0"), maalestokk,
         Ulesbar("0") + ": en m\xE5lestokk er st\xF8rre enn 0."},
        {"a grid size of -0", Leser::Prosjekt, "rutenett.psl", MedLinje(psl, rutenett + 2, "-0"), rutenett + 2,
         Ulesbar("-0") + ": en rutest\xF8rrelse er st\xF8rre enn 0."},
        // "NaN" is named as "nan" is.
        {"a VPI's height NaN", Leser::Prosjekt, "nan.psl", MedLinje(psl, vp, "0 NaN"), vp,
         " har verdien NaN, som ikke er et tall en parsell kan holde."},
        // An object's header as the file writes it.
        {"a part's tag changed", Leser::Prosjekt, "del.psl", MedLinje(psl, hkrv, "HKRX 2"), hkrv,
         " har en annen del (\xAB" "HKRX 2\xBB) der programmet venter en del"},
        // The centre line's elements, read by the alignment's own table.
        {"centre line: a letter after an element's station", Leser::Prosjekt, "senterlinje-stasjon.psl",
         MedLinje(psl, hkrv + 5, "400x"), hkrv + 5, Ulesbar("400x") + tall},
        {"centre line: an element's end point a word", Leser::Prosjekt, "senterlinje-punkt.psl",
         MedLinje(psl, hkrv + 7, "0 fire"), hkrv + 7, Ulesbar("fire") + tall},
        {"centre line: an arc's radius removed", Leser::Prosjekt, "senterlinje-radius.psl", UtenLinje(psl, hkrv + 14),
         hkrv + 14, Ulesbar("HKRL") + tall},
        // The typical section and the pipes, read by the same reader.
        {"typical section: the type's line emptied", Leser::Normalprofil, "helning.npd",
         MedLinje(npd, helning - 1, ""), helning, Ulesbar("0.04") + heltall},
        {"typical section: a letter after a decimal", Leser::Normalprofil, "bokstav.npd",
         MedLinje(npd, helning, "0.04x"), helning, Ulesbar("0.04x") + tall},
        {"typical section: a line longer than a project holds", Leser::Normalprofil, "lang.npd",
         MedLinje(npd, helning, forLang), helning,
         Ulesbar(forLang.substr(0, Persistent::ReadField::kLongestShown) + "...") + tall},
        {"pipes: a decimal for an integer", Leser::Ledninger, "heltall.ldnr", MedLinje(ldnr, navn + 2, "1.5"),
         navn + 2, Ulesbar("1.5")},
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
        // A value of a table's element is named as the reader refused it, on its line.
        const std::string fil_ = "Filen \"" + platform::fromUtf8(fil.string()) + "\": ";
        const std::string linje = std::to_string(t.linje);
        EXPECT_NE(tekst.find(fil_ + "Linje " + linje + t.grunn), std::string::npos) << tekst;
        if (t.grunn == kForLang) {
            EXPECT_NE(tekst.find(std::to_string(PSL::kLongestProjectText) + " tegn."), std::string::npos) << tekst;
        }
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel_);
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
        EXPECT_TRUE(Lagret() == foer) << "the project changed";
    }
}

}  // namespace
