// The opening's repair of what an older version saved outside the ranges, walked over
// every reader of a value of a kind. The readers are found from the checks themselves
// (PSL::RoadValueReadVisit), not from a list: the sample project the program ships is
// opened once to hear every line of the code that checks a value it reads, and then
// once for each, with the first value that line checks put beyond its kind's range as
// if the file held it, the question answered Ja. Each either refuses the open on its
// line, naming the value and why it cannot be set to the range's end, or opens with
// that one value at the end and every row, key and geometry as the file has them.

#include "tests/app/gui/Prosjekttekst.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/project/support/RaderOgGeometri.h"

#include "core/psl/RoadRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "ground/map/Kart.cpp:425": the line of the code that checks a value.
std::string Leser(const std::source_location& sted) {
    std::string fil = sted.file_name();
    const std::string kilde = std::string(TAVO_SOURCE_DIR) + "/";
    if (fil.starts_with(kilde)) fil.erase(0, kilde.size());
    return fil + ":" + std::to_string(sted.line());
}

// A value of the kind beyond its range, as an older version could have saved it:
// whole, and far below what no version held (RoadValueRepairs::kLargestRepairable).
double Utenfor(PSL::RoadQuantity art) { return 10.0 * PSL::LargestRoadValue(art); }

const char* Rolle(PSL::RoadValueRole rolle) {
    switch (rolle) {
    case PSL::RoadValueRole::Alone: return "alone";
    case PSL::RoadValueRole::RowKey: return "row key";
    case PSL::RoadValueRole::Geometry: return "geometry";
    case PSL::RoadValueRole::Extent: return "extent";
    }
    return "?";
}

}  // namespace

TEST_F(TavoFixture, EveryReaderOfAValueOutsideItsRangeRefusesOrKeepsEveryRowKeyAndGeometry) {
    const fs::path fil = EksempelKopi();

    // The first opening: every check of a value, in the order the opening makes them.
    std::vector<PSL::RoadValueRead> lest;
    std::string foer;
    {
        PSL::RoadValueReadVisit lytt([&](const PSL::RoadValueRead& r, double&) { lest.push_back(r); });
        Parsell p;
        p.SettRettingsspoersmaal([](const std::string&) { return true; });
        ASSERT_TRUE(p.Open(fil)) << p.GiFeilmelding();
        foer = projecttest::RaderOgGeometri(p);
    }
    // Each line of the code that checks a value, for each kind it checks, with the
    // first value it checks.
    std::map<std::pair<std::string, PSL::RoadQuantity>, std::size_t> lesere;
    for (std::size_t i = 0; i < lest.size(); ++i) lesere.try_emplace({Leser(lest[i].reader), lest[i].quantity}, i);
    ASSERT_GT(lesere.size(), 30u);
    std::size_t rettet = 0;
    std::size_t avvist = 0;
    std::string oversikt;
    for (const auto& [leser, hvilken] : lesere) {
        const PSL::RoadValueRead& r = lest[hvilken];
        const double verdi = Utenfor(r.quantity);
        SCOPED_TRACE(leser.first + " (" + PSL::RoadRangeOf(r.quantity).one + ", " + Rolle(r.role) + ")");
        std::size_t n = 0;
        bool byttet = false;
        PSL::RoadValueReadVisit bytt([&](const PSL::RoadValueRead& denne, double& v) {
            if (n++ != hvilken) return;
            EXPECT_EQ(Leser(denne.reader), leser.first);
            v = verdi;
            byttet = true;
        });
        std::vector<std::string> spurt;
        Parsell p;
        p.SettRettingsspoersmaal([&](const std::string& s) {
            spurt.push_back(s);
            return true;
        });
        const bool aapnet = p.Open(fil);
        EXPECT_TRUE(byttet);
        oversikt += leser.first + " " + PSL::RoadRangeOf(r.quantity).one + ": " +
                    (aapnet ? "satt til grensen" : "avvist") + "\n";
        if (aapnet) {
            ++rettet;
            // Only a value that stands alone, listed with its line; nothing else moved.
            EXPECT_EQ(r.role, PSL::RoadValueRole::Alone);
            EXPECT_EQ(spurt.size(), 1u);
            const PSL::RoadValueRepair retting{r.quantity, verdi, PSL::RoadValueRepairs::Nearest(r.quantity, verdi), 0,
                                               r.unitsPerStored};
            if (!spurt.empty()) {
                EXPECT_NE(spurt[0].find(": " + PSL::RoadValueRepairText(retting) + ".\n"), std::string::npos)
                    << spurt[0];
            }
            EXPECT_EQ(projecttest::RaderOgGeometri(p), foer);
        } else {
            ++avvist;
            // Refused on its line, naming the value and why, before any question.
            EXPECT_NE(r.role, PSL::RoadValueRole::Alone) << p.GiFeilmelding();
            EXPECT_TRUE(spurt.empty());
            const std::string grunn = PSL::RoadValueRepairs::UnrepairableReason(r.quantity, verdi, r.role);
            const std::string& feil = p.GiFeilmelding();
            const std::size_t linje = feil.find("Linje ");
            EXPECT_FALSE(grunn.empty() || linje == std::string::npos) << feil;
            if (grunn.empty() || linje == std::string::npos) continue;
            EXPECT_TRUE(feil.substr(linje).find(" har " + std::string(PSL::RoadRangeOf(r.quantity).one) + " " +
                                                PSL::RoadValueText(r.quantity, verdi) + ", som er utenfor") !=
                        std::string::npos)
                << feil;
            EXPECT_TRUE(feil.ends_with(grunn)) << feil;
        }
    }
    // Both answers are met in the sample: values alone, keys and geometry.
    EXPECT_GT(rettet, 0u) << oversikt;
    EXPECT_GT(avvist, 0u) << oversikt;
    std::printf("%s", oversikt.c_str());
}

// Where the user meets it, Fil/Åpne: a map line's point beyond the range of plan
// coordinates (an older version took it, and the repair once moved the point 100000 km
// to the range's end), and the typical section's extent with both ends beyond the
// range of stations (which the repair once shrank to the one station 1000000, where the
// typical section applied nowhere). Each refuses the open without a question, naming
// the value, its line and why; nothing is opened and the file is as it was.
TEST_F(TavoFixture, AMapPointOrATypicalSectionExtentOutsideItsRangeRefusesTheOpen) {
    struct Tilfelle {
        const char* hva;
        const char* fant;  // the line as the sample has it
        const char* ny;    // the line in its place
        std::string grunn;
    };
    const Tilfelle tilfeller[] = {
        {"a map line's point", "45 54.0702981179378", "200000000 54.0702981179378",
         "har koordinaten 200000000, som er utenfor det en parsell kan holde (koordinater fra -100000000 til "
         "100000000). Koordinaten er en del av geometrien og kan ikke flyttes: satt til n\xE6rmeste grense ville "
         "ogs\xE5 andre data flytte seg."},
        {"the typical section's extent", "0\n1000\nVKRV 3", "2000000\n3000000\nVKRV 3",
         "har profilnummeret 2000000, som er utenfor det en parsell kan holde (profilnummer fra -1000000 til "
         "1000000). Profilnummeret er en ende av strekningen der andre data gjelder, og kan ikke flyttes: satt til "
         "n\xE6rmeste grense ville de gjelde p\xE5 en annen strekning, eller ingen steder."},
    };
    platform::ScriptedMessageBoxes bokser;
    Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
    Parsell* tom = app_->GiParsell();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        std::string tekst = prosjekttekst::Utpakket(Eksempel());
        const std::size_t hvor = tekst.find(t.fant);
        ASSERT_NE(hvor, std::string::npos);
        ASSERT_EQ(tekst.find(t.fant, hvor + 1), std::string::npos);
        const int linje = 1 + static_cast<int>(std::count(tekst.begin(), tekst.begin() + static_cast<long>(hvor), '\n'));
        tekst.replace(hvor, std::string(t.fant).size(), t.ny);
        const fs::path fil = mappe_ / "gammel.psl";
        tavo::test::writeFile(fil, tekst);
        bokser.Clear();
        bokser.Answer(platform::IDYES);
        Velg(fil);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& melding = bokser.Shown()[0].text;
        EXPECT_NE(melding.find("Linje " + std::to_string(linje) + " " + t.grunn), std::string::npos) << melding;
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
        EXPECT_EQ(app_->GiParsell(), tom);
        EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
        EXPECT_EQ(tavo::test::readFile(fil), tekst);
    }
}

// Fil/Åpne of a project whose values an older version saved in another unit than the
// one they are typed in: a length on a sheet (a pen's width, a margin) kept in tenths
// of a millimetre and a culvert's fall kept as a fraction. The question lists each on
// its line as the line holds it, number, range and unit alike, so that the user finds
// the number the list names on the line it names.
TEST_F(TavoFixture, TheRepairQuestionNamesAValueAsItsLineHoldsIt) {
    const fs::path fil = EksempelKopi();
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDNO);
    Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
    // The first value of each of the two as if the file held one beyond its range:
    // 23780 mm on a sheet, 237800 tenths on the line; a fall of 10000 per mille, 10
    // on the line.
    bool papir = false, fall = false;
    {
        PSL::RoadValueReadVisit bytt([&](const PSL::RoadValueRead& r, double& v) {
            if (!papir && r.quantity == PSL::RoadQuantity::PaperLength && r.unitsPerStored == 0.1) {
                papir = true;
                v = 23780.0;
            } else if (!fall && r.quantity == PSL::RoadQuantity::PerMille && r.unitsPerStored == 1000.0) {
                fall = true;
                v = 10000.0;
            }
        });
        Velg(fil);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
        Vent();
    }
    ASSERT_TRUE(papir);
    ASSERT_TRUE(fall);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    const std::string& spoersmaal = bokser.Shown()[0].text;
    EXPECT_NE(spoersmaal.find(": lengden p\xE5 papiret 237800 blir 23780 (lengder p\xE5 papiret fra 0 til 23780 tideler "
                              "mm).\n"),
              std::string::npos)
        << spoersmaal;
    EXPECT_NE(spoersmaal.find(": fallet 10 blir 1 (fall som br\xF8k fra -1 til 1).\n"), std::string::npos) << spoersmaal;
    EXPECT_EQ(spoersmaal.find(" mm blir"), std::string::npos) << spoersmaal;
    EXPECT_EQ(spoersmaal.find("promilleverdien"), std::string::npos) << spoersmaal;
}
