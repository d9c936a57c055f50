// KOF centre line: the records and their columns, radius and clothoid records,
// the station's decimals, and alignments that cannot be written (refused before
// anything is written) or streams that fail.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace aligntest;

namespace {

std::string Export(const Horisontalkurvatur& h) {
    std::ostringstream out;
    hkurv::EksporterKOF(h, out);
    return out.str();
}

class KofTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        saved_ = *HentTallFormat(Profilnummer);
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, TallFormat{10, 3});
    }
    void TearDown() override {
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, saved_);
        MeldingskanalImp::Instans().ResetForTests();
    }
    TallFormat saved_;
};

TEST_F(KofTest, OneStraightGivesFiveLines) {
    Horisontalkurvatur h;
    Add(h, Straight({500000, 6600000}, {500000, 6600100}, 0, 100));
    EXPECT_EQ(Export(h),
              " 00 Senterlinje                                                     \n"
              " 09 91            Start                                             \n"
              " 05 0.000      1221      6600000.000  500000.000             Rettlin\n"
              " 05 100.000    1221      6600100.000  500000.000                    \n"
              " 09 99            Slutt                                             \n");
}

TEST_F(KofTest, CurvesAreFollowedByTheirRecords) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Arc({100, 0}, {150, 50}, 100, 100 + 25 * hkurv::kPi, -250));
    Add(h, Clothoid({150, 50}, {150, 150}, 178.54, 278.54, 0, 300, 150));
    Add(h, Straight({150, 150}, {150, 250}, 278.54, 378.54));
    std::istringstream lines(Export(h));
    std::vector<std::string> l;
    for (std::string s; std::getline(lines, s);) l.push_back(s);
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[3], " 05 100.000    1221            0.000     100.000             Sirkelb");
    EXPECT_EQ(l[4], " 08 141 -250.000 ");
    EXPECT_EQ(l[5].substr(0, 15), " 05 178.540    ");
    EXPECT_EQ(l[5].substr(l[5].size() - 7), "Klotoid");
    EXPECT_EQ(l[6], " 08 141 300.000 ");
    EXPECT_EQ(l[7], " 08 142 150.000 ");
    EXPECT_EQ(l[9].substr(0, 15), " 05 378.540    ");
    EXPECT_EQ(l[10].substr(0, 15), " 09 99         ");
}

TEST_F(KofTest, TheStationHasTheDecimalsOfItsFormatAndTenColumns) {
    TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, TallFormat{10, 2});
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {0, 1}, 123.456, 12345678.125));
    const std::string text = Export(h);
    EXPECT_NE(text.find(" 05 123.46     1221    "), std::string::npos) << text;
    // "12345678.13" is cut to its first ten characters.
    EXPECT_NE(text.find(" 05 12345678.1 1221    "), std::string::npos) << text;
}

// The end point is looked up by station, not taken from the first element that ends
// there: with elements 0-100 on y = 0 and 60-100 on y = 10, the element chosen for
// station 100 is the later one, so the end record lies on y = 10.
TEST_F(KofTest, TheEndPointIsThePointOfTheElementChosenForTheLastStation) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Straight({60, 10}, {100, 10}, 60, 100));
    ASSERT_EQ(h.FinnElementIndeks(100), 1u);
    std::istringstream lines(Export(h));
    std::vector<std::string> l;
    for (std::string s; std::getline(lines, s);) l.push_back(s);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[3], " 05 60.000     1221           10.000      60.000             Rettlin");
    EXPECT_EQ(l[4], " 05 100.000    1221           10.000     100.000                    ");

    // Three elements end at 100; the element chosen for 100 is one of the two that
    // begin at 50, never the first, which ends on y = 0.
    Horisontalkurvatur three;
    Add(three, Straight({0, 0}, {100, 0}, 0, 100));
    Add(three, Straight({50, 5}, {100, 5}, 50, 100));
    Add(three, Straight({50, 20}, {100, 20}, 50, 100));
    const unsigned chosen = three.FinnElementIndeks(100);
    const Point expected = three.Element(chosen).GiPunkt(100);
    std::istringstream lines3(Export(three));
    std::vector<std::string> l3;
    for (std::string s; std::getline(lines3, s);) l3.push_back(s);
    ASSERT_EQ(l3.size(), 7u);
    const std::string& last = l3[5];  // the end record, before the program record 99
    std::ostringstream want;
    want << " 05 100.000    1221     " << std::setw(12) << std::fixed << std::setprecision(3) << expected.y << ' '
         << std::setw(11) << expected.x << ' ';
    EXPECT_EQ(last.substr(0, want.str().size()), want.str());
    EXPECT_GT(expected.y, 1.0);  // not the first element, which ends on y = 0
}

TEST_F(KofTest, AlignmentsThatCannotBeWrittenAreRefusedFirst) {
    std::ostringstream out;
    Horisontalkurvatur empty;
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterKOF(empty, out); }), "Ingen element");
    Horisontalkurvatur clothoid;
    Add(clothoid, Straight({0, 0}, {100, 0}, 0, 100));
    Add(clothoid, Clothoid({100, 0}, {200, 10}, 100, 200, 0, 300, 150));
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterKOF(clothoid, out); }), "Klotoide støttes ikke");
    EXPECT_TRUE(out.str().empty());

    Horisontalkurvatur h;
    Chain(h);
    std::ostringstream bad;
    bad.setstate(std::ios::failbit);
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterKOF(h, bad); }), "Ugyldig fil");
    FullBuffer full(200);
    std::ostream small(&full);
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterKOF(h, small); }), "Skrivefeil");
}

}  // namespace
