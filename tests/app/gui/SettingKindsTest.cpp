// Every number the program reads from its settings file, read where the program
// reads it: a value outside the kind of its field, cut short or no number at all
// gives the default, never 0 or a part of it, and is reported once in the start's
// words.

#include "alignment/horizontal/gui/BeregningDlg.h"
#include "project/export/Lagdefinisjoner.h"
#include "project/imports/gui/ImportDialoger.h"
#include "project/tools/OpprettLedning.h"
#include "project/tools/Verktoey.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "settings/file/Innstillinger.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/gui/OppryddingDialog.h"
#include "typical_section/gui/ParameterListeView.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the text of a string resource. A row whose section or key the program knows by resource id
// is built from that same id, so the ini file written by the test carries the name the program
// looks up.
std::string S(int id) { return tkl::LoadStringA(id); }

// One row of the table: the test writes verdi under noekkel in seksjon, then calls standard. The
// function must read the file anew at each call, since it runs twice per row and is stored before
// the row's file exists.
struct Tilfelle {
    std::string seksjon;
    std::string noekkel;
    std::string verdi;
    // Reads the value where the program reads it; true when the default was taken.
    std::function<bool()> standard;
};

using VLes = OpprettVertikalkurvatur::Valg;
using TLes = Tverrprofilering::Valg;

// Asked for at each use and never kept: the tests move the settings file from row to row, and a
// stored path would go on naming the first one.
fs::path Fil() { return InnstillingsFil(); }

// Opens a new profile on the current file at each call, so a row sees the value just written for
// it.
OpprettLedning::Parametre LesLedning() { return OpprettLedning::LesParametre(platform::Profile(OpprettLedning::kSeksjon, Fil())); }

EksportAlternativer Eksport() { return EksportAlternativer::Les(platform::Profile(Lagdefinisjoner::Seksjon(), Fil())); }

// The table is built at the first call and shared from then on. The defaults in l are static as
// well, which lets the lambdas use them with an empty capture list and keeps them alive as long as
// the functions stored in the table. They come from Standard(), not from a file, so a bad value
// cannot change what it is compared with.
const std::vector<Tilfelle>& Tilfeller() {
    static const OpprettLedning::Parametre l = OpprettLedning::Parametre::Standard();
    static const std::vector<Tilfelle> t = {
        // The import options.
        {S(KartImportDlg::kSeksjon), S(18018), "1e300", [] { return KartImportDlg::Parametre::Les().maksAvvik == 0.1; }},
        {S(KartImportDlg::kSeksjon), S(18018), "-0.5", [] { return KartImportDlg::Parametre::Les().maksAvvik == 0.1; }},
        {S(KartImportDlg::kSeksjon), S(18018), "0.2mm", [] { return KartImportDlg::Parametre::Les().maksAvvik == 0.1; }},
        {S(KartImportDlg::kSeksjon), S(18019), "ja", [] { return !KartImportDlg::Parametre::Les().supplering; }},
        {S(ImportHorisontalkurvatur::kSeksjon), S(6770), "2e6",
         [] {
             // Here the default is 0.0, so a reader that turned bad text into 0 would pass this
             // comparison. The number of reports, checked by the test, tells the two apart.
             // Reading 2e6 whole (2000000) or in part (2) fails here already.
             return ImportHorisontalkurvatur::Parametre::Les(ImportHorisontalkurvatur::kSeksjon,
                                                             ImportHorisontalkurvatur::kKontroll)
                        .startprofil == 0.0;
         }},
        {S(ImportHorisontalkurvatur::kSeksjon), S(6771), "1e9",
         [] {
             return ImportHorisontalkurvatur::Parametre::Les(ImportHorisontalkurvatur::kSeksjon,
                                                             ImportHorisontalkurvatur::kKontroll)
                        .startpunkt.y == 0.0;
         }},
        {S(ImportHorisontalkurvatur::kSeksjon), S(ImportHorisontalkurvatur::kKontroll), "7",
         [] {
             // The default is true, and a 7 taken for true would look the same. Only the report
             // shows that the value was refused; the same goes for Terreng=2 and Paaskrift=5.
             return ImportHorisontalkurvatur::Parametre::Les(ImportHorisontalkurvatur::kSeksjon,
                                                             ImportHorisontalkurvatur::kKontroll)
                 .flagg;
         }},
        {S(ImportTverrprofildata::kSeksjon), S(ImportTverrprofildata::kLagskille), "3",
         [] { return ImportTverrprofildata::LesLagskille() == 0; }},
        {S(18010), S(6703), "-1", [] { return ImportBaseDlg::SisteFiltype(18010) == 0; }},
        // The tools' options.
        {S(6707), "Inndeling", "7", [] { return VLes::Les().inndeling == OpprettVertikalkurvatur::kKurvepunkter; }},
        {S(6707), "Delta", "1e9", [] { return VLes::Les().delta == 0.0; }},
        {S(6707), "Radius", "12x", [] { return VLes::Les().radius == 0.0; }},
        {S(6707), "Avstand", "abc", [] { return VLes::Les().avstand == 50.0; }},
        {S(6750), "Profilavstand", "2000000", [] { return TLes::Les().profilavstand == 10.0; }},
        {S(6750), "ProfilbreddeVenstre", "1e5", [] { return TLes::Les().venstre == 25.0; }},
        {S(6750), "ProfilbreddeHoeyre", "25 m", [] { return TLes::Les().hoeyre == 25.0; }},
        {S(6750), "Flags", "99", [] { return TLes::Les().flagg == 13; }},
        {S(6750), "Terreng", "2", [] { return TLes::Les().terreng; }},
        {OpprettLedning::kSeksjon, "Dimensjon", "2147483648", [] { return LesLedning().Dimensjon == l.Dimensjon; }},
        {OpprettLedning::kSeksjon, "KumDiameter", "-5", [] { return LesLedning().KumDiameter == l.KumDiameter; }},
        {OpprettLedning::kSeksjon, "KumNummerStart", "1.5", [] { return LesLedning().KumNummerStart == l.KumNummerStart; }},
        {OpprettLedning::kSeksjon, "KumToppRelasjon", "2", [] { return LesLedning().KumToppRelasjon == l.KumToppRelasjon; }},
        {OpprettLedning::kSeksjon, "Delta", "1e6", [] { return LesLedning().Delta == l.Delta; }},
        {OpprettLedning::kSeksjon, "KumAvstandCL", "nan", [] { return LesLedning().KumAvstandCL == l.KumAvstandCL; }},
        {OpprettLedning::kSeksjon, "KumBunnDelta", "1e300", [] { return LesLedning().KumBunnDelta == l.KumBunnDelta; }},
        {OpprettLedning::kSeksjon, "KumAvstand", "20000", [] { return LesLedning().KumAvstand == l.KumAvstand; }},
        {OpprettLedning::kSeksjon, "KumIVinkelpunkt", "-1", [] { return LesLedning().KumIVinkelpunkt == l.KumIVinkelpunkt; }},
        // The unit prices.
        {"Kostnader", "Total", "2e9", [] { return KostnaderView::Enhetspriser()[KostnaderView::kTotal] == 0.0; }},
        // The export's options beside the layer definitions.
        {Lagdefinisjoner::Seksjon(), "Profilavstand", "1e308", [] { return Eksport().profilavstand == 50.0; }},
        {Lagdefinisjoner::Seksjon(), "Paaskrift", "5", [] { return Eksport().paaskrift; }},
        // The dialogs' own.
        {S(6730), S(6739), "3", [] { return KoordinatBeregningDlg::LesVinkelenhet() == 0; }},
        {S(OppryddingDialog::kSeksjon), S(OppryddingDialog::kNoekkel), "9",
         [] { return OppryddingDialog::LesLagretModus() == 2; }},
        {S(6730), S(innstilling::kAdvarselNormalprofilVariasjon), "0x0", [] { return ParameterListeView::AdvarselPaa(); }},
        {S(StandardPropertySheet::kSistVisteDialogsider), S(21000), "-3",
         [] { return StandardPropertySheet::Opprett(nullptr, 21000)->StartPage() == 0; }},
        // What the application reads after the start.
        {S(6730), S(innstilling::kSplash), "2", [] { return Innstillinger(Fil()).GiSplash() == 1; }},
        {S(innstilling::kProgramvindu), S(innstilling::kLeft), "1e3",
         [] {
             // Compared with the default window's own left edge, so the row needs no number of its
             // own. Cut at the letter, 1e3 would read as 1.
             return Innstillinger(Fil()).LesProgramvindu(Innstillinger::StandardProgramvindu()).left ==
                    Innstillinger::StandardProgramvindu().left;
         }},
    };
    return t;
}

class SettingKindsTest : public ::testing::Test {
protected:
    // The settings path and the memory of what has been reported outlive a test. Both are reset
    // here so that the next test neither reads this one's file nor misses a report already made.
    void TearDown() override {
        SettInnstillingsFil({});
        ForgetReportedSettings();
    }
};

}  // namespace

// Takes each row through the same steps: write a file, point the program at it, forget old
// reports, listen, read twice, then check the one report.
TEST_F(SettingKindsTest, EveryNumberReadFromTheSettingsFileKeepsItsKind) {
    int n = 0;
    for (const Tilfelle& t : Tilfeller()) {
        SCOPED_TRACE(t.seksjon + "/" + t.noekkel + "=" + t.verdi);
        // The number is raised before use, so the first row gets innstillingsarter1, and no two
        // rows share a folder.
        const fs::path fil = tavo::test::freshDir(("innstillingsarter" + std::to_string(++n)).c_str()) / "tavowin.ini";
        // The row's setting is the only one in the file. A single report therefore also shows that
        // the keys the reader looks for and does not find are passed over in silence.
        tavo::test::writeFile(fil, "[" + t.seksjon + "]\n" + t.noekkel + "=" + t.verdi + "\n");
        SettInnstillingsFil(fil);
        // The first three rows share section and key. Forgetting before each row lets its count
        // start at nothing, whatever was said for the row before.
        ForgetReportedSettings();
        std::vector<std::string> sagt;
        // Must be in place before the first read, which is the one that reports. Declared after
        // sagt, it is destroyed before the vector its lambda refers to.
        const SettingReportListener lytter([&](const std::string& linje) { sagt.push_back(linje); });
        // Read twice: the default each time, said once.
        EXPECT_TRUE(t.standard());
        EXPECT_TRUE(t.standard());
        // Every row is tried, so that a failure names each key that does not keep its kind.
        EXPECT_EQ(sagt.size(), 1u);
        // Guards sagt[0] below against an empty list. An ASSERT would leave the whole test and
        // skip the remaining rows.
        if (sagt.size() != 1u) continue;
        // For the unit price row this is "[Kostnader] Total=2e9 (", the value quoted as written.
        // What follows the parenthesis describes the kind and differs from row to row, so it is
        // not compared.
        const std::string start = "[" + t.seksjon + "] " + t.noekkel + "=" + t.verdi + " (";
        // rfind with position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(sagt[0].rfind(start, 0), 0u) << sagt[0];
        EXPECT_NE(sagt[0].find("): standardverdien "), std::string::npos) << sagt[0];
    }
}

// What the program writes itself is read back without a word.
TEST_F(SettingKindsTest, ValuesInTheirKindAreTakenAsTheyAre) {
    const fs::path fil = tavo::test::freshDir("innstillingsarter-gode") / "tavowin.ini";
    // Three sections in one file, with forms that must be accepted: a decimal comma, a decimal
    // point and a leading plus sign.
    tavo::test::writeFile(fil, "[" + S(KartImportDlg::kSeksjon) + "]\n" + S(18018) + "=0,25\n[" + S(6707) +
                                   "]\nAvstand=12.5\nInndeling=2\n[Opprett ledning]\nDimensjon=+400\n");
    SettInnstillingsFil(fil);
    ForgetReportedSettings();
    std::vector<std::string> sagt;
    const SettingReportListener lytter([&](const std::string& linje) { sagt.push_back(linje); });
    // 0.25 and 12.5 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(KartImportDlg::Parametre::Les().maksAvvik, 0.25);
    EXPECT_EQ(VLes::Les().avstand, 12.5);
    EXPECT_EQ(VLes::Les().inndeling, 2);
    EXPECT_EQ(LesLedning().Dimensjon, 400);
    // The streamed sagt[0] is evaluated only when the check fails, that is, when the list has an
    // element.
    EXPECT_TRUE(sagt.empty()) << sagt[0];
}

// In the program a value refused after the start is said in a message box, in the
// words of the start, once however often it is read.
class SettingKindsAppTest : public TavoFixture {};

TEST_F(SettingKindsAppTest, AValueRefusedAfterTheStartIsSaidOnce) {
    // Set up before Start, so that a box shown during the start would be recorded too.
    platform::ScriptedMessageBoxes bokser;
    tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\n[" + S(KartImportDlg::kSeksjon) + "]\n" + S(18018) +
                                    "=1e300\n");
    Start();
    Vent();
    // The bad value is already in the file, but no box has come: it is refused when something
    // reads it, not when the program starts.
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(KartImportDlg::Parametre::Les().maksAvvik, 0.1);
    EXPECT_EQ(KartImportDlg::Parametre::Les().maksAvvik, 0.1);
    // The count is taken only after both reads and this wait, so a second box for the second read
    // would be seen.
    Vent();
    // Stops the test here if there is no box, since the next line takes the first one.
    ASSERT_EQ(bokser.Shown().size(), 1u);
    const std::string& tekst = bokser.Shown()[0].text;
    EXPECT_EQ(tekst.rfind("Innstillingsfilen \"", 0), 0u) << tekst;
    // 1e300 lies above the 10000 m limit, so the message quotes the text from the file, the
    // permitted range and the default used instead. The leading line break requires the setting to
    // stand on a line of its own.
    EXPECT_NE(tekst.find("\n[" + S(KartImportDlg::kSeksjon) + "] " + S(18018) + "=1e300 (avvik fra 0 til 10000 m): "
                         "standardverdien 0.1 er brukt."),
              std::string::npos)
        << tekst;
    // A read after the box has been shown must still give the default and add no second box:
    // showing the message does not make the program forget that it was said.
    EXPECT_EQ(KartImportDlg::Parametre::Les().maksAvvik, 0.1);
    Vent();
    EXPECT_EQ(bokser.Shown().size(), 1u);
}
