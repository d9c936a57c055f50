// Taking an open project down: the cross-sections go before the parts they point at,
// so that what goes afterwards is not announced to each of their components.

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "tests/project/support/Eksempel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

using namespace projecttest;

namespace {

// A component that joins one cross-section's group and notes every going away it is
// offered until its own cross-section announces that it goes.
class Lytter : public Komponent {
public:
    explicit Lytter(Tverrprofil& tverrprofil) : Komponent(true, false), egen_(&tverrprofil) {}
    ~Lytter() override { Avregistrer(); }

    bool BehandleMelding(const Melding& melding) override {
        if (melding.code != kComponentGoingAway || egenBorte) return false;
        if (melding.sender == egen_)
            egenBorte = true;
        else
            andre.push_back(melding.sender);
        return false;
    }

    bool egenBorte = false;
    std::vector<Komponent*> andre;

private:
    Komponent* egen_;
};

struct Nedtaking {
    const char* navn;
    void (*ta)(std::unique_ptr<Parsell>& p);
};

class ParsellNedtakingTest : public ::testing::TestWithParam<Nedtaking> {};

}  // namespace

TEST_P(ParsellNedtakingTest, ACrossSectionHearsOfNothingElseGoingBeforeItself) {
    auto p = std::make_unique<Parsell>();
    ASSERT_TRUE(p->Open(EksempelUtenTegninger())) << p->GiFeilmelding();
    ASSERT_TRUE(p->ErBeregnet());
    Tverrprofil& midt = p->GiProfilinndeling()->Element(5);
    std::unique_ptr<Lytter> lytter;
    {
        GruppeVakt gruppe(midt.GiGruppe());
        lytter = std::make_unique<Lytter>(midt);
    }
    GetParam().ta(p);
    EXPECT_TRUE(lytter->egenBorte);
    // Neither the typical section's parameters, the pipes, the culverts, the station
    // table nor the project itself: they all go after the cross-sections.
    EXPECT_TRUE(lytter->andre.empty()) << lytter->andre.size() << " others first";
}

INSTANTIATE_TEST_SUITE_P(Parsell, ParsellNedtakingTest,
                         ::testing::Values(Nedtaking{"Destroyed", [](std::unique_ptr<Parsell>& p) { p.reset(); }},
                                           Nedtaking{"Closed",
                                                     [](std::unique_ptr<Parsell>& p) { ASSERT_TRUE(p->Close()); }},
                                           Nedtaking{"OpenedAgain",
                                                     [](std::unique_ptr<Parsell>& p) {
                                                         ASSERT_TRUE(p->Open(EksempelUtenTegninger()));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.navn); });

// The boundaries an import makes belong to their cross-sections: when the project goes,
// a cross-section hears nothing of the others' boundaries going.
TEST(ParsellNedtaking, ImportedBoundariesGoWithinTheirCrossSection) {
    auto p = std::make_unique<Parsell>();
    ASSERT_TRUE(p->Open());
    std::istringstream terreng("100 1 1 50\n-10 49\n10 51\n200 1 1 52\n-10 51\n10 53\n300 1 1 54\n-10 53\n10 55\n");
    p->ImporterLagskiller(terreng, 0);
    ASSERT_EQ(p->GiProfilinndeling()->GiAntall(), 3u);
    Tverrprofil& siste = p->GiProfilinndeling()->Element(2);
    std::unique_ptr<Lytter> lytter;
    {
        GruppeVakt gruppe(siste.GiGruppe());
        lytter = std::make_unique<Lytter>(siste);
    }
    p.reset();
    EXPECT_TRUE(lytter->egenBorte);
    EXPECT_TRUE(lytter->andre.empty()) << lytter->andre.size() << " others first";
}

namespace {

// A component that notes every going away it is offered, from a given moment on.
class Alle : public Komponent {
public:
    Alle() : Komponent(true, false) {}
    ~Alle() override { Avregistrer(); }
    bool BehandleMelding(const Melding& melding) override {
        if (melding.code == kComponentGoingAway) borte.push_back(melding.sender);
        return false;
    }
    std::vector<Komponent*> borte;
};

}  // namespace

// A cross-section that goes takes its road profile, layers and boundaries along: those
// are told to the components outside the cross-section (which may point at them), not
// to the other members of its own group, which go as well.
TEST(ParsellNedtaking, ACrossSectionsPartsAreToldOnlyOutsideItsGroup) {
    auto p = std::make_unique<Parsell>();
    ASSERT_TRUE(p->Open(EksempelUtenTegninger())) << p->GiFeilmelding();
    ASSERT_TRUE(p->ErBeregnet());
    Tverrprofil& midt = p->GiProfilinndeling()->Element(5);
    Komponent* profil = midt.GiKonstruksjonsprofil();
    ASSERT_NE(profil, nullptr);
    Alle ute;
    std::unique_ptr<Alle> inne;
    {
        GruppeVakt gruppe(midt.GiGruppe());
        inne = std::make_unique<Alle>();
    }
    Komponent* tverrprofil = &midt;
    std::vector<Komponent*> lag;
    for (unsigned i = 0; i < midt.GiAntall(); ++i) lag.push_back(&midt.GiLag(i));
    ASSERT_FALSE(lag.empty());
    const unsigned foer = p->GiProfilinndeling()->GiAntall();
    p.reset();
    auto har = [](const std::vector<Komponent*>& v, Komponent* k) {
        return std::find(v.begin(), v.end(), k) != v.end();
    };
    // Outside: every cross-section and its road profile, with its parts.
    EXPECT_TRUE(har(ute.borte, tverrprofil));
    EXPECT_TRUE(har(ute.borte, profil));
    EXPECT_GT(ute.borte.size(), 2u * foer);
    for (Komponent* l : lag) EXPECT_TRUE(har(ute.borte, l));
    // Inside: the cross-section itself, then nothing of its own parts (once its group
    // is gone, the listener is in no group and hears what goes later).
    ASSERT_FALSE(inne->borte.empty());
    EXPECT_EQ(inne->borte.front(), tverrprofil);
    EXPECT_FALSE(har(inne->borte, profil));
    for (Komponent* l : lag) EXPECT_FALSE(har(inne->borte, l));
}

namespace {

struct Avslutning {
    const char* navn;
    void (*ta)(std::unique_ptr<Parsell>& p);
};

class ParsellAvslutningTest : public ::testing::TestWithParam<Avslutning> {};

}  // namespace

// When the project goes as a whole, its project-wide parts (alignments, typical
// section, pipes, culverts, station table) go with it and hold no pointer into a
// cross-section: the going away of each part need not be offered to each of them.
// What stays (here a listener outside the project) still hears every part go.
TEST_P(ParsellAvslutningTest, TheProjectsOwnPartsAreNotToldOfEachOtherGoing) {
    Alle ute;
    auto p = std::make_unique<Parsell>();
    ASSERT_TRUE(p->Open(EksempelUtenTegninger())) << p->GiFeilmelding();
    ASSERT_TRUE(p->ErBeregnet());
    const std::vector<Komponent*> prosjektvide = {
        p->GiProfilinndeling(), p->GiNormalprofil(), p->GiHorisontalkurvatur(),
        p->GiVertikalkurvatur(), p->GiLedninger(),   p->GiStikkrenner()};
    std::vector<Komponent*> tverrprofiler;
    for (unsigned i = 0; i < p->GiProfilinndeling()->GiAntall(); ++i)
        tverrprofiler.push_back(&p->GiProfilinndeling()->Element(i));
    ASSERT_FALSE(tverrprofiler.empty());
    ute.borte.clear();
    const std::uint64_t foer = MeldingskanalImp::Instans().AntallBortfallTilbud();

    GetParam().ta(p);

    const std::uint64_t tilbud = MeldingskanalImp::Instans().AntallBortfallTilbud() - foer;
    auto har = [&](Komponent* k) { return std::find(ute.borte.begin(), ute.borte.end(), k) != ute.borte.end(); };
    for (Komponent* k : prosjektvide) EXPECT_TRUE(har(k));
    for (Komponent* k : tverrprofiler) EXPECT_TRUE(har(k));
    // Beside the listener outside, a part's going away is offered to the members of
    // its own cross-section, and to the project while it stays (a close keeps the
    // document): at most two more offers per part that goes, where every project-wide
    // component hearing it made more than ten.
    const std::uint64_t gaar = ute.borte.size();
    ASSERT_GT(gaar, 2u * tverrprofiler.size());
    EXPECT_LT(tilbud - gaar, 3u * gaar) << tilbud << " offers for " << gaar << " parts going";
}

INSTANTIATE_TEST_SUITE_P(Parsell, ParsellAvslutningTest,
                         ::testing::Values(Avslutning{"Destroyed", [](std::unique_ptr<Parsell>& p) { p.reset(); }},
                                           Avslutning{"Closed",
                                                      [](std::unique_ptr<Parsell>& p) { ASSERT_TRUE(p->Close()); }}),
                         [](const auto& info) { return std::string(info.param.navn); });

// Opprett tverrprofiler without supplementing replaces every cross-section, and its
// undo puts the old table back: both take the old cross-sections down at a cost that
// grows with their number. The going-away messages offered per cross-section replaced
// are counted for a table of sections every 40 m and one four times as dense.
TEST(ParsellNedtaking, ReplacingTheCrossSectionsCostsTheSamePerCrossSection) {
    using namespace CrossSectionGeneration;
    const auto perTverrprofil = [](double avstand) {
        auto p = std::make_unique<Parsell>();
        EXPECT_TRUE(p->Open(EksempelUtenTegninger())) << p->GiFeilmelding();
        const auto lag = [&] {
            p->GenererTverrprofiler(Kart::LesTemakodeIntervaller(std::to_string(kEksempelKoteKode)),
                                    Kart::LesTemakodeIntervaller(""), Kart::LesTemakodeIntervaller(""), -30.0, 30.0,
                                    kFixedDistance, avstand);
            EXPECT_TRUE(p->ErBeregnet());
        };
        lag();
        const unsigned antall = p->GiProfilinndeling()->GiAntall();
        const std::string tabell = p->SkrivTverrprofiltabell();
        const std::uint64_t foer = MeldingskanalImp::Instans().AntallBortfallTilbud();
        lag();
        {
            StopGuard stopp(Meldingskanal::Instance());
            p->LesTverrprofiltabell(tabell);
        }
        EXPECT_TRUE(p->ErBeregnet());
        const std::uint64_t tilbud = MeldingskanalImp::Instans().AntallBortfallTilbud() - foer;
        p.reset();
        return static_cast<double>(tilbud) / (2.0 * antall);
    };
    const double glissen = perTverrprofil(40.0);
    const double tett = perTverrprofil(10.0);
    ASSERT_GT(glissen, 0.0);
    EXPECT_LE(tett, 1.25 * glissen) << glissen << " offers per cross-section every 40 m, " << tett << " every 10 m";
}
