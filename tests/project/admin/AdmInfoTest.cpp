// The administrative information: its stored form in all three versions, the
// address on one line, the vCard exchange and the file name.

#include "core/persistent/Persistent.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "project/admin/AdmInfo.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The sample holds what the stored form has to cope with: letters outside ASCII, an empty
// Saksbehandler, CR LF inside two texts, a backslash, and contacts with some fields left unset.
// Several tests compare against it, so a changed text here also changes the literal file text
// expected below.
AdmInfo Eksempel() {
    AdmInfo a;
    a.ProsjektNavn = "Rv. 7 Sokna-Ørgenvika";
    a.ProsjektNummer = "P-1234";
    a.ProsjektAnsvarlig = "Kari Nordmann";
    a.Saksbehandler = "";
    a.Kommentar = "Første linje\r\nAndre linje\\med skråstrek";
    a.Oppdragsgiver.Navn = "Statens vegvesen";
    a.Oppdragsgiver.Adresse = "Postboks 8142 Dep\r\n0033 Oslo";
    a.Oppdragsgiver.Telefon = "22 07 30 00";
    a.Oppdragsgiver.EPost = "firmapost@vegvesen.no";
    a.Konsulent.Navn = "Vegplan AS";
    a.Konsulent.WWW = "https://vegplan.example";
    a.Konsulent.Telefax = "+47 22 00 00 01";
    return a;
}

// Calls Write on the object itself, so the text starts with the object's own class and version
// line.
std::string Skriv(const Persistent::Class& objekt) {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    objekt.Write(out);
    return tekst.str();
}

// T needs a default constructor and a Read. What Read throws goes on to the caller.
template <class T>
T Les(const std::string& tekst) {
    std::istringstream kilde(tekst);
    PSL::TIStream_PSL in(kilde);
    T t;
    t.Read(in);
    return t;
}

}  // namespace

TEST(AdmInfo, WritesVersion3WithTwoContactObjectsAndNoFileName) {
    AdmInfo a = Eksempel();
    // Set so that its absence from the expected text shows that the file name is not stored.
    a.SettFilnavn("/prosjekter/veg.psl");
    EXPECT_EQ(Skriv(a),
              "ADMI 3\n"
              "Rv. 7 Sokna-\xD8rgenvika\n"
              "P-1234\n"
              "Kari Nordmann\n"
              "\n"
              "F\xF8rste linje\\r\\nAndre linje\\\\med skr\xE5strek\n"
              "KTKT 1\nStatens vegvesen\nPostboks 8142 Dep\\r\\n0033 Oslo\n22 07 30 00\n\nfirmapost@vegvesen.no\n\n"
              "KTKT 1\nVegplan AS\n\n\n+47 22 00 00 01\n\nhttps://vegplan.example\n");
}

TEST(AdmInfo, RoundTripKeepsEveryTextAndLeavesTheFileName) {
    const AdmInfo a = Eksempel();
    const std::string tekst = Skriv(a);
    std::istringstream kilde(tekst);
    PSL::TIStream_PSL in(kilde);
    AdmInfo b;
    // A name given before reading would show if Read cleared or replaced it.
    b.SettFilnavn("/tmp/annen.psl");
    b.Read(in);
    EXPECT_EQ(b.GiFilnavn(), "/tmp/annen.psl");
    // Emptied as in a, so that the file name cannot decide the comparison.
    b.SettFilnavn("");
    EXPECT_EQ(b, a);
    EXPECT_EQ(Skriv(b), tekst);
}

TEST(AdmInfo, ReadsOlderVersionsWithInlineContacts) {
    struct Tilfelle {
        const char* navn;
        std::string tekst;
        const char* epost;
        const char* www;
    };
    // After the five project texts, version 1 has four texts for each contact and version 2 has
    // six, with e-mail and web address last. Reading six from a version 1 text would put "Kons" in
    // the client's EPost, so the consultant's fields show whether the reader kept step.
    const Tilfelle tilfeller[] = {
        {"version 1", "ADMI 1\nN\nNr\nA\nS\nK\nOG\nAdr\nTlf\nFax\nKons\nKAdr\nKTlf\nKFax\n", "", ""},
        {"version 2", "ADMI 2\nN\nNr\nA\nS\nK\nOG\nAdr\nTlf\nFax\nog@x\nwww.og\nKons\nKAdr\nKTlf\nKFax\nk@x\nwww.k\n",
         "og@x", "www.og"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const AdmInfo a = Les<AdmInfo>(t.tekst);
        EXPECT_EQ(a.ProsjektNavn, "N");
        EXPECT_EQ(a.Kommentar, "K");
        EXPECT_EQ(a.Oppdragsgiver.Navn, "OG");
        EXPECT_EQ(a.Oppdragsgiver.Telefax, "Fax");
        EXPECT_EQ(a.Oppdragsgiver.EPost, t.epost);
        EXPECT_EQ(a.Oppdragsgiver.WWW, t.www);
        EXPECT_EQ(a.Konsulent.Navn, "Kons");
        EXPECT_EQ(a.Konsulent.Telefax, "KFax");
        // Saved again: version 3 with two contact objects.
        EXPECT_EQ(Skriv(a).substr(0, 7), "ADMI 3\n");
        EXPECT_NE(Skriv(a).find("KTKT 1\nKons\n"), std::string::npos);
    }
}

TEST(AdmInfo, DamagedInputThrowsAndChangesNothing) {
    const std::string tekst = Skriv(Eksempel());
    // The cuts fall inside the class name ("ADM"), inside the project name (7 bytes of header and
    // 13 of the name), and after the first letter of the consultant's name. At the last cut the
    // client has already been read in full, so Read may not hand over any field before the whole
    // text is in.
    for (std::size_t lengde : {std::size_t(3), std::size_t(20), tekst.rfind("KTKT") + 8}) {
        SCOPED_TRACE(lengde);
        std::istringstream kilde(tekst.substr(0, lengde));
        PSL::TIStream_PSL in(kilde);
        AdmInfo a;
        a.ProsjektNavn = "uendret";
        EXPECT_ANY_THROW(a.Read(in));
        EXPECT_EQ(a.ProsjektNavn, "uendret");
        EXPECT_EQ(a.Oppdragsgiver, AdmInfo::Kontakt());
    }
    std::istringstream nyere("ADMI 4\nN\n");
    PSL::TIStream_PSL in(nyere);
    AdmInfo a;
    EXPECT_THROW(a.Read(in), Persistent::XVersion);
}

TEST(AdmInfo, AddressOnOneLine) {
    // Only the pair CR LF separates lines; a lone CR or LF stays in the text. Empty lines are
    // dropped and the comma goes between the lines that are left: "A", "", "B", "" gives "A, B".
    const std::pair<std::string, std::string> tilfeller[] = {
        {"A\r\n\r\nB\r\n", "A, B"},
        {"A\r\n\r\n\r\nB\r\n", "A, B"},
        {"\r\n", ""},
        {"A\r\n", "A"},
        {"A\rB\nC", "A\rB\nC"},
        {"Gate 1\r\n0150 Oslo\r\nNorge", "Gate 1, 0150 Oslo, Norge"},
        {"", ""},
    };
    for (const auto& [inn, ut] : tilfeller) {
        AdmInfo::Kontakt k;
        k.Adresse = inn;
        EXPECT_EQ(k.GiAdresseSomEnLinje(), ut) << inn;
    }
}

// The path's UTF-8 is turned into Windows-1252: C3 A6 becomes E6 and the euro sign becomes 80. A
// character without a place there becomes '?', so the result cannot always be turned back into the
// path.
TEST(AdmInfo, FileNameNeverFails) {
    AdmInfo a;
    a.SettFilnavn(std::filesystem::path("/prosjekt/v\xC3\xA6g.psl"));  // "væg" in UTF-8
    EXPECT_EQ(a.GiFilnavn(), "/prosjekt/v\xE6g.psl");
    a.SettFilnavn(std::filesystem::path("/prosjekt/\xE2\x82\xAC\xE4\xB8\xAD.psl"));  // euro sign, a CJK letter
    EXPECT_EQ(a.GiFilnavn(), "/prosjekt/\x80?.psl");
}

TEST(AdmInfoKontakt, ExportsAllSevenPropertiesAlsoWhenEmpty) {
    std::ostringstream ut;
    AdmInfo::Kontakt().EksporterVCard(ut);
    const std::string kort = ut.str();
    for (const char* egenskap : {"FN:", "ORG:", "TEL;WORK;VOICE:", "TEL;WORK;FAX:", "ADR;WORK;ENCODING=QUOTED-PRINTABLE:",
                                 "URL;WORK:", "EMAIL;PREF;INTERNET:"})
        EXPECT_NE(kort.find(egenskap), std::string::npos) << egenskap << "\n" << kort;
    EXPECT_EQ(kort.rfind("BEGIN:VCARD", 0), 0u);
    EXPECT_NE(kort.find("VERSION:2.1"), std::string::npos);
}

TEST(AdmInfoKontakt, ExportAndImportGiveTheContactBack) {
    AdmInfo::Kontakt k = Eksempel().Oppdragsgiver;
    // Fills the two fields the sample client leaves empty, so that no field passes by being empty
    // on both sides.
    k.Telefax = "22 07 30 01";
    k.WWW = "www.vegvesen.no";
    std::stringstream kort;
    k.EksporterVCard(kort);
    AdmInfo::Kontakt b;
    b.ImporterVCard(kort);
    EXPECT_EQ(b, k);
}

TEST(AdmInfoKontakt, ImportRules) {
    const std::string kort =
        "BEGIN:VCARD\r\nVERSION:2.1\r\n"
        "FN:Ola Nordmann\r\n"
        "ORG:Firma AS\r\n"
        "TEL;HOME;VOICE:11111111\r\n"
        "TEL;WORK;VOICE:22222222\r\n"
        "TEL;WORK;FAX:33333333\r\n"
        "EMAIL;INTERNET:first@x.no\r\n"
        "EMAIL;INTERNET:second@x.no\r\n"
        "ADR;WORK:;;Gate 1;Oslo;;0150;Norge\r\n"
        "URL;HOME:home.example\r\n"
        "END:VCARD\r\n";
    std::istringstream inn(kort);
    AdmInfo::Kontakt k;
    // The card has only a HOME web address, which is not taken. The old value must still go, since
    // an import replaces the whole contact and does not merge into it.
    k.WWW = "gammel";
    k.ImporterVCard(inn);
    // ORG goes before FN, here with FN first in the card and in the next card with ORG first, so
    // the order does not matter.
    EXPECT_EQ(k.Navn, "Firma AS");
    EXPECT_EQ(k.Telefon, "22222222");
    EXPECT_EQ(k.Telefax, "33333333");
    // Without a PREF address the first e-mail counts; in the next card the PREF one wins although
    // it comes second.
    EXPECT_EQ(k.EPost, "first@x.no");
    // The street makes the first line, then postal code and city, then the country after a comma.
    // Without a country the comma goes too, as in "P L" below.
    EXPECT_EQ(k.Adresse, "Gate 1\r\n0150 Oslo, Norge");
    EXPECT_EQ(k.WWW, "");

    std::istringstream foretrukket(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nORG:Firma\r\nFN:Person\r\nEMAIL;INTERNET:a@x\r\nEMAIL;PREF;INTERNET:b@x\r\n"
        "ADR;WORK:;;S;L;;P\r\nEND:VCARD\r\n");
    k.ImporterVCard(foretrukket);
    EXPECT_EQ(k.Navn, "Firma");
    EXPECT_EQ(k.EPost, "b@x");
    EXPECT_EQ(k.Adresse, "S\r\nP L");

    // FN gives the name only when the card has no ORG.
    std::istringstream bareFn("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Person\r\nEND:VCARD\r\n");
    k.ImporterVCard(bareFn);
    EXPECT_EQ(k.Navn, "Person");
}

TEST(AdmInfoKontakt, DamagedCardLeavesTheContact) {
    AdmInfo::Kontakt k = Eksempel().Oppdragsgiver;
    const AdmInfo::Kontakt foer = k;
    std::istringstream inn("FN:Ikke et kort\r\n");
    EXPECT_ANY_THROW(k.ImporterVCard(inn));
    EXPECT_EQ(k, foer);
}

// A card with a text longer than a project file holds is refused by the imports'
// gate, and the contact stays as it was; a text of the longest length comes in.
TEST(AdmInfoKontakt, ACardWithATextTheProjectCannotSaveIsRefused) {
    // The longest length allowed and one more, so that a limit off by one in either direction
    // fails.
    for (const std::uint64_t lengde : {PSL::kLongestProjectText, PSL::kLongestProjectText + 1}) {
        SCOPED_TRACE(lengde);
        AdmInfo::Kontakt k = Eksempel().Oppdragsgiver;
        const AdmInfo::Kontakt foer = k;
        std::istringstream inn("BEGIN:VCARD\r\nVERSION:2.1\r\nORG:" + std::string(lengde, 'A') + "\r\nEND:VCARD\r\n");
        if (lengde > PSL::kLongestProjectText) {
            EXPECT_THROW(k.ImporterVCard(inn), PSL::XNotImportable);
            EXPECT_EQ(k, foer);
        } else {
            k.ImporterVCard(inn);
            EXPECT_EQ(k.Navn.size(), lengde);
        }
    }
}

// Debian's vobject reads what we write, the multi-line address quoted-printable.
TEST(AdmInfoKontakt, VobjectReadsOurCards) {
    const char* python = "/usr/bin/python3";
    // A missing interpreter and a missing module both give a non-zero status, and the test is then
    // skipped, not failed.
    if (std::system("/usr/bin/python3 -c 'import vobject' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-vobject is not installed";
    (void)python;
    AdmInfo::Kontakt k;
    k.Navn = "Vegplan AS";
    k.Adresse = "Storgata 1\r\n0150 Oslo";
    k.Telefon = "22 00 00 00";
    k.EPost = "post@vegplan.no";
    const auto mappe = tavo::test::freshDir("vcard");
    {
        // The inner block closes the file, so the whole card is written out before Python opens
        // it.
        std::ofstream fil(mappe / "kort.vcf", std::ios::binary);
        k.EksporterVCard(fil);
    }
    // The card is read as cp1252, the character set it is written in. Both FN and ORG come from
    // Navn. The whole address lies in the card's street part, and its line break is turned into
    // '/' to keep the result on one line.
    const std::string skript =
        "import vobject,sys\n"
        "c=vobject.readOne(open(sys.argv[1],encoding='cp1252').read())\n"
        "out=open(sys.argv[2],'w',encoding='utf-8')\n"
        "out.write(c.fn.value+'|'+c.org.value[0]+'|'+c.tel.value+'|'+c.email.value+'|'+c.adr.value.street.replace('\\r\\n','/'))\n";
    {
        std::ofstream s(mappe / "les.py");
        s << skript;
    }
    const std::string kommando = "/usr/bin/python3 " + (mappe / "les.py").string() + " " + (mappe / "kort.vcf").string() +
                                 " " + (mappe / "ut.txt").string();
    // Stops here when the script fails, since there would be no complete result to compare.
    ASSERT_EQ(std::system(kommando.c_str()), 0);
    EXPECT_EQ(tavo::test::readFile(mappe / "ut.txt"),
              "Vegplan AS|Vegplan AS|22 00 00 00|post@vegplan.no|Storgata 1/0150 Oslo");
}
