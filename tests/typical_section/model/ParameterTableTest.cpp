// The fixed table of road parameters: every id's name, unit, default, base value and
// sides, and the parameters a new typical section builds from it.

#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParametre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// Holds a second, hand-written copy of the road parameter table and checks the program's table and
// the parameters built from it against that copy. One loop goes through the rows and looks at the
// lookup functions first, then at the left and right parameters made for the same id. The default
// is the constant a new parameter starts with; the base value is a separate number that may differ
// or be absent. The remaining tests check the counts, the order and the refusal of ids outside the
// table. A deliberate change to the program's table therefore has to be repeated here.
struct Expected {
    int id;
    const char* name;
    const char* unit;
    double standard;
    std::optional<double> base;
    bool bothSides;
};

constexpr bool B = true;   // one parameter per side
constexpr bool L = false;  // left only

// Default and base value are easily confused. Id 3 starts at 0.12 but has 0.25 as its base, id 55
// has them with opposite signs, and id 58 has no base at all, which is not the same as a base of
// 0.
const Expected kTable[] = {
    {0, "Midtrabatt, bredde", "m", 0, 0, B},
    {1, "Midtrabatt, tverrfall", "%", 0, 0, B},
    {2, "Midtrabatt, dekke, tykkelse", "m", 0.04, 0.04, L},
    {3, "Midtrabatt, bærelag 1, tykkelse", "m", 0.12, 0.25, L},
    {4, "Midtrabatt, bærelag 2, tykkelse", "m", 0, 0, L},
    {5, "Midtrabatt, forsterkningslag 1, tykkelse", "m", 0.4, 0.5, L},
    {6, "Midtrabatt, forsterkningslag 2, tykkelse", "m", 0, 0, L},
    {7, "Midtrabatt, kantstein, vis", "m", 0, 0, B},
    {8, "Midtrabatt, kantstein, høyde", "m", 0.21, 0.21, B},
    {9, "Midtrabatt, kantstein, bredde", "m", 0.13, 0.13, B},
    {10, "Midtrabatt, kantstein, avfasing", "m", 0.02, 0.02, B},
    {11, "Midtrabatt, rekkverksrom, bredde", "m", 0, 0.5, B},
    {12, "Midtrabatt, rekkverksrom, tverrfall", "%", 3, 3, B},
    {13, "Midtrabatt, skulder, bredde", "m", 0, 0.5, B},
    {14, "Midtrabatt, skulder, tverrfall", "%", 3, 3, B},
    {15, "Midtrabatt, skulder, dekke, tykkelse", "m", 0, 0, B},
    {16, "Kjørebane, bredde", "m", 3.5, 3.5, B},
    {17, "Kjørebane, tverrfall", "%", 3, 3, B},
    {18, "Kjørebane, dekke, tykkelse", "m", 0.04, 0.04, L},
    {19, "Kjørebane, bærelag 1, tykkelse", "m", 0.12, 0.25, L},
    {20, "Kjørebane, bærelag 2, tykkelse", "m", 0, 0, L},
    {21, "Kjørebane, forsterkningslag 1, tykkelse", "m", 0.4, 0.5, L},
    {22, "Kjørebane, forsterkningslag 2, tykkelse", "m", 0, 0, L},
    {23, "Breddeutvidelse", "m", 0, 0, B},
    {24, "Breddeutvidelse, tverrfall", "%", 3, 3, B},
    {25, "Skulder, bredde", "m", 0.5, 0.5, B},
    {26, "Skulder, tverrfall", "%", 3, 3, B},
    {27, "Skulder, dekke, tykkelse", "m", 0, 0, B},
    {28, "Rekkverksrom, bredde", "m", 0, 0, B},
    {29, "Rekkverksrom, tverrfall", "%", 0, 3, B},
    {30, "Fortau, kantstein, vis", "m", 0, 0, B},
    {31, "Fortau, kantstein, høyde", "m", 0.21, 0.21, B},
    {32, "Fortau, kantstein, bredde", "m", 0.13, 0.13, B},
    {33, "Fortau, kantstein, avfasing", "m", 0.02, 0.02, B},
    {34, "Fortau, rabatt 1, bredde", "m", 0, 0, B},
    {35, "Fortau, rabatt 1, tverrfall", "%", 0, 0, B},
    {36, "Fortau, rabatt 2, bredde", "m", 0, 0, B},
    {37, "Fortau, rabatt 2, tverrfall", "%", 0, 0, B},
    {38, "Fortau, rabatt, dekke, tykkelse", "m", 0.05, 0.05, B},
    {39, "Fortau, rabatt, bærelag 1, tykkelse", "m", 0.07, 0.07, B},
    {40, "Fortau, rabatt, bærelag 2, tykkelse", "m", 0, 0, B},
    {41, "Fortau, rabatt, forsterkningslag 1, tykkelse", "m", 0.15, 0.15, B},
    {42, "Fortau, rabatt, forsterkningslag 2, tykkelse", "m", 0, 0, B},
    {43, "Fortau, rabatt, kantstein, vis", "m", 0, 0, B},
    {44, "Fortau, rabatt, kantstein, høyde", "m", 0.21, 0.21, B},
    {45, "Fortau, rabatt, kantstein, bredde", "m", 0.13, 0.13, B},
    {46, "Fortau, rabatt, kantstein, avfasing", "m", 0.02, 0.02, B},
    {47, "Fortau, bredde", "m", 0, 0, B},
    {48, "Fortau, tverrfall", "%", -3, -3, B},
    {49, "Fortau, dekke, tykkelse", "m", 0.05, 0.05, B},
    {50, "Fortau, bærelag 1, tykkelse", "m", 0.07, 0.07, B},
    {51, "Fortau, bærelag 2, tykkelse", "m", 0, 0, B},
    {52, "Fortau, forsterkningslag 1, tykkelse", "m", 0.15, 0.15, B},
    {53, "Fortau, forsterkningslag 2, tykkelse", "m", 0, 0, B},
    {54, "Fortau, skulder, bredde", "m", 0, 0, B},
    {55, "Fortau, skulder, tverrfall", "%", -3, 3, B},
    {56, "Fortau, skulder, dekke, tykkelse", "m", 0, 0, B},
    {57, "Fortau, rekkverksrom, bredde", "m", 0, 0, B},
    {58, "Fortau, rekkverksrom, tverrfall", "%", -3, std::nullopt, B},
    {59, "Sidegrøft, kantstein, vis", "m", 0, 0, B},
    {60, "Sidegrøft, kantstein, høyde", "m", 0.21, 0.21, B},
    {61, "Sidegrøft, kantstein, bredde", "m", 0.13, 0.13, B},
    {62, "Sidegrøft, kantstein, avfasing", "m", 0.02, 0.02, B},
    {63, "Sidegrøft, type (1=dyp, 0=grunn)", "/", 1, 1, B},
    {64, "Sidegrøft, dybde", "m", 0.5, 0.5, B},
    {65, "Sidegrøft, helling", "m/m", 0.667, 0.667, B},
    {66, "Sidegrøft, bunn, bredde", "m", 0.5, 0.5, B},
    {67, "Overbygning, helling", "m/m", 0.667, 0.667, B},
    {68, "Fylling, helling", "m/m", 0.667, 0.667, B},
    {69, "Fyllingsfot, type (1=dyp, 0=grunn)", "/", 0, 0, B},
    {70, "Skjæring, jord, helling", "m/m", 0.667, 0.667, B},
    {71, "Skjæring, fjell, helling", "m/m", 10, 10, B},
    {72, "Fjellhylle, bredde", "m", 0.5, 0.5, B},
    {73, "Dypsprengning, dybde", "m", 0.75, 0.75, L},
    {74, "Dypsprengning, tverrfall", "%", 10, 10, B},
    {75, "Dypsprengning, dreneringsflate, tverrfall", "%", -25, -25, B},
    {76, "Flåsprengning, dybde", "m", 1, 1, L},
    {77, "Avbrudd, avstand", "m", 1000, 1000, B},
    {78, "Sideforskyvning", "m", 0, 0, L},
};

// Stops the build when an id is added or removed without a matching row here; the loop below could
// not notice a missing row by itself.
static_assert(sizeof(kTable) / sizeof(kTable[0]) == kAntallVegParametre);

TEST(VegParameterTable, EveryIdHasItsNameUnitDefaultBaseAndSides) {
    Normalprofil::Parametre parametre;
    for (const Expected& e : kTable) {
        // Names the id in each failure message, since the same checks run for all the rows.
        SCOPED_TRACE("id " + std::to_string(e.id));
        EXPECT_EQ(VegParameterNavn(e.id), e.name);
        // Turning the expected unit into a std::string makes this a comparison of text, not of two
        // pointers.
        EXPECT_EQ(VegParameterRadFor(e.id).enhet, std::string(e.unit));
        // Compares two optionals exactly: an empty one equals only another empty one, so a base of
        // 0 does not pass for a missing base.
        EXPECT_EQ(VegParameterBasisverdi(e.id), e.base);
        EXPECT_EQ(ErSideuavhengig(e.id), !e.bothSides);

        // GiSide gives the bare slots of one side, which may be null, while GiParameter resolves a
        // shared id to its left parameter. Both ways in are checked.
        const Normalprofil::Parameter* left = parametre.GiSide(0)[e.id];
        // Ends the test on a null pointer, because the lines below dereference it.
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->GiNavn(), e.name);
        EXPECT_EQ(left->GiEnhet(), e.unit);
        EXPECT_EQ(left->GiTillegg(), "Venstre");
        EXPECT_DOUBLE_EQ(left->GiKonstant(), e.standard);
        // A new parameter has its constant and no points, so its value is the default at any
        // station.
        EXPECT_EQ(left->GiAntall(), 0u);
        EXPECT_EQ(left->GiTittel(), std::string(e.name) + " - Venstre");

        const Normalprofil::Parameter* right = parametre.GiSide(1)[e.id];
        if (e.bothSides) {
            ASSERT_NE(right, nullptr);
            // Ids with two sides must have two objects; otherwise a change on the right would show
            // on the left as well.
            EXPECT_NE(right, left);
            EXPECT_EQ(right->GiNavn(), e.name);
            EXPECT_EQ(right->GiTillegg(), "Høyre");
            EXPECT_DOUBLE_EQ(right->GiKonstant(), e.standard);
            EXPECT_EQ(parametre.GiParameter(e.id, 1), right);
            EXPECT_EQ(parametre.GiParameter(e.id, 7), right) << "any non-zero side is the right";
        } else {
            EXPECT_EQ(right, nullptr);
            // The right slot is empty for a shared id, yet asking for side 1 still succeeds and
            // gives the left object. Code that reads the slots directly has to handle the null
            // itself.
            EXPECT_EQ(parametre.GiParameter(e.id, 1), left);
        }
    }
}

TEST(VegParameterTable, SidesHold79And66ParametersInTheTablesOrder) {
    Normalprofil::Parametre parametre;
    int left = 0;
    int right = 0;
    for (int id = 0; id < kAntallVegParametre; ++id) {
        // Adds 1 for an occupied slot and 0 for an empty one.
        left += parametre.GiSide(0)[id] != nullptr;
        right += parametre.GiSide(1)[id] != nullptr;
    }
    EXPECT_EQ(left, 79);
    EXPECT_EQ(right, 66);
    // The full list is 79 + 66 = 145 long, so the 13 empty slots on the right are left out of it
    // and its index is not an id.
    EXPECT_EQ(parametre.AlleParametre().size(), 145u);
    EXPECT_EQ(parametre.GiSide(1)[2], nullptr);
    EXPECT_EQ(parametre.GiParameter(2, 1), parametre.GiSide(0)[2]);

    // The two arrays are in id order and cover every id once.
    int previous = -1;
    for (const VegParameterRad& rad : TosidigeVegParametre()) {
        // Strictly rising ids rule out duplicates as well as disorder.
        EXPECT_GT(rad.id, previous);
        previous = static_cast<int>(rad.id);
    }
    EXPECT_EQ(TosidigeVegParametre().size(), 66u);
    // 66 ids with two sides and 13 shared ones add up to the 79 of the table.
    EXPECT_EQ(SideuavhengigeVegParametre().size(), 13u);
}

TEST(VegParameterTable, Id53TakesItsNameFromString22216) {
    // Pins the string number apart from the text, so pointing the id at another string with the
    // same wording would still be noticed.
    EXPECT_EQ(VegParameterRadFor(53).navnId, 22216);
    EXPECT_EQ(VegParameterNavn(53), "Fortau, forsterkningslag 2, tykkelse");
}

TEST(VegParameterTable, IdsOutsideTheTableAreRefused) {
    // Ids run from 0 to 78, so 79 is the first one past the end. It and -1 must throw, not read
    // outside the table.
    EXPECT_THROW(VegParameterRadFor(79), std::out_of_range);
    EXPECT_THROW(VegParameterRadFor(-1), std::out_of_range);
    Normalprofil::Parametre parametre;
    // The lookup in a parameter set refuses the same id with the same exception type, so callers
    // can treat both alike.
    EXPECT_THROW(parametre.GiParameter(79, 0), std::out_of_range);
}

}  // namespace
