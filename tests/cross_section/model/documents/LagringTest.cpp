// The stored form of the registered cross-section ("LTPR" 3 with "TVPR" 1): golden
// text with every kind of boundary, round trips, the older versions 1 and 2, and
// damaged input refused with the cross-section left as it was; the current reading
// document around every read.

#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/support/Tolerances.h"

#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/psl/TIStream_PSL.h"
#include "ground/boundaries/LeseDokument.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace cstest;
namespace tol = testsupport::tolerance;

namespace {

// Reads PSL text into the cross-section with its own Read.
void LesInn(Tverrprofil& t, const std::string& tekst) { testsupport::ReadPslInto(t, tekst); }

// A cross-section at 120.5 with a map terrain of three points, a levelled
// mass-replacement bottom and a drill-depth rock top.
std::unique_ptr<EnkeltTverrprofil> Fullt(TestTverrprofilSkaper& skaper) {
    auto t = skaper.LagNy(120.5);
    t->SettLagskille(0, KartLinje({{-10, 3}, {0, 2.5}, {10, 2}}).release());
    t->SettLagskille(1, t->OpprettLagskille(1, kNivellement).release());
    t->GiLagskille(1)->SettVerdiISenter(1.25);
    t->SettLagskille(2, t->OpprettLagskille(2, kBordybde).release());
    t->GiLagskille(2)->SettVerdiISenter(-1.0);
    return t;
}

const char* const kFullt =
    "LTPR 3\n"
    "TVPR 1\n"
    "120.5\n"
    "KALD 1\n"
    "3\n"
    "-10 3\n"
    "0 2.5\n"
    "10 2\n"
    "NILD 1\n"
    "1\n"
    "1.25 0 0\n"
    "BDLD 1\n"
    "1\n"
    "0 3.5\n";

// Slope measurements on the terrain and a water-level rod on the rock top, each with
// a centre height and a row on each side.
const char* const kTodelt =
    "LTPR 3\n"
    "TVPR 1\n"
    "7\n"
    "SKLD 2\n"
    "3\n"
    "4 -0.1\n"
    "5 0\n"
    "3 0.05\n"
    "1\n"
    "NULL\n"
    "WALD 2\n"
    "2\n"
    "1 0\n"
    "2 -0.5\n"
    "0\n";

}  // namespace

class LagringTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(CurrentReadingDocument(), nullptr); }
    TestTverrprofilSkaper skaper;
};

TEST_F(LagringTest, GoldenTextAndRoundTrip) {
    auto t = Fullt(skaper);
    EXPECT_EQ(Psl(*t), kFullt);
    for (const char* tekst : {kFullt, kTodelt}) {
        SCOPED_TRACE(tekst);
        auto lest = skaper.LagNy(0.0);
        LesInn(*lest, tekst);
        EXPECT_EQ(Psl(*lest), tekst);
        EXPECT_EQ(lest->GiProfilnummer(), tekst == kFullt ? 120.5 : 7.0);
        // The boundaries know their surface and station, and their tables are the
        // cross-section's child documents.
        for (int n = 0; n < kAntallFlater; ++n) {
            KorrigertLagskille* b = lest->GiLagskille(n);
            if (!b) continue;
            EXPECT_EQ(b->GiFlate(), n);
            EXPECT_EQ(b->GiProfilnummer(), lest->GiProfilnummer());
            EXPECT_EQ(b->GiDokument()->GetParentDoc(), lest.get());
        }
    }
    // The boundaries compute as they did.
    auto lest = skaper.LagNy(0.0);
    LesInn(*lest, kFullt);
    ASSERT_TRUE(lest->Beregn());
    EXPECT_NEAR(lest->GiLagskille(0)->GiHoeyde(5), 2.25, tol::kExact);
    EXPECT_NEAR(lest->GiLagskille(1)->GiHoeyde(0), 1.25, tol::kExact);
    EXPECT_NEAR(lest->GiLagskille(2)->GiHoeyde(0), -1.0, tol::kExact);
    EXPECT_EQ(dynamic_cast<BordybdeLagskille&>(*lest->GiLagskille(2)).GiReferanse(), lest->GiLagskille(0));
}

TEST_F(LagringTest, EveryKindOnEverySurfaceRoundTrips) {
    for (int kode : {kKart, kNivellement, kWaterstang, kSkraamaal, kBordybde}) {
        for (int n = kode == kBordybde ? 1 : 0; n < kAntallFlater; ++n) {
            SCOPED_TRACE(std::to_string(kode) + " on " + std::to_string(n));
            auto t = skaper.LagNy(33.0);
            if (n != 0) t->SettHoeyde(0, "4");
            t->SettLagskille(n, t->OpprettLagskille(n, kode).release());
            ASSERT_TRUE(t->GiLagskille(n)->SettVerdiISenter(2.0));
            const std::string tekst = Psl(*t);
            auto lest = skaper.LagNy(0.0);
            LesInn(*lest, tekst);
            EXPECT_EQ(Psl(*lest), tekst);
            EXPECT_EQ(EnkeltTverrprofil::LagskilleType(lest->GiLagskille(n)), kode);
        }
    }
}

TEST_F(LagringTest, OlderVersions) {
    // Versions 1 and 2 have no "TVPR" part. Version 1: an integer flag before each
    // surface; all three 0 still makes the air and soil layers.
    auto t = skaper.LagNy(0.0);
    LesInn(*t, "LTPR 1\n55\n0\n0\n0\n");
    EXPECT_EQ(t->GiProfilnummer(), 55.0);
    ASSERT_EQ(t->GiAntall(), 2u);
    EXPECT_EQ(t->GiLag(0).GiLagType(), kLuft);
    EXPECT_EQ(t->GiLag(1).GiLagType(), kJord);
    EXPECT_EQ(Psl(*t), "LTPR 3\nTVPR 1\n55\nNULL\nNULL\nNULL\n");

    auto v1 = skaper.LagNy(0.0);
    LesInn(*v1, "LTPR 1\n120.5\n1\nKALD 1\n3\n-10 3\n0 2.5\n10 2\n1\nNILD 1\n1\n1.25 0 0\n"
                "1\nBDLD 1\n1\n0 3.5\n");
    EXPECT_EQ(Psl(*v1), kFullt);

    auto v2 = skaper.LagNy(0.0);
    std::string tekst = kFullt;
    tekst.replace(0, 14, "LTPR 2\n");
    LesInn(*v2, tekst);
    EXPECT_EQ(Psl(*v2), kFullt);
}

TEST_F(LagringTest, DamagedInputLeavesTheCrossSectionAsItWas) {
    const std::vector<std::pair<std::string, std::string>> skadet{
        {"a newer version", "LTPR 4\nTVPR 1\n1\nNULL\nNULL\nNULL\n"},
        {"a newer base part", "LTPR 3\nTVPR 2\n1\nNULL\nNULL\nNULL\n"},
        {"another object", "LTPS 3\nTVPR 1\n1\nNULL\nNULL\nNULL\n"},
        {"cut after the station", "LTPR 3\nTVPR 1\n1\n"},
        {"cut inside a boundary", "LTPR 3\nTVPR 1\n1\nKALD 1\n3\n-10 3\n"},
        {"a station that is no number", "LTPR 3\nTVPR 1\nen\nNULL\nNULL\nNULL\n"},
        {"an infinite station", "LTPR 3\nTVPR 1\ninf\nNULL\nNULL\nNULL\n"},
        {"a class without creator", "LTPR 3\nTVPR 1\n1\nXXXX 1\nNULL\nNULL\n"},
        {"a point where a boundary belongs", "LTPR 3\nTVPR 1\n1\nVKTR 1\nNULL\nNULL\n"},
        {"two points at one offset", "LTPR 3\nTVPR 1\n1\nKALD 1\n2\n0 1\n0 2\nNULL\nNULL\n"},
        {"a flag of version 1 without its object", "LTPR 1\n1\n1\n"},
        {"a flag of version 1 that is no number", "LTPR 1\n1\nja\n"},
    };
    for (const auto& [navn, tekst] : skadet) {
        SCOPED_TRACE(navn);
        auto t = Fullt(skaper);
        EXPECT_ANY_THROW(LesInn(*t, tekst));
        EXPECT_EQ(Psl(*t), kFullt);
        EXPECT_EQ(CurrentReadingDocument(), nullptr);
    }
    // The error that names the object that is no measured boundary.
    auto t = Fullt(skaper);
    EXPECT_THROW(LesInn(*t, "LTPR 3\nTVPR 1\n1\nTVPR 1\nNULL\nNULL\n"), Persistent::XType);
}

TEST_F(LagringTest, TheCrossSectionIsTheReadingDocumentWhileItReads) {
    // Around the read the previous reading document stands.
    platform::Document annet;
    ReadingDocumentScope ytre(&annet);
    auto t = skaper.LagNy(0.0);
    LesInn(*t, kFullt);
    EXPECT_EQ(CurrentReadingDocument(), &annet);
    for (int n = 0; n < kAntallFlater; ++n) EXPECT_EQ(t->GiLagskille(n)->GiDokument()->GetParentDoc(), t.get());
    EXPECT_ANY_THROW(LesInn(*t, "LTPR 3\nTVPR 1\n1\nKALD 1\n3\n"));
    EXPECT_EQ(CurrentReadingDocument(), &annet);
    SetCurrentReadingDocument(nullptr);
    static_cast<void>(ytre);
}

TEST_F(LagringTest, TheClassRegistryReadsBothTags) {
    // The creators make empty cross-sections without a parent or a profile.
    std::istringstream inn(std::string("TVPR 1\n") + kFullt);
    PSL::TIStream_PSL psl(inn);
    std::unique_ptr<Persistent::Class> tvpr = Persistent::ReadObject(psl);
    ASSERT_NE(dynamic_cast<Tverrprofil*>(tvpr.get()), nullptr);
    EXPECT_EQ(dynamic_cast<EnkeltTverrprofil*>(tvpr.get()), nullptr);
    EXPECT_EQ(Psl(*tvpr), "TVPR 1\n");
    std::unique_ptr<Persistent::Class> ltpr = Persistent::ReadObject(psl);
    auto* t = dynamic_cast<EnkeltTverrprofil*>(ltpr.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetParentDoc(), nullptr);
    EXPECT_EQ(t->GiKonstruksjonsprofil(), nullptr);
    EXPECT_EQ(Psl(*t), kFullt);
    EXPECT_EQ(t->Clone(), nullptr);
}
