// The layers of a cross-section: boundaries borrowed through the chain, the
// consistency bits, linking above and below, the setters and what they delete, the
// messages that affect a layer, its calculation and its destruction.

#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/layers/Lag.h"
#include "tests/cross_section/model/support/TestKonstruksjonsprofil.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/registration/StartupValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace cstest;

namespace {

// A boundary that tells when it is destroyed.
class SporetLagskille : public Lagskille {
public:
    SporetLagskille(std::vector<std::string>& logg, std::string navn)
        : Lagskille(0, 100.0, false, false), logg_(logg), navn_(std::move(navn)) {
        TilfoeyPunkt({0.0, 1.0});
    }
    ~SporetLagskille() override { logg_.push_back(navn_); }

private:
    std::vector<std::string>& logg_;
    std::string navn_;
};

std::unique_ptr<Lag> LagLag(double profilnummer = 100.0, bool eier = true) {
    return std::make_unique<Lag>(kJord, profilnummer, &startup::SoilMaterial(), true, true, -kUbegrenset,
                                 kUbegrenset, eier);
}

// The names of a chain from the top, following `under`, and back from the bottom.
std::string Kjede(const Lag* topp) {
    std::string s;
    const Lag* bunn = nullptr;
    for (const Lag* l = topp; l; l = l->GiUnder()) {
        s += std::to_string(l->GiLagType());
        bunn = l;
    }
    s += "|";
    for (const Lag* l = bunn; l; l = l->GiOver()) s += std::to_string(l->GiLagType());
    return s;
}

std::unique_ptr<Lag> Type(int type) {
    return std::make_unique<Lag>(type, 100.0, &startup::SoilMaterial(), false, false, -kUbegrenset, kUbegrenset,
                                 true);
}

}  // namespace

TEST(LagTest, BorrowedBoundariesAndConsistency) {
    // Air holds the terrain as its own lower boundary; soil below holds nothing.
    auto luft = LagLag();
    auto jord = LagLag();
    Lagskille* terreng = Linje({{0, 10}}).release();
    luft->SettNedreLagskille(terreng);
    EXPECT_EQ(jord->LeggUnder(luft.get()), 0);
    EXPECT_EQ(jord->GiOevreLagskille(), terreng);
    EXPECT_EQ(luft->GiNedreLagskille(), terreng);
    EXPECT_EQ(luft->ErKonsistent(), 0);
    EXPECT_EQ(jord->ErKonsistent(), 0);
    EXPECT_TRUE(luft->Beregn());
    EXPECT_TRUE(jord->Beregn());

    // Both hold their own, different boundary at the shared side.
    jord->SettOevreLagskille(Linje({{0, 9}}).release());
    EXPECT_EQ(luft->ErKonsistent(), Lag::kNedreUlik);
    EXPECT_EQ(jord->ErKonsistent(), Lag::kOevreUlik);
    luft->SettResultat(false);
    EXPECT_FALSE(luft->Beregn());
    EXPECT_FALSE(jord->Beregn());

    // The same boundary held by both is consistent again.
    jord->SettOevreLagskille(nullptr);
    EXPECT_EQ(jord->ErKonsistent(), 0);
}

TEST(LagTest, LinkingAboveAndBelow) {
    auto a = Type(0);
    auto b = Type(1);
    auto c = Type(2);
    auto d = Type(3);
    struct Steg {
        Lag* lag;
        bool over;
        Lag* ved;
        Lag* topp;
        const char* kjede;
    };
    const std::vector<Steg> steg{
        {b.get(), false, a.get(), a.get(), "01|10"},       // b below a
        {c.get(), false, b.get(), a.get(), "012|210"},     // c below b
        {d.get(), true, c.get(), a.get(), "0132|2310"},    // d above c
        {d.get(), true, a.get(), d.get(), "3012|2103"},    // d moved to the top
        {b.get(), false, c.get(), d.get(), "3021|1203"},   // b moved to the bottom
        {a.get(), false, nullptr, d.get(), "321|123"},     // a leaves the chain
        {a.get(), true, d.get(), a.get(), "0321|1230"},    // a above d
    };
    for (const Steg& s : steg) {
        SCOPED_TRACE(s.kjede);
        if (s.over)
            s.lag->LeggOver(s.ved);
        else
            s.lag->LeggUnder(s.ved);
        EXPECT_EQ(Kjede(s.topp), s.kjede);
        EXPECT_EQ(s.topp->GiOver(), nullptr);
    }
}

TEST(LagTest, LinkingInvalidatesTheNeighbours) {
    auto a = Type(0);
    auto b = Type(2);
    b->LeggUnder(a.get());
    ASSERT_TRUE(a->Beregn());
    ASSERT_TRUE(b->Beregn());
    auto c = Type(1);
    c->LeggUnder(a.get());  // between a and b
    EXPECT_FALSE(a->IsCalculated());
    EXPECT_FALSE(b->IsCalculated());
    ASSERT_TRUE(a->Beregn());
    ASSERT_TRUE(b->Beregn());
    c->LeggOver(nullptr);  // unlinks: a and b are joined again
    EXPECT_EQ(a->GiUnder(), b.get());
    EXPECT_EQ(b->GiOver(), a.get());
    EXPECT_FALSE(a->IsCalculated());
    EXPECT_FALSE(b->IsCalculated());
}

TEST(LagTest, SettersDeleteOnlyTheBoundariesTheLayerOwns) {
    std::vector<std::string> slettet;
    {
        auto eier = LagLag(100.0, true);
        eier->SettOevreLagskille(new SporetLagskille(slettet, "a"));
        eier->SettNedreLagskille(new SporetLagskille(slettet, "b"));
        eier->SettOevreLagskille(new SporetLagskille(slettet, "c"));
        EXPECT_EQ(slettet, (std::vector<std::string>{"a"}));
        eier->SettNedreLagskille(nullptr);
        EXPECT_EQ(slettet, (std::vector<std::string>{"a", "b"}));
        // Setting the boundary it holds again keeps it.
        Lagskille* c = eier->GiEgenOevreLagskille();
        eier->SettOevreLagskille(c);
        EXPECT_EQ(slettet.size(), 2u);
    }
    EXPECT_EQ(slettet, (std::vector<std::string>{"a", "b", "c"}));

    // A layer that does not own its boundaries deletes none of them.
    slettet.clear();
    SporetLagskille x(slettet, "x");
    SporetLagskille y(slettet, "y");
    {
        auto laaner = LagLag(100.0, false);
        laaner->SettOevreLagskille(&x);
        laaner->SettOevreLagskille(&y);
        laaner->SettNedreLagskille(&x);
        EXPECT_TRUE(slettet.empty());
    }
    EXPECT_TRUE(slettet.empty());
}

TEST(LagTest, StationPassesToTheOwnBoundaries) {
    auto lag = LagLag(100.0);
    lag->SettOevreLagskille(Linje({{0, 1}}, 100.0).release());
    lag->SettNedreLagskille(Linje({{0, 0}}, 100.0).release());
    lag->SettProfilnummer(120.0);
    EXPECT_EQ(lag->GiProfilnummer(), 120.0);
    EXPECT_EQ(lag->GiEgenOevreLagskille()->GiProfilnummer(), 120.0);
    EXPECT_EQ(lag->GiEgenNedreLagskille()->GiProfilnummer(), 120.0);
}

TEST(LagTest, Calculation) {
    // A layer without boundaries calculates; without a material it never does.
    EXPECT_TRUE(LagLag()->Beregn());
    Lag utenMateriale(kJord, 0, nullptr, false, false, -kUbegrenset, kUbegrenset, true);
    EXPECT_FALSE(utenMateriale.Beregn());
    // A boundary that does not calculate (no points) fails the layer.
    auto lag = LagLag();
    lag->SettNedreLagskille(new Lagskille(0, 100.0, false, false));
    EXPECT_FALSE(lag->Beregn());
    SettPunkter(*lag->GiEgenNedreLagskille(), {{0, 1}});
    lag->SettResultat(false);
    EXPECT_TRUE(lag->Beregn());
}

TEST(LagTest, MessagesThatAffectALayer) {
    TestKonstruksjonsprofil profil(150.0);
    SkjaeringLag lag(kJord, 150.0, &startup::SoilMaterial(), &profil);
    Lagskille* annen = nullptr;
    struct Tilfelle {
        const char* navn;
        std::unique_ptr<Melding> melding;
        bool beroert;
        double stasjonEtter;
    };
    std::vector<Tilfelle> tilfeller;
    tilfeller.push_back({"200 at the station", std::make_unique<LagskilleEndring>(annen, 150.0, -1, 1), true, 150});
    tilfeller.push_back({"200 elsewhere", std::make_unique<LagskilleEndring>(annen, 150.5, -1, 1), false, 150});
    tilfeller.push_back({"202 over 50..150", std::make_unique<NormalprofilEndring>(50, 150), true, 150});
    tilfeller.push_back({"202 over 50..149.9", std::make_unique<NormalprofilEndring>(50, 149.9), false, 150});
    tilfeller.push_back({"201 150 to 150", std::make_unique<TverrprofilEndring>(150, 150, annen), true, 150});
    tilfeller.push_back({"201 90 to 120", std::make_unique<TverrprofilEndring>(90, 120, annen), false, 150});
    tilfeller.push_back({"201 150 to 160", std::make_unique<TverrprofilEndring>(150, 160, annen), true, 160});
    tilfeller.push_back({"203 over it", std::make_unique<LengdeprofilEndring>(0, 1000), false, 160});
    tilfeller.push_back({"101", std::make_unique<Melding>(kInvalidateAll), true, 160});
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        EXPECT_EQ(lag.BehandleMelding(*t.melding), t.beroert);
        EXPECT_EQ(lag.GiProfilnummer(), t.stasjonEtter);
    }
    // A plain layer does not answer the typical section: only a constructed one does.
    auto enkel = LagLag(150.0);
    EXPECT_FALSE(enkel->BehandleMelding(NormalprofilEndring(50, 150)));
}

TEST(LagTest, ALayerGoingAwayAffectsTheOneThatBorrowedItsBoundary) {
    TestKonstruksjonsprofil profil(100.0);
    auto luft = std::make_unique<UtskiftningLag>(kLuft, 100.0, &startup::AirMaterial(), &profil);
    SkjaeringLag jord(kJord, 100.0, &startup::SoilMaterial(), &profil);
    luft->SettNedreLagskille(Linje({{0, 10}}).release());
    jord.LeggUnder(luft.get());
    jord.SettNedreLagskille(Linje({{0, 5}}).release());
    ASSERT_EQ(jord.GiOevreLagskille(), luft->GiNedreLagskille());
    // A layer below the soil that borrows nothing from it.
    FjellLag fjell(kFjell, 100.0, &startup::RockMaterial(), &profil);
    fjell.LeggUnder(&jord);

    EXPECT_TRUE(jord.KomponentFjernet(luft.get()));   // borrows the air's lower boundary
    EXPECT_TRUE(fjell.KomponentFjernet(&jord));       // borrows the soil's lower boundary
    EXPECT_FALSE(jord.KomponentFjernet(&fjell));      // holds its own lower boundary
    luft.reset();  // announced on the channel: the soil layer loses its cached result
    EXPECT_EQ(jord.GiOver(), nullptr);
    EXPECT_EQ(jord.GiOevreLagskille(), nullptr);
}

TEST(LagTest, AnOwnBoundaryGoingAwayIsForgotten) {
    auto lag = LagLag();
    auto linje = Linje({{0, 1}}, 100.0, true);
    Lag ikkeEier(kJord, 100.0, &startup::SoilMaterial(), true, true, -kUbegrenset, kUbegrenset, false);
    ikkeEier.SettNedreLagskille(linje.get());
    ASSERT_TRUE(ikkeEier.Beregn());
    linje.reset();  // message 100 from the boundary
    EXPECT_EQ(ikkeEier.GiEgenNedreLagskille(), nullptr);
    EXPECT_FALSE(ikkeEier.IsCalculated());
}

TEST(LagTest, DestructionJoinsTheNeighbours) {
    auto a = Type(0);
    auto b = Type(1);
    auto c = Type(2);
    b->LeggUnder(a.get());
    c->LeggUnder(b.get());
    b.reset();
    EXPECT_EQ(Kjede(a.get()), "02|20");
}

TEST(LagTest, ConstructedLayersOwnTheirAreasInCalculationOrder) {
    TestKonstruksjonsprofil profil;
    UtskiftningLag luft(kLuft, 0, &startup::AirMaterial(), &profil);
    SkjaeringLag jord(kJord, 0, &startup::SoilMaterial(), &profil);
    SkjaeringOgUtskiftningLag masse(kMasseutskiftning, 0, &startup::MassReplacementMaterial(), &profil);
    FjellLag fjell(kFjell, 0, &startup::RockMaterial(), &profil);
    const auto typer = [](const KonstruertLag& l) {
        std::string s;
        for (KonstruertTverrflate* f : l.GiFlater()) {
            if (dynamic_cast<Skjaeringsflate*>(f)) s += "S";
            else if (dynamic_cast<Utskiftningsflate*>(f)) s += "U";
            else if (dynamic_cast<Dypflate*>(f)) s += "D";
            else if (dynamic_cast<FlaaflateT<1, 1>*>(f)) s += "11";
            else if (dynamic_cast<FlaaflateT<1, 0>*>(f)) s += "10";
            else if (dynamic_cast<FlaaflateT<0, 1>*>(f)) s += "01";
            EXPECT_EQ(&f->GiLag(), static_cast<const Lag*>(&l));
        }
        return s;
    };
    EXPECT_EQ(typer(luft), "U");
    EXPECT_EQ(typer(jord), "S");
    EXPECT_EQ(typer(masse), "SU");
    EXPECT_EQ(typer(fjell), "SD111001");
    EXPECT_EQ(fjell.GiKonstruksjonsprofil(), &profil);

    // A new profile reaches every area and invalidates it.
    TestKonstruksjonsprofil annen;
    fjell.SettKonstruksjonsprofil(&annen);
    for (KonstruertTverrflate* f : fjell.GiFlater()) EXPECT_EQ(f->GiKonstruksjonsprofil(), &annen);
    EXPECT_EQ(fjell.GiKonstruksjonsprofil(), &annen);
}

TEST(LagTest, InvalidatingALayerInvalidatesItsAreas) {
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{-5, 0}, {5, 0}});
    SettPunkter(profil.linje, {{-5, -1}, {5, -1}});
    SkjaeringLag jord(kJord, 0, &startup::SoilMaterial(), &profil);
    jord.SettOevreLagskille(Linje({{-5, 1}, {5, 1}}).release());
    ASSERT_TRUE(jord.Beregn());
    EXPECT_TRUE(jord.GiSkjaeringsflate().IsCalculated());
    jord.SettResultat(false);
    EXPECT_FALSE(jord.GiSkjaeringsflate().IsCalculated());
    // A layer fails when an area fails: here the profile.
    profil.gyldig = false;
    profil.Endre();
    EXPECT_FALSE(jord.Beregn());
}

TEST(LagTest, BoundedLayerNeedsBothBoundariesWithPoints) {
    AvgrensetLag lag(0, 0, &startup::SoilMaterial(), false, false, -2, 2, true);
    EXPECT_FALSE(lag.Beregn());
    lag.SettOevreLagskille(Linje({{-5, 1}, {5, 1}}).release());
    EXPECT_FALSE(lag.Beregn());
    lag.SettNedreLagskille(Linje({{-5, 0}, {5, 0}}).release());
    ASSERT_TRUE(lag.Beregn());
    // The area is limited to the layer's offsets.
    EXPECT_DOUBLE_EQ(lag.GiTverrflate().GiAreal(0, 1), 4.0);
    lag.SettGrenser(-1, 3);
    EXPECT_DOUBLE_EQ(lag.GiTverrflate().GiAreal(0, 1), 4.0);
    EXPECT_DOUBLE_EQ(lag.GiTverrflate().GiHorisontalBredde(0, 1), 4.0);
}
