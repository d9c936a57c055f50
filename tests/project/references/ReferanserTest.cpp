// The object references of the open project.

#include "project/references/ParsellReferanser.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "typical_section/model/NormalprofilParameter.h"

#include <gtest/gtest.h>

using namespace projecttest;

namespace {

// Returns the message of a std::logic_error, or a fixed text when nothing is thrown, so a missing
// error shows up as a plain string mismatch. Exceptions of other types pass through and fail the
// test.
std::string Feil(const std::function<void()>& steg) {
    try {
        steg();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "(ingen feil)";
}

class ReferanserTest : public ::testing::Test {
protected:
    // A failed Open ends the test before its body runs. Since r is given the address of p and is
    // declared after it, r is destroyed first.
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        r.SettParsell(&p);
    }
    Parsell p;
    ParsellReferanser r;
};

}  // namespace

TEST_F(ReferanserTest, DocumentsByTagAndBack) {
    const std::pair<PersistentReference::Object*, const char*> tabell[] = {
        {&p, "PARS"},
        {p.GiHorisontalkurvatur(), "HKRV"},
        {p.GiVertikalkurvatur(), "VKRV"},
        {p.GiNormalprofil(), "VEGD"},
        {p.GiLedninger(), "LDNR"},
        {p.GiStikkrenner(), "STRR"},
        {&p.GiLedninger()->Element(2), "LEDN#2"},
    };
    for (const auto& [objekt, tekst] : tabell) {
        EXPECT_EQ(r.CreateReference(objekt), tekst);
        EXPECT_EQ(r.Dereference(tekst), objekt) << tekst;
    }
}

TEST_F(ReferanserTest, PipeReferenceFollowsThePosition) {
    EXPECT_EQ(r.Dereference("LEDN#1"), &p.GiLedninger()->Element(1));
    unsigned null = 0;
    ASSERT_TRUE(p.GiLedninger()->Slett(null));
    // The reference stores an index, not an identity: once entry 0 is deleted, the same text
    // resolves to whichever pipe now stands at 1.
    EXPECT_EQ(r.Dereference("LEDN#1"), &p.GiLedninger()->Element(1));
    EXPECT_EQ(p.GiLedninger()->Element(1).GiTittel(), "Bunn ov.v.");
}

TEST_F(ReferanserTest, TypicalSectionParameters) {
    Normalprofil& n = *p.GiNormalprofil();
    for (int side : {0, 1}) {
        Normalprofil::Parameter* par = n.GiParameter(0, side);
        const std::string ref = r.CreateReference(par);
        // An empty addition is written as "-", so the reference keeps its third part.
        EXPECT_EQ(ref, "VPAR#" + par->GiNavn() + "#" + (par->GiTillegg().empty() ? "-" : par->GiTillegg()));
        EXPECT_EQ(r.Dereference(ref), par) << ref;
    }
    EXPECT_EQ(Feil([&] { r.Dereference("VPAR#Finnes ikke#Venstre"); }), "FinnVegParameter: Ukjent referanse!");
    // Without the second '#' the text cannot be split into name and addition, which is reported as
    // corrupt; a well-formed but unmatched name is reported as unknown.
    EXPECT_EQ(Feil([&] { r.Dereference("VPAR#uten skille"); }), "FinnVegParameter: Korrupt referanse!");
}

TEST_F(ReferanserTest, Errors) {
    EXPECT_EQ(Feil([&] { r.Dereference("LEDN#x"); }), "FinnElement: Korrupt referanse!");
    EXPECT_EQ(Feil([&] { r.Dereference("LEDN#99"); }), "FinnElement: Ukjent referanse!");
    EXPECT_EQ(Feil([&] { r.Dereference("LEDN"); }), "FinnElement: Korrupt referanse!");
    EXPECT_EQ(Feil([&] { r.Dereference("XXXX"); }), "Tavo::Dereference: Unknown reference!");
    EXPECT_EQ(Feil([&] { r.CreateReference(nullptr); }), "Tavo::CreateReference: Unknown object!");
    // This list has the same type as the one that gives "LDNR", but it does not belong to the open
    // project. Objects are matched by address, not by class.
    Ledninger andre;
    EXPECT_EQ(Feil([&] { r.CreateReference(&andre); }), "Tavo::CreateReference: Unknown object!");
    // With no SettParsell call, even the plain "PARS" tag has nothing to resolve to.
    ParsellReferanser ingen;
    EXPECT_EQ(Feil([&] { ingen.Dereference("PARS"); }), "Tavo::Dereference: Unknown reference!");
    EXPECT_EQ(Feil([&] { ingen.CreateReference(&p); }), "Tavo::CreateReference: Unknown object!");
}

TEST_F(ReferanserTest, StationTableAndCrossSections) {
    // The table must be filled first, because the checks below use its row 1.
    Fyll(p);
    Profilinndeling& tabell = *p.GiProfilinndeling();
    EXPECT_EQ(r.CreateReference(&tabell), "PRIN");
    EXPECT_EQ(r.Dereference("PRIN"), &tabell);
    EXPECT_EQ(r.CreateReference(&tabell.Element(1)), "LTPR#1");
    EXPECT_EQ(r.Dereference("LTPR#1"), &tabell.Element(1));
    EXPECT_EQ(Feil([&] { r.Dereference("LTPR#x"); }), "FinnElement: Korrupt referanse!");
    EXPECT_EQ(Feil([&] { r.Dereference("LTPR#99"); }), "FinnElement: Ukjent referanse!");
    // The first number selects the cross section and the second the layer boundary within it.
    // Section 120 is found but lacks boundary 0, while 777 already fails on the section.
    EXPECT_EQ(Feil([&] { r.Dereference("KALD#120#0"); }), "FinnLagskilleData: Ukjent lagskille!");
    EXPECT_EQ(Feil([&] { r.Dereference("KALD#777#0"); }), "FinnLagskilleData: Ukjent tverrprofil!");
}
