// What a calculation or a move makes of the values it is given is held to the ranges
// of their kinds, as a typed value is. Every command that computes or moves values
// runs here with values at and just inside the ends of the station, coordinate and
// height ranges: it is either refused, naming the element and the value, with the
// project as it was, or the project it leaves saves and opens again to the same text.
// Its replay from a command history is held to the same, and a refusal there names the
// command's line too.

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "core/action/History.h"
#include "core/psl/TOStream_PSL.h"
#include "pipes/culverts/StikkrenneHandling.h"
#include "project/references/ParsellReferanser.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "ui/history/KommandoListe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

using hkurv::Point;
using Made = std::unique_ptr<Action::Command>;

struct Innstillinger : ParsellInnstillinger {
    bool Sikkerhetskopi() const override { return false; }
    bool Komprimering() const override { return false; }
};

// One command on the filled project (straight north from (0, 0) to station 300, a
// right arc of radius 200 to station 614.16 at (200, 500); VPIs at 0, 400 and 1000
// at heights 100, 108 and 102).
struct Case {
    const char* what;
    std::function<Made(Parsell&)> make;
    // Words of the refusal; null: the command is taken.
    const char* refusal;
    // Done to the project before the command, where it needs other elements.
    std::function<void(Parsell&)> prepare = {};
    // Words of the replay's refusal where the history's reader refuses the value
    // itself (it is outside its kind's range as stored, not only as made); null: the
    // replay refuses it as the command does.
    const char* readRefusal = nullptr;
};

// Two straights meeting at a right angle near the end of the station range and far
// out in the coordinates, for the arc between them.
void TwoStraights(Parsell& p) {
    const double x = 1e8 - 1000;
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(x, x), Point(x, x + 500), 999000.0, 999500.0));
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(x, x + 500), Point(x + 500, x + 500), 999500.0, 1e6));
    p.GiHorisontalkurvatur()->ErstattAlle(std::move(e));
}

// The middle VPI without its curve, so that its tangents can turn far.
void NoCurve(Parsell& p) {
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    Vinkelpunkt c(v.Element(1));
    c.SettRadius(0.0);
    unsigned i = 1;
    ASSERT_TRUE(v.Endre(c, i));
}

Made Stations(Parsell& p, double start) {
    return std::make_unique<HorisontalkurvaturHandling::BeregnProfilnummer>(*p.GiHorisontalkurvatur(), start,
                                                                           Point(0, 0));
}
Made Coordinates(Parsell& p, double x, double y) {
    return std::make_unique<HorisontalkurvaturHandling::BeregnKoordinater>(*p.GiHorisontalkurvatur(), Point(x, y),
                                                                          hkurv::Vector(0, 1));
}
Made Arc(Parsell& p, double radius) {
    return std::make_unique<HorisontalkurvaturHandling::BeregnSirkelbue>(*p.GiHorisontalkurvatur(), 1, radius);
}
Made Shift(Parsell& p, double dh) {
    return std::make_unique<VertikalkurvaturHandling::Hoeydeforskyv>(*p.GiVertikalkurvatur(), dh);
}
// The tangent from the second VPI to the last raised to the height given at the
// second's station: the second slides along the tangent before it.
Made RaiseTangent(Parsell& p, double height) {
    return std::make_unique<VertikalkurvaturHandling::FlyttTangent>(
        *p.GiVertikalkurvatur(), 1, tkl::geometry::Line(Point(400, height), tkl::linear_algebra::Vector(1, -0.01)));
}
Made Gradient(Parsell& p, int tangent, double gradient) {
    return std::make_unique<VertikalkurvaturHandling::EndreStigning>(*p.GiVertikalkurvatur(), tangent, gradient);
}
Made MoveLastVpi(Parsell& p, double station, double height) {
    return std::make_unique<VertikalkurvaturHandling::EndreVinkelpunkt>(
        *p.GiVertikalkurvatur(), Vinkelpunkt(Point(station, height), 0.0), 2);
}
Made MoveCulvert(Parsell& p, double station) {
    return std::make_unique<StikkrenneHandling::EndreStikkrenne>(*p.GiStikkrenner(),
                                                                Stikkrenne(station, 101.5, 14.0, 600, 0.02), 0);
}

class MadeValuesTest : public ::testing::Test {
protected:
    void SetUp() override { mappe = tavo::test::freshDir("madevalues"); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }

    // A filled project, prepared for the case.
    void Prepare(Parsell& p, const Case& c) {
        ASSERT_TRUE(p.Open());
        Fyll(p);
        if (c.prepare) c.prepare(p);
        p.SetDirty(false);
    }

    static std::string HistoryText(const Action::Command& done) {
        Action::History history;
        history.Add(done);
        std::ostringstream text;
        PSL::TOStream_PSL out(text);
        history.Write(out);
        return text.str();
    }

    fs::path mappe;
    ParsellReferanser referanser;
    PersistentReference::ScopedMaster master{referanser};
};

}  // namespace

TEST_F(MadeValuesTest, EveryCalculationAndMoveIsRefusedOrItsProjectOpensAgainAsSaved) {
    const Case cases[] = {
        // Re-stationing counts on from the start: the first element ends 300 beyond it.
        {"stations from the largest", [](Parsell& p) { return Stations(p, 1e6); },
         "Element 1 (rettlinje) ville f\xE5 profilnummeret 1000300, som er utenfor"},
        {"stations from just below the largest", [](Parsell& p) { return Stations(p, 1e6 - 0.01); },
         "Element 1 (rettlinje) ville f\xE5 profilnummeret 1000299.99, som er utenfor"},
        {"stations ending just below the largest", [](Parsell& p) { return Stations(p, 999385); }, nullptr},
        {"stations from the smallest", [](Parsell& p) { return Stations(p, -1e6); }, nullptr},
        {"stations from just above the smallest", [](Parsell& p) { return Stations(p, -1e6 + 0.01); }, nullptr},
        // Coordinates are laid out from the start point: north 300 m, then 200 m east.
        {"coordinates from the largest northing", [](Parsell& p) { return Coordinates(p, 0, 1e8); },
         "Element 1 (rettlinje) ville f\xE5 koordinaten 100000300, som er utenfor"},
        {"coordinates from the largest easting", [](Parsell& p) { return Coordinates(p, 1e8, 0); },
         "Element 2 (sirkelbue) ville f\xE5 koordinaten 100000200, som er utenfor"},
        {"coordinates from just below the largest easting", [](Parsell& p) { return Coordinates(p, 1e8 - 0.01, 0); },
         "Element 2 (sirkelbue) ville f\xE5 koordinaten 100000199.99, som er utenfor"},
        {"coordinates from the smallest", [](Parsell& p) { return Coordinates(p, -1e8, -1e8); }, nullptr},
        {"coordinates ending just inside the largest",
         [](Parsell& p) { return Coordinates(p, 1e8 - 200.01, 1e8 - 500.01); }, nullptr},
        // An arc between straights at the end of the station range and far out.
        {"an arc at the largest stations", [](Parsell& p) { return Arc(p, 100); }, nullptr, TwoStraights},
        {"an arc of the largest radius", [](Parsell& p) { return Arc(p, 1e6); }, "For stor radius", TwoStraights},
        // Heights shifted: the highest VPI is at 108, the lowest at 100.
        {"a shift by the largest height", [](Parsell& p) { return Shift(p, 1e5); },
         "Vinkelpunkt 1 (profilnummer 0) ville f\xE5 h\xF8yden 100100, som er utenfor"},
        {"a shift just past the largest height", [](Parsell& p) { return Shift(p, 1e5 - 107.99); },
         "Vinkelpunkt 2 (profilnummer 400) ville f\xE5 h\xF8yden 100000.01, som er utenfor"},
        {"a shift to the largest height", [](Parsell& p) { return Shift(p, 1e5 - 108); }, nullptr},
        {"a shift by the smallest height", [](Parsell& p) { return Shift(p, -1e5); }, nullptr},
        // A tangent raised far slides its VPI along the other tangent beyond the stations.
        {"a tangent raised to the largest height", [](Parsell& p) { return RaiseTangent(p, 1e5); },
         "Vinkelpunkt 2 (profilnummer 400) ville f\xE5 profilnummeret"},
        {"a tangent raised just below the largest height", [](Parsell& p) { return RaiseTangent(p, 1e5 - 0.01); },
         "Vinkelpunkt 2 (profilnummer 400) ville f\xE5 profilnummeret"},
        {"a tangent raised a metre", [](Parsell& p) { return RaiseTangent(p, 109); }, nullptr},
        // The first tangent turned about the first VPI: the second slides along the
        // tangent after it, the first stays. A gradient keeps the range it is typed in
        // (1000 per mille either way); the second tangent turned about the second VPI
        // lifts or lowers the last.
        {"the steepest gradient", [](Parsell& p) { return Gradient(p, 0, 1.0); }, nullptr, NoCurve},
        {"the steepest fall", [](Parsell& p) { return Gradient(p, 1, -1.0); }, nullptr, NoCurve},
        {"a gradient just past the steepest", [](Parsell& p) { return Gradient(p, 0, 1.00001); },
         "Tangent 1 (fra profilnummer 0) ville f\xE5 promilleverdien 1000.01, som er utenfor", NoCurve,
         " har promilleverdien 1000.01, som er utenfor"},
        {"a gradient of 100 m/m", [](Parsell& p) { return Gradient(p, 0, 100); },
         "Tangent 1 (fra profilnummer 0) ville f\xE5 promilleverdien 100000, som er utenfor", {},
         " har promilleverdien 100000, som er utenfor"},
        {"the steepest gradient the curve cannot follow", [](Parsell& p) { return Gradient(p, 0, 1.0); },
         "Flytting av tangent sviktet"},
        {"a gently changed gradient", [](Parsell& p) { return Gradient(p, 0, 0.03); }, nullptr},
        // Table moves keep the ranges of what they bring in.
        {"the last VPI moved to the largest station", [](Parsell& p) { return MoveLastVpi(p, 1e6, 102); }, nullptr},
        {"the last VPI moved past the largest station", [](Parsell& p) { return MoveLastVpi(p, 1e6 + 0.01, 102); },
         "Vinkelpunkt #3 ville f\xE5 profilnummeret 1000000.01, som er utenfor"},
        {"a culvert moved to the largest station", [](Parsell& p) { return MoveCulvert(p, 1e6); }, nullptr},
        {"a culvert moved to the smallest station", [](Parsell& p) { return MoveCulvert(p, -1e6); }, nullptr},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeldingskanalImp::Instans().ResetForTests();
        Parsell p;
        Prepare(p, c);
        referanser.SettParsell(&p);
        const std::string before = Kropp(p);
        Made command = c.make(p);
        // Done as the history does it, but without its check of what was typed
        // (IsValid), so that a value past its range is refused by the command itself.
        Action::History history;
        std::string refused;
        try {
            command->Do();
            history.Add(*command);
        } catch (const std::exception& e) {
            refused = e.what();
        }
        if (c.refusal) {
            EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
            EXPECT_EQ(Kropp(p), before);
            EXPECT_FALSE(p.IsDirty());
            EXPECT_EQ(history.Size(), 0u);
        } else {
            ASSERT_EQ(refused, "");
            ASSERT_EQ(history.Size(), 1u);
            EXPECT_NE(Kropp(p), before);
            Innstillinger inn;
            p.SettInnstillinger(&inn);
            p.SetDocPath(mappe / ("made" + std::to_string(++saved) + ".psl"));
            ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
            Parsell opened;
            ASSERT_TRUE(opened.Open(mappe / ("made" + std::to_string(saved) + ".psl"))) << opened.GiFeilmelding();
            EXPECT_EQ(Kropp(opened), Kropp(p));
        }

        // The same command replayed from a history on the project as it was.
        const std::string file = HistoryText(c.refusal ? *command : history.At(0));
        Parsell fresh;
        Prepare(fresh, c);
        referanser.SettParsell(&fresh);
        Action::History replayed;
        std::istringstream in(file);
        if (c.refusal) {
            try {
                kommandoliste::SpillAv(in, replayed, [] { return true; });
                ADD_FAILURE() << "the history was replayed";
            } catch (const kommandoliste::Feil& e) {
                const std::string words = e.what();
                if (c.readRefusal) {
                    // Named by the line of the history where reading stopped.
                    EXPECT_EQ(words.rfind("Linje ", 0), 0u) << words;
                    EXPECT_NE(words.find(c.readRefusal), std::string::npos) << words;
                } else {
                    EXPECT_NE(words.find(c.refusal), std::string::npos) << words;
                    EXPECT_NE(words.find("\" p\xE5 linje "), std::string::npos) << words;
                    EXPECT_NE(words.find(" kan ikke utf\xF8res ("), std::string::npos) << words;
                }
            }
            EXPECT_EQ(Kropp(fresh), before);
            EXPECT_FALSE(fresh.IsDirty());
        } else {
            ASSERT_TRUE(kommandoliste::SpillAv(in, replayed, [] { return true; }));
            EXPECT_EQ(Kropp(fresh), Kropp(p));
        }
        referanser.SettParsell(nullptr);
    }
}

// A VPI change the alignment's geometry refuses (its height is inside its range) is
// refused on replay naming the command's line, the value and the rule it breaks.
TEST_F(MadeValuesTest, AReplayedVpiChangeTheGeometryRefusesNamesItsLineValueAndReason) {
    const Case none{"", {}, nullptr};
    Parsell p;
    Prepare(p, none);
    referanser.SettParsell(&p);
    const std::string before = Kropp(p);
    // A history with a harmless change first, so that the refused one is not on the
    // first lines.
    Action::History recorded;
    std::uint32_t now = 0;
    recorded.SetTickSource([&now] { return now += 10000; });  // never merged
    recorded.Add(*MoveCulvert(p, 330));
    recorded.Add(VertikalkurvaturHandling::EndreVinkelpunkt(*p.GiVertikalkurvatur(),
                                                            Vinkelpunkt(Point(400, 100000), 2000.0), 1));
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    recorded.Write(out);
    const std::string file = text.str();
    // The line of the refused command's values (the VPI's text, with its height), not
    // its header's.
    const std::size_t header = file.find("CVKE 1\n");
    ASSERT_NE(header, std::string::npos);
    const std::size_t values = file.find(" 100000", header);
    ASSERT_NE(values, std::string::npos);
    const long line = 1 + static_cast<long>(std::count(file.begin(), file.begin() + values, '\n'));
    ASSERT_GT(line, 1 + static_cast<long>(std::count(file.begin(), file.begin() + header, '\n')));

    Action::History replayed;
    std::istringstream in(file);
    try {
        kommandoliste::SpillAv(in, replayed, [] { return true; });
        ADD_FAILURE() << "the history was replayed";
    } catch (const kommandoliste::Feil& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Kommandoen \"endring av vinkelpunkt #2\" p\xE5 linje " + std::to_string(line) +
                      " kan ikke utf\xF8res (Endre sviktet: vinkelpunktet i profilnummer 400 med h\xF8yden 100000 "
                      "kan ikke brukes, fordi stigningen fra forrige vinkelpunkt blir 249750 \x89, brattere enn "
                      "100000 \x89). Prosjektet er ikke endret.");
    }
    EXPECT_EQ(Kropp(p), before);
    EXPECT_EQ(replayed.Size(), 0u);
    referanser.SettParsell(nullptr);
}
